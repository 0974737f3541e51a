/*
 * Issues the next negative stock card and unit numbers: each is one below the smallest of zero,
 * the pair kept in TBLGECICIKARTNO and any number the card, unit, count and line tables still use.
 * The kept row is then replaced by the new pair, so the numbers never climb back once cards are
 * gone.
 */
#include "mobile/core/temporary_card_numbers.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "mobile/core/local_database.h"

namespace zt::mobile {
namespace {

// The lowest numbers given so far. Files made before it existed get it on the first new card.
constexpr const char* kCreateIssued =
    "CREATE TABLE IF NOT EXISTS TBLGECICIKARTNO(ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "STOKKARTNO int, BIRIMKARTNO int)";

std::int64_t lowest(LocalDatabase& db, const std::string& table, const std::string& column) {
  // COALESCE turns an empty table into 0, which the minimum with 0 then ignores.
  return db.scalarInteger("SELECT COALESCE(MIN(" + column + "), 0) FROM " + table);
}

}  // namespace

TemporaryCardNumbers issueTemporaryCardNumbers(LocalDatabase& db) {
  auto guard = db.lock();
  db.execute(kCreateIssued);
  std::int64_t stock = std::min<std::int64_t>({0, lowest(db, "TBLGECICIKARTNO", "STOKKARTNO"),
                                               lowest(db, "TBLSTOKLAR", "KARTNO"),
                                               lowest(db, "TBLBIRIMLEREX", "STOKID")});
  std::int64_t unit = std::min<std::int64_t>(
      {0, lowest(db, "TBLGECICIKARTNO", "BIRIMKARTNO"), lowest(db, "TBLBIRIMLEREX", "KARTNO"),
       lowest(db, "TBLSTOKLAR", "ANABIRIM"), lowest(db, "TBLSAYIM", "BIRIMID")});
  for (const char* table : kCardLineTables) {
    stock = std::min(stock, lowest(db, table, "STOKID"));
    unit = std::min(unit, lowest(db, table, "BIRIMID"));
  }
  // Example: with nothing negative anywhere this gives -1/-1; a kept STOKKARTNO of -4 and a line
  // still on STOKID -7 give stock -8.
  const TemporaryCardNumbers issued{stock - 1, unit - 1};
  db.execute("DELETE FROM TBLGECICIKARTNO");
  db.execute("INSERT INTO TBLGECICIKARTNO(STOKKARTNO, BIRIMKARTNO) VALUES(" +
             formatInteger(issued.stock) + ", " + formatInteger(issued.unit) + ")");
  return issued;
}

}  // namespace zt::mobile
