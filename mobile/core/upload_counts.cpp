// Counts: one exchange per count name, its rows as TSayimRec records after the name line.
#include <stdexcept>
#include <thread>
#include <utility>

#include "common/ascii_letters.h"
#include "common/document_records.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

constexpr const char* kUnsentCountNames =
    "Select Distinct(SAYIMADI) AS SAYIMADI From TBLSAYIM WHERE ENTEGRE = 0";

// The name travels as a line of its own: a line break inside it would end that line early and
// turn the rest of the name into a command of its own. Lines are ASCII: Turkish letters go as
// their Latin letters, so that "REYON Ş" and "REYON Ç" still reach the server as two names.
std::string nameLine(const std::string& name) {
  std::string line = asciiLetters(name);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

UploadItem readCount(UploadSession& session, const QueryResult& names, std::size_t row) {
  LocalDatabase& db = session.dm.db();
  if (names.isNull(row, "SAYIMADI")) {
    throw std::runtime_error("count rows without a count name cannot be sent");
  }
  const std::string name = names.text(row, "SAYIMADI");
  const QueryResult rows = db.query(
      "Select BIRIMID,B.BARKOD, MIKTAR From TBLSAYIM S  LEFT OUTER JOIN TBLBIRIMLEREX B ON "
      "B.KARTNO = S.BIRIMID  WHERE SAYIMADI = " +
      sqlQuote(name));
  Bytes block;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    appendRecordFullTexts(block, recordFromRow<wire::TSayimRec>(rows, at));
  }
  // The screen goes on counting under the same name while the block is out: rows added since
  // (higher IDs) were not sent and must stay unsent.
  const std::string lastId = formatInteger(
      db.scalarInteger("Select Max(ID) From TBLSAYIM WHERE SAYIMADI = " + sqlQuote(name)));
  return {[name, block = std::move(block),
           pause = session.timing.afterBlock](ServerConnection& client) {
            const auto size = static_cast<std::int64_t>(block.size());
            client.writeLine("READSAYIM");
            client.writeLine(nameLine(name));
            client.writeLength(size);
            client.writeBytes(block);
            const bool echoed = client.readLength() == size;
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            return echoed;
          },
          [name, lastId](LocalDatabase& marked) {
            marked.execute("UPDATE TBLSAYIM SET ENTEGRE = 1 WHERE SAYIMADI = " + sqlQuote(name) +
                           " AND ID <= " + lastId);
          }};
}

}  // namespace

void uploadCounts(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kUnsentCountNames, readCount);
}

}  // namespace zt::mobile
