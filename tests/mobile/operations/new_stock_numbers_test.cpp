// The temporary numbers of stock cards made on the terminal: a number once given is never given
// again, so a line or a count still on a card that has gone never passes to a later card.
#include <gtest/gtest.h>

#include <string>

#include "local_terminal.h"
#include "mobile/operations/new_stock_card.h"

namespace zt::mobile::ops::test {
namespace {

NewStockInput card(const std::string& code) {
  NewStockInput in;
  in.stokKodu = code;
  in.cinsi = "Çay 500 g";
  return in;
}

TEST(NewStockNumbers, ANumberOnceGivenIsNotGivenAgainWhenItsCardHasGone) {
  const struct {
    const char* how;
    const char* sql;
  } cases[] = {
      {"sent, and renumbered by the office's numbers",
       "UPDATE TBLSTOKLAR SET KARTNO = 501, ANABIRIM = 601 WHERE KARTNO = -1; "
       "UPDATE TBLBIRIMLEREX SET KARTNO = 601, STOKID = 501 WHERE KARTNO = -1"},
      {"emptied with the master data", "DELETE FROM TBLSTOKLAR; DELETE FROM TBLBIRIMLEREX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    LocalTerminal terminal;
    const NewStockNumbers first = saveNewStockCard(terminal.db(), card("YC-9"));
    EXPECT_EQ(first.stock, -1);
    EXPECT_EQ(first.unit, -1);
    terminal.exec(c.sql);

    const NewStockNumbers next = saveNewStockCard(terminal.db(), card("YC-10"));

    EXPECT_EQ(next.stock, -2);
    EXPECT_EQ(next.unit, -2);
  }
}

// A file written before the terminal kept its given numbers: what its lines and counts still
// use is not given again either.
TEST(NewStockNumbers, NumbersStillUsedByLinesAndCountsAreSkipped) {
  LocalTerminal terminal;
  terminal.exec(
      "INSERT INTO TBLALSIPHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (1, -1, -1, 3)");
  terminal.exec("INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('R', -3, 1, 0)");

  const NewStockNumbers next = saveNewStockCard(terminal.db(), card("YC-10"));

  EXPECT_EQ(next.stock, -2);
  EXPECT_EQ(next.unit, -4);
  EXPECT_EQ(terminal.integer("SELECT ANABIRIM FROM TBLSTOKLAR WHERE STOKKODU = 'YC-10'"), -4);
}

}  // namespace
}  // namespace zt::mobile::ops::test
