// Stock cards made on the terminal carry negative numbers until the server has created them;
// the numbers it returns then replace the temporary ones in the card, its unit and every line.
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "common/document_records.h"
#include "common/number_text.h"
#include "mobile/core/temporary_card_numbers.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

// One row per card, with its first unit row: a card is created once however many rows its unit
// table holds for it.
constexpr const char* kNewStockCards =
    "Select  S.KARTNO, B.KARTNO AS BIRIMKARTNO, STOKKODU, CINSI, KDV, BARKOD, BIRIMADI,  "
    "SATISFIYATI1, ALISFIYATI1, ETKENMADDE AS GRUPADI, GRUPADI AS ALTGRUPADI, KOD1  From "
    "TBLSTOKLAR S  LEFT OUTER JOIN TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM TBLBIRIMLEREX "
    "WHERE STOKID = S.KARTNO)  WHERE S.KARTNO < 0 ";

// Only the low 32 bits of a returned number are a card number.
std::int64_t low32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
}

void renumber(LocalDatabase& db, std::int64_t oldCard, std::int64_t oldUnit, std::int64_t card,
              std::int64_t unit) {
  const std::string n = formatInteger(card);
  const std::string u = formatInteger(unit);
  const std::string k = formatInteger(oldCard);
  const std::string b = formatInteger(oldUnit);
  db.execute("UPDATE TBLSTOKLAR SET KARTNO = " + n + "," + " ANABIRIM = " + u +
             " WHERE KARTNO = " + k);
  db.execute("UPDATE TBLBIRIMLEREX SET KARTNO = " + u + "," + " STOKID = " + n +
             " WHERE KARTNO = " + b);
  for (const char* table : kCardLineTables) {
    db.execute("UPDATE " + std::string(table) + " SET STOKID = " + n + ", BIRIMID = " + u +
               " WHERE STOKID = " + k + " AND BIRIMID = " + b);
  }
  // Counts know the unit only: left on the old number they would find no barcode.
  db.execute("UPDATE TBLSAYIM SET BIRIMID = " + u + " WHERE BIRIMID = " + b);
}

// The numbers the server gave the card, from the exchange to the mark.
struct ServerNumbers {
  std::int64_t card = 0;
  std::int64_t unit = 0;
};

UploadItem readNewStockCard(UploadSession& session, const QueryResult& rows, std::size_t row) {
  Bytes block;
  appendRecordFullTexts(block, recordFromRow<wire::TYeniStokRec>(rows, row));
  auto numbers = std::make_shared<ServerNumbers>();
  return {
      [block = std::move(block), numbers,
       pause = session.timing.afterBlock](ServerConnection& client) {
        const auto size = static_cast<std::int64_t>(block.size());
        client.writeLine("READYENISTOK");
        client.writeLength(size);
        client.writeBytes(block);
        const bool echoed = client.readLength() == size;
        if (echoed) {
          // When posting fails the server closes instead of sending numbers: the read ends
          // in ConnectionClosed (or the read time-out) and the card stays for the next cycle.
          numbers->card = low32(client.readLength());
          numbers->unit = low32(client.readLength());
        }
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        return numbers->card > 0 && numbers->unit > 0;
      },
      // Lines written on the card during the exchange are renumbered too: this runs under
      // the lock, after them.
      [numbers, oldCard = rows.integer(row, "KARTNO"), oldUnit = rows.integer(row, "BIRIMKARTNO")](
          LocalDatabase& db) { renumber(db, oldCard, oldUnit, numbers->card, numbers->unit); },
      {}};
}

}  // namespace

void uploadNewStockCards(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kNewStockCards, readNewStockCard);
}

}  // namespace zt::mobile
