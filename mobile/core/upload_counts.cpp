// Counts: one exchange per count name, its rows as TSayimRec records after the name line.
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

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

// Each row with the first barcode its unit has: one record per row however many barcode rows
// the unit holds, and the office's count file needs a barcode, which a unit that is missing (or
// still waits for its number) cannot give.
std::string countRows(const std::string& name) {
  return "Select S.ID, S.ENTEGRE, BIRIMID, B.BARKOD, MIKTAR From TBLSAYIM S  LEFT OUTER JOIN "
         "TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM TBLBIRIMLEREX WHERE KARTNO = S.BIRIMID "
         "AND COALESCE(BARKOD, '') <> '')  WHERE SAYIMADI = " +
         sqlQuote(name) + " ORDER BY S.ID";
}

std::string withoutBarcode(const std::string& name, const QueryResult& rows, std::size_t row) {
  return "count '" + name + "' row " + formatInteger(rows.integer(row, "ID")) + ": unit " +
         formatInteger(rows.integer(row, "BIRIMID")) +
         " has no barcode on the terminal; the row stays unsent";
}

UploadItem readCount(UploadSession& session, const QueryResult& names, std::size_t row) {
  LocalDatabase& db = session.dm.db();
  if (names.isNull(row, "SAYIMADI")) {
    throw std::runtime_error("count rows without a count name cannot be sent");
  }
  const std::string name = names.text(row, "SAYIMADI");
  const QueryResult rows = db.query(countRows(name));
  // The whole count goes out each time; only its unsent rows that went are marked: the screen
  // goes on counting under the same name while the block is out, and rows without a barcode
  // wait (they alone do not send the count again).
  Bytes block;
  std::vector<std::string> leftBehind;
  std::string sentIds;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const bool unsent = rows.integer(at, "ENTEGRE") == 0;
    if (rows.text(at, "BARKOD").empty()) {
      if (unsent) leftBehind.push_back(withoutBarcode(name, rows, at));
      continue;
    }
    appendRecordFullTexts(block, recordFromRow<wire::TSayimRec>(rows, at));
    if (unsent) sentIds += (sentIds.empty() ? "" : ", ") + formatInteger(rows.integer(at, "ID"));
  }
  if (sentIds.empty()) {
    std::string why = "count '" + name + "' has no row with a barcode to send";
    for (const std::string& line : leftBehind) why += "; " + line;
    throw std::runtime_error(why);
  }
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
          [sentIds](LocalDatabase& marked) {
            marked.execute("UPDATE TBLSAYIM SET ENTEGRE = 1 WHERE ID IN (" + sentIds + ")");
          },
          std::move(leftBehind)};
}

}  // namespace

void uploadCounts(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kUnsentCountNames, readCount);
}

}  // namespace zt::mobile
