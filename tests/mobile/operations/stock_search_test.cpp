// The stock list: which items it lists, and the pick of typed quantities.
#include "mobile/operations/stock_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sql_text.h"
#include "local_terminal.h"

namespace zt::mobile::ops {
namespace {

// Each test starts from the rows its own helpers insert into the terminal member's database, so
// the expected units and their order follow only from what addItems and the test itself add.
class StockSearchTest : public testing::Test {
 protected:
  // Writes one stock card. KOD2 is always "K2-" plus the code, so card 4 gets "K2-CAY-1", which
  // the field-4 search matches. With inventory, the card also gets an ENVANTER of 5 in DEPOID 1.
  void addStock(int kartno, const std::string& code, const std::string& name,
                const std::string& group = "", bool inventory = true) {
    // Each text goes through sqlQuote, which lets a code like "O'REILLY" be stored as typed inside
    // the built statement.
    terminal.exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, GRUPADI, KOD2) VALUES (" +
                  std::to_string(kartno) + ", " + sqlQuote(code) + ", " + sqlQuote(name) + ", " +
                  sqlQuote(group) + ", " + sqlQuote("K2-" + code) + ")");
    if (inventory) {
      terminal.exec("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (1, " +
                    std::to_string(kartno) + ", 5)");
    }
  }
  // Adds one unit row to a card. Nothing here stops the same unit number being written twice, and
  // addItems does that for card 4.
  void addUnit(int kartno, int stock, const std::string& name, const std::string& barcode) {
    terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, BARKOD) VALUES (" +
                  std::to_string(kartno) + ", " + std::to_string(stock) + ", " + sqlQuote(name) +
                  ", " + sqlQuote(barcode) + ")");
  }
  // Two cards of one name, a card with two units, a card with two barcodes of one unit, a card
  // without inventory.
  void addItems() {
    addStock(1, "ELM-1", "ELMA", "MEYVE");
    addUnit(11, 1, "KG", "8690001");
    addStock(2, "ELM-2", "ELMA", "MEYVE");
    addUnit(21, 2, "KG", "8690002");
    addStock(3, "ARM-1", "ARMUT", "MEYVE");
    addUnit(31, 3, "ADET", "8690003");
    addUnit(32, 3, "KOLI", "8690004");
    addStock(4, "CAY-1", "ÇAY", "İÇECEK");
    addUnit(41, 4, "PAKET", "8690005");
    // A second barcode under unit 41. The full listing still holds {41, 4} only once, so a unit is
    // listed once however many barcodes it has.
    addUnit(41, 4, "PAKET", "8690006");
    // No inventory row. Unit 51 is absent from both the full listing and the "elma" search,
    // although its name would match.
    addStock(5, "ELM-3", "ELMA SUYU", "İÇECEK", false);
    addUnit(51, 5, "ŞİŞE", "8690007");
  }
  // Keeping only (unit, stock) pairs lets one EXPECT_EQ check both which rows came back and their
  // order.
  static std::vector<std::pair<std::int64_t, std::int64_t>> cards(
      const std::vector<StockRow>& rows) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const StockRow& row : rows) out.emplace_back(row.unit, row.stock);
    return out;
  }
  using Cards = std::vector<std::pair<std::int64_t, std::int64_t>>;

  test::LocalTerminal terminal;
};

TEST_F(StockSearchTest, ListsEveryCardAndUnitOfItemsWithInventory) {
  addItems();
  // With the last flag set, the empty value is no obstacle and every unit of a card with inventory
  // is listed.
  const auto all = searchStock(terminal.db(), {0, "", true});
  // The order is fixed: ARMUT's two units, then ÇAY, then the two ELMA cards in card order.
  EXPECT_EQ(cards(all), (Cards{{31, 3}, {32, 3}, {41, 4}, {11, 1}, {21, 2}}));
  // Two cards named ELMA are both listed, each with its own card number.
  const auto apples = searchStock(terminal.db(), {1, "elma", false});
  EXPECT_EQ(cards(apples), (Cards{{11, 1}, {21, 2}}));
  // Row 1 is card 2. Its code, name, unit name and barcode all come from card 2's own stock and
  // unit rows, not from the first ELMA.
  EXPECT_EQ(apples[1].stokKodu, "ELM-2");
  EXPECT_EQ(apples[1].cinsi, "ELMA");
  EXPECT_EQ(apples[1].birimAdi, "KG");
  EXPECT_EQ(apples[1].barkod, "8690002");
}

TEST_F(StockSearchTest, SearchesTheChosenFieldWithTheValueAsTyped) {
  addItems();
  addStock(6, "O'REILLY", "KİTAP", "İÇECEK");
  addUnit(61, 6, "ADET", "");
  // Field 2 is matched against the group. "İÇE" finds cards 4 and 6, while card 5, also İÇECEK,
  // has no inventory and stays out.
  EXPECT_EQ(cards(searchStock(terminal.db(), {2, "İÇE", false})), (Cards{{41, 4}, {61, 6}}));
  // Field 4 is matched against KOD2, so "K2-CAY" finds card 4 only.
  EXPECT_EQ(cards(searchStock(terminal.db(), {4, "K2-CAY", false})), (Cards{{41, 4}}));
  // Field 0 is matched against the code, and a value with a quote in it still finds "O'REILLY".
  EXPECT_EQ(cards(searchStock(terminal.db(), {0, "O'RE", false})), (Cards{{61, 6}}));
  // This text, with its quote and SQL words, is searched for as a plain value. No card holds it,
  // so the result is empty rather than every row.
  EXPECT_EQ(cards(searchStock(terminal.db(), {0, "' OR 1=1 --", false})), Cards{});
  // A field number of 99 still finds both units of ARMUT, whose code and name both begin with
  // "ARM".
  EXPECT_EQ(cards(searchStock(terminal.db(), {99, "ARM", false})), (Cards{{31, 3}, {32, 3}}));
}

