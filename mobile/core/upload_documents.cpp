// Warehouse and trade documents: a header record, then one record per line, marked by ID.
#include "common/document_records.h"
#include "common/number_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

std::string warehouseLineSelection(std::string_view stem) {
  return "Select B.BIRIMADI, H.* from TBL" + std::string(stem) + "HAREKET H " +
         " LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID " + " WHERE FATURAID = ";
}

std::string tradeLineSelection(std::string_view stem) {
  return "Select (SELECT BIRIMADI FROM TBLBIRIMLEREX WHERE KARTNO = H.BIRIMID LIMIT 1) AS "
         "BIRIMADI, H.* from TBL" +
         std::string(stem) + "HAREKET H " + " WHERE FATURAID = ";
}

template <class Header, class Line>
void uploadDocuments(UploadSession& session, UploadKindReport& report, std::string_view stem,
                     const std::string& lineSelection) {
  const std::string command = "READ" + std::string(stem);
  const std::string mark = "UPDATE TBL" + std::string(stem) + "BASLIK SET ENTEGRE = 1 WHERE ID = ";
  runUploadKind(
      session, report, documentHeaderSelection(stem),
      [&](UploadSession& s, ServerConnection& client, const QueryResult& headers, std::size_t row) {
        LocalDatabase& db = s.dm.db();
        Bytes block;
        wire::appendRecord(block, recordFromRow<Header>(headers, row));
        const QueryResult lines =
            db.query(lineSelection + formatInteger(headers.integer(row, "KARTNO")));
        for (std::size_t line = 0; line < lines.size(); ++line) {
          wire::appendRecord(block, recordFromRow<Line>(lines, line));
        }
        if (!SendBlock(command, client, block, s.timing.afterBlock)) return false;
        db.execute(mark + formatInteger(headers.integer(row, "ID")));
        return true;
      });
}

}  // namespace

std::string documentHeaderSelection(std::string_view stem) {
  const std::string s(stem);
  return "Select * from TBL" + s + "BASLIK WHERE ENTEGRE = 0 AND KARTNO NOT IN(" +
         " Select FATURAID from TBL" + s + "HAREKET WHERE STOKID < 0)";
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
