// Collections: the header with its number of detail rows, the detail rows, then the cheques,
// promissory notes and card payments of the collection.
#include <utility>

#include "common/document_records.h"
#include "common/number_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

constexpr const char* kUnsentCollections =
    "Select (Select Count(*) From TBLCARIGIRISDETAY WHERE BASLIKID = G.KARTNO) AS HAREKETSAYISI, "
    "G.*  from TBLCARIGIRIS G WHERE ENTEGRE = 0";

template <class R>
void appendRowsOf(LocalDatabase& db, Bytes& block, const std::string& sql,
                  std::initializer_list<std::string_view> notFromRow = {}) {
  const QueryResult rows = db.query(sql);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    wire::appendRecord(block, recordFromRow<R>(rows, row, notFromRow));
  }
}

UploadItem readCollection(UploadSession& session, const QueryResult& headers, std::size_t row) {
  LocalDatabase& db = session.dm.db();
  const std::string kartNo = formatInteger(headers.integer(row, "KARTNO"));
  Bytes block;
  wire::appendRecord(block, recordFromRow<wire::TCariGirisBaslikRec>(headers, row));
  appendRowsOf<wire::TCariGirisSatirRec>(
      db, block, "Select * from TBLCARIGIRISDETAY H  WHERE BASLIKID = " + kartNo);
  // TUTARI and ODENEN of a cheque are declared int, but SQLite keeps the fraction the screen
  // stored; they are read as numbers like every float64 field.
  appendRowsOf<wire::TCekRec>(db, block, "Select * from TBLCEKGIRIS  WHERE BASLIKID = " + kartNo);
  appendRowsOf<wire::TSenetRec>(db, block,
                                "Select * from TBLSENETGIRIS  WHERE BASLIKID = " + kartNo);
  // The card table has no bank number: the server looks the bank up by name.
  appendRowsOf<wire::TKrediKartiRec>(
      db, block, "Select * from TBLVISAGIRIS  WHERE BASLIKID = " + kartNo, {"BANKAID"});
  return blockItem(session, "READCARIGIRIS", std::move(block),
                   "UPDATE TBLCARIGIRIS SET ENTEGRE = 1 WHERE ID = " +
                       formatInteger(headers.integer(row, "ID")));
}

}  // namespace

void uploadCollections(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kUnsentCollections, readCollection);
}

}  // namespace zt::mobile