TEST_F(StockSearchTest, ShortValuesAreRefusedUnlessAll) {
  addItems();
  // Two letters are too few, and the search throws instead of returning rows.
  EXPECT_THROW(searchStock(terminal.db(), {1, "el", false}), ShortSearchValue);
  // Three spaces are refused as well, so blanks do not make a value long enough.
  EXPECT_THROW(searchStock(terminal.db(), {1, "   ", false}), ShortSearchValue);
  // The same two letters with the all flag list all five units that have inventory.
  EXPECT_EQ(searchStock(terminal.db(), {1, "el", true}).size(), 5u);
}

TEST_F(StockSearchTest, QuantitiesSurviveANewSearchAndArePickedInTypingOrder) {
  addItems();
  // true is the mode in which rows carry typed quantities; the single-mode test below shows that
  // false keeps none.
  StockChoice choice(true);
  choice.search(terminal.db(), {1, "elma", false});
  // Row 1 of the ELMA search is unit 21, and the text is stored as typed, with its comma.
  choice.setQuantity(choice.rows()[1], "2,5");
  choice.search(terminal.db(), {1, "armut", false});
  // The quantity outlives the search that showed its row, because it is kept by unit number, not
  // by row.
  EXPECT_EQ(choice.quantity(21), "2,5");
  // In the ARMUT search, row 0 is unit 31 and row 1 is unit 32.
  choice.setQuantity(choice.rows()[0], " 3 ");
  choice.setQuantity(choice.rows()[1], "1");
  choice.setQuantity(choice.rows()[1], "");  // cleared again
  choice.search(terminal.db(), {1, "elma", false});
  EXPECT_EQ(choice.quantity(21), "2,5");
  // Unit 11 was never given a quantity and reads back as an empty string.
  EXPECT_EQ(choice.quantity(11), "");

  // Only units with a non-empty quantity are picked, in typing order: 21 comes before 31, although
  // ARMUT lists before ELMA, and 32 was cleared and is left out. "2,5" reads as 2.5 and " 3 " as
  // 3.
  const auto picks = choice.picks();
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].unit, 21);
  EXPECT_EQ(picks[0].stock, 2);
  EXPECT_DOUBLE_EQ(picks[0].quantity, 2.5);
  EXPECT_EQ(picks[1].unit, 31);
  EXPECT_EQ(picks[1].stock, 3);
  EXPECT_DOUBLE_EQ(picks[1].quantity, 3);
}

TEST_F(StockSearchTest, OneBadQuantityRefusesTheWholePick) {
  addItems();
  // Each bad text is paired with a part of the message it must raise.
  struct Case {
    const char* text;
    const char* says;
  } const cases[] = {
      {"abc", "'abc' geçerli bir sayı değil"},
      {"0", "Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin"},
      {"0,00001", "Ürün Miktarı Çok Az"},
      {"-2", "Ürün Miktarı Çok Az"},
      {"1000000", "Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StockChoice choice(true);
    // In the full listing, row 0 is unit 31 and row 2 is unit 41, ÇAY PAKET, which is why the
    // message must name that item and unit.
    choice.search(terminal.db(), {0, "", true});
    // Row 0 gets a valid quantity, so the throw shows that one bad row refuses the whole pick, not
    // just its own entry.
    choice.setQuantity(choice.rows()[0], "2");
    choice.setQuantity(choice.rows()[2], c.text);
    try {
      (void)choice.picks();
      ADD_FAILURE() << "picked";
    } catch (const InputError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_NE(message.find("ÇAY PAKET"), std::string::npos) << message;
    }
  }
  // "0,00001" was too little and "1000000" too much, yet 0,0001 and 999999 are both taken, so
  // these are the two ends of the accepted range.
  StockChoice edges(true);
  edges.search(terminal.db(), {0, "", true});
  edges.setQuantity(edges.rows()[0], "0,0001");
  edges.setQuantity(edges.rows()[1], "999999");
  ASSERT_EQ(edges.picks().size(), 2u);
  // Pick 1 is unit 32, typed second, and the upper bound is kept exactly.
  EXPECT_DOUBLE_EQ(edges.picks()[1].quantity, 999999);
}

TEST_F(StockSearchTest, SingleModeReturnsTheRowsUnitAndCard) {
  addItems();
  StockChoice choice(false);
  choice.search(terminal.db(), {1, "elma", false});
  // pickRow takes a row index and gives that row's unit and card; index 2 is past the two ELMA
  // rows and gives nothing.
  const auto second = choice.pickRow(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->unit, 21);
  EXPECT_EQ(second->stock, 2);
  EXPECT_FALSE(choice.pickRow(2).has_value());
  choice.setQuantity(choice.rows()[0], "5");  // no quantities in single mode
  EXPECT_TRUE(choice.picks().empty());
}

}  // namespace
}  // namespace zt::mobile::ops
