// Serial-number lists of invoices: the list's code, then every barcode read for it.
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "common/serial_numbers.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"

namespace zt::mobile {
namespace {

// COALESCE counts a header whose SEND is NULL as unsent, the same as 0.
constexpr const char* kUnsentLists =
    "Select * From TBLFATURASERINOBASLIK WHERE COALESCE(SEND, 0) = 0";

// Builds one upload item per header: the list's KOD first, then each BARKOD of its detail rows in
// query order. The item also carries the statement that sets this header's SEND to 1.
UploadItem readList(UploadSession& session, const QueryResult& lists, std::size_t row) {
  LocalDatabase& db = session.dm.db();
  // The id is formatted from an integer, so only digits and a sign are spliced into both SQL
  // statements.
  const std::string id = formatInteger(lists.integer(row, "ID"));
  std::vector<std::string> texts{lists.text(row, "KOD")};
  const QueryResult barcodes =
      db.query("Select * from TBLFATURASERINODETAY H WHERE BASLIKID = " + id);
  for (std::size_t line = 0; line < barcodes.size(); ++line) {
    texts.push_back(barcodes.text(line, "BARKOD"));
  }
  Bytes block;
  wire::appendSerialNumbers(block, texts);
  return blockItem(session, "SAVEFATURASERINO", std::move(block),
                   "UPDATE TBLFATURASERINOBASLIK SET SEND = 1 WHERE ID = " + id);
}

}  // namespace

// Hands the unsent-header query and readList to runUploadKind, the shared frame for an upload
// kind.
void uploadSerialNumberLists(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kUnsentLists, readList);
}

}  // namespace zt::mobile
