// Warehouse and trade documents: a header record, then one record per line, marked by ID.
#include <utility>

#include "common/document_records.h"
#include "common/number_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

// The unit's first row only: a unit with several barcode rows must not repeat the line.
std::string warehouseLineSelection(std::string_view stem) {
  // Joins only the unit row with the smallest ID for the line's BIRIMID, so the LEFT JOIN matches
  // at most one row, and a line without a unit still comes with BIRIMADI NULL. The text ends in
  // "FATURAID = " for the caller to append a header's KARTNO.
  return "Select B.BIRIMADI, H.* from TBL" + std::string(stem) + "HAREKET H " +
         " LEFT OUTER JOIN TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM TBLBIRIMLEREX WHERE "
         "KARTNO = H.BIRIMID) " +
         " WHERE FATURAID = ";
}

// Gets the unit name by a correlated sub-select with LIMIT 1, which also keeps one row per line;
// with no ORDER BY, which of several unit rows is used is left to SQLite.
std::string tradeLineSelection(std::string_view stem) {
  return "Select (SELECT BIRIMADI FROM TBLBIRIMLEREX WHERE KARTNO = H.BIRIMID LIMIT 1) AS "
         "BIRIMADI, H.* from TBL" +
         std::string(stem) + "HAREKET H " + " WHERE FATURAID = ";
}

// Shared by both document families: Header and Line choose the wire records, and stem names the
// BASLIK and HAREKET tables and the READ command.
template <class Header, class Line>
void uploadDocuments(UploadSession& session, UploadKindReport& report, std::string_view stem,
                     const std::string& lineSelection) {
  const std::string command = "READ" + std::string(stem);
  const std::string mark = "UPDATE TBL" + std::string(stem) + "BASLIK SET ENTEGRE = 1 WHERE ID = ";
  runUploadKind(session, report, documentHeaderSelection(stem),
                [&](UploadSession& s, const QueryResult& headers, std::size_t row) {
                  Bytes block;
                  wire::appendRecord(block, recordFromRow<Header>(headers, row));
                  // Lines are matched by the header's KARTNO and read under the same lock hold as
                  // the selection, so they belong to the header as it was selected.
                  const QueryResult lines = s.dm.db().query(
                      lineSelection + formatInteger(headers.integer(row, "KARTNO")));
                  for (std::size_t line = 0; line < lines.size(); ++line) {
                    wire::appendRecord(block, recordFromRow<Line>(lines, line));
                  }
                  // Only the header's ENTEGRE is set, found by ID; the lines are not marked.
                  return blockItem(s, command, std::move(block),
                                   mark + formatInteger(headers.integer(row, "ID")));
                });
}

}  // namespace

// Holds back every header that has a line with a negative STOKID, that is, a card still waiting
// for its server number, until that card is renumbered.
std::string documentHeaderSelection(std::string_view stem) {
  const std::string s(stem);
  // A NULL from the sub-select would make NOT IN false for every header.
  return "Select * from TBL" + s + "BASLIK WHERE ENTEGRE = 0 AND KARTNO NOT IN(" +
         " Select FATURAID from TBL" + s + "HAREKET WHERE STOKID < 0 AND FATURAID IS NOT NULL)";
}

void uploadWarehouseDocuments(UploadSession& session, UploadKindReport& report,
                              std::string_view stem) {
  uploadDocuments<wire::TDepoBaslikRec, wire::TDepoSatirRec>(session, report, stem,
                                                             warehouseLineSelection(stem));
}

void uploadTradeDocuments(UploadSession& session, UploadKindReport& report, std::string_view stem) {
  uploadDocuments<wire::TFaturaBaslikRec, wire::TFaturaSatirRec>(session, report, stem,
                                                                 tradeLineSelection(stem));
}

}  // namespace zt::mobile
