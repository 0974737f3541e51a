// The warehouse look-ups on real terminal rows: stock per warehouse, the price view and the
// label list with its price-change filter.
#include "mobile/operations/stock_lookups.h"

#include <gtest/gtest.h>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "local_terminal.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// The helpers quote text with sqlQuote and write numbers with formatInteger and formatFixed when
// building the terminal's SQL.
class StockLookupTest : public testing::Test {
 protected:
  // An empty priceChanged stores NULL in SATF1DTARIH, and an SQL comparison with NULL never holds,
  // so that stock falls outside every price-change range.
  void addStock(std::int64_t kartno, const std::string& code, const std::string& name, int kdv,
                bool kdvDahil, std::int64_t mainUnit, const std::string& priceChanged = "") {
    terminal.exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, ANABIRIM, "
        "SATF1DTARIH) VALUES (" +
        formatInteger(kartno) + ", " + sqlQuote(code) + ", " + sqlQuote(name) + ", " +
        formatInteger(kdv) + ", " + (kdvDahil ? "1" : "0") + ", " + formatInteger(mainUnit) + ", " +
        (priceChanged.empty() ? "NULL" : sqlQuote(priceChanged)) + ")");
  }
  // kartno is the unit's own number. Several rows may share it, one per barcode, as unit 21 does
  // below.
  void addUnit(std::int64_t kartno, std::int64_t stock, const std::string& barcode,
               const std::string& name, double carpan, double price) {
    terminal.exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, "
        "SATISFIYATI1) VALUES (" +
        formatInteger(kartno) + ", " + formatInteger(stock) + ", " + sqlQuote(barcode) + ", " +
        sqlQuote(name) + ", " + formatFixed(carpan, 4) + ", " + formatFixed(price, 4) + ")");
  }
  void addInventory(std::int64_t depo, std::int64_t stock, double quantity) {
    terminal.exec("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (" +
                  formatInteger(depo) + ", " + formatInteger(stock) + ", " +
                  formatFixed(quantity, 4) + ")");
  }
  // A sales invoice of warehouse `depo` with one line.
  void addSale(std::int64_t kartno, std::int64_t depo, std::int64_t stock, std::int64_t unit,
               double quantity) {
    // The header's KARTNO is also the FATURAID of its single line.
    terminal.exec("INSERT INTO TBLSATFATBASLIK (KARTNO, DEPOID) VALUES (" + formatInteger(kartno) +
                  ", " + formatInteger(depo) + ")");
    terminal.exec("INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (" +
                  formatInteger(kartno) + ", " + formatInteger(stock) + ", " + formatInteger(unit) +
                  ", " + formatFixed(quantity, 3) + ")");
  }

  // Tea sold by the piece and in boxes of 4; biscuits kept in boxes of 4 (their main unit) and
  // with VAT in their price.
  void addItems() {
    // Tea's main unit is 11, ADET with CARPAN 1, so its stock counts in pieces. The biscuits' main
    // unit is 21, the KOLİ of 4.
    addStock(1, "CAY-1", "Çay", 18, false, 11, "2026-03-10 09:30:00");
    addUnit(11, 1, "8690011", "ADET", 1, 10);
    addUnit(12, 1, "8690012", "KOLİ", 4, 38);
    addStock(2, "BIS-1", "Bisküvi", 8, true, 21, "2026-03-11 00:00:00");
    addUnit(21, 2, "8690021", "KOLİ", 4, 54);
    addUnit(21, 2, "8690022", "KOLİ", 4, 54);  // a second barcode of the main unit
    // ALT-12 is an alternative barcode of unit 12. The price view finds it, but the label lookup
    // by code does not.
    terminal.exec("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (12, 'ALT-12')");
  }

  test::LocalTerminal terminal;
};

TEST_F(StockLookupTest, WarehouseStatusInMainUnitsByName) {
  addItems();
  addInventory(3, 1, 20);
  addInventory(3, 2, 10);   // 2.5 boxes, not 2
  addInventory(5, 1, 100);  // another warehouse
  addSale(1, 3, 1, 12, 2);  // 2 boxes of 4 pieces out of warehouse 3
  addSale(2, 5, 1, 11, 7);

  const auto rows = warehouseStatus(terminal.db(), 3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cinsi, "Bisküvi");
  EXPECT_EQ(rows[0].stokKodu, "BIS-1");
  EXPECT_EQ(rows[0].birimAdi, "KOLİ");
  EXPECT_DOUBLE_EQ(rows[0].depo, 2.5);
  EXPECT_EQ(rows[1].cinsi, "Çay");
  EXPECT_EQ(rows[1].birimAdi, "ADET");
  EXPECT_DOUBLE_EQ(rows[1].depo, 12);

  EXPECT_TRUE(warehouseStatus(terminal.db(), 9).empty());
}

TEST_F(StockLookupTest, PriceViewAddsVatOnlyToPricesWithoutIt) {
  addItems();
  addInventory(3, 1, 10);
  addInventory(3, 2, 10);

  // The code is trimmed before the lookup. Tea's box price has no VAT, so 38 × 1.18 = 44.84. Stock
  // is shown in the scanned unit: 10 pieces / 4 = 2.5 boxes.
  const auto tea = lookUpPrice(terminal.db(), " 8690012 ", 3);
  ASSERT_TRUE(tea);
  EXPECT_EQ(tea->unitKartNo, 12);
  EXPECT_DOUBLE_EQ(tea->kdvDahilFiyat, 38 * 1.18);
  EXPECT_DOUBLE_EQ(tea->depo, 2.5);  // 10 pieces in boxes of 4
  const PriceTexts texts = priceTexts(*tea);
  EXPECT_EQ(texts.sKodu, "CAY-1");
  EXPECT_EQ(texts.cinsi, "Çay");
  EXPECT_EQ(texts.birimi, "KOLİ");
  // Prices and stock are written with three decimals and a decimal comma, and the VAT rate as a
  // whole number.
  EXPECT_EQ(texts.satisF, "38,000");
  EXPECT_EQ(texts.kdv, "18");
  EXPECT_EQ(texts.kdvDSatF, "44,840");
  EXPECT_EQ(texts.depo, "2,500 KOLİ");

  const auto biscuits = lookUpPrice(terminal.db(), "8690021", 3);
  ASSERT_TRUE(biscuits);
  EXPECT_DOUBLE_EQ(biscuits->kdvDahilFiyat, 54);  // the price already holds the 8 %
  EXPECT_EQ(priceTexts(*biscuits).kdvDSatF, "54,000");
}

TEST_F(StockLookupTest, PriceViewFindsAlternativeBarcodesAndNothingForUnknownCodes) {
  addItems();
  const auto byAlternative = lookUpPrice(terminal.db(), "ALT-12", 3);
  ASSERT_TRUE(byAlternative);
  EXPECT_EQ(byAlternative->unitKartNo, 12);
  EXPECT_DOUBLE_EQ(byAlternative->depo, 0);  // no movements in the warehouse
  // An unknown code, an empty code and one holding quotes and SQL words all give no result rather
  // than a match.
  EXPECT_FALSE(lookUpPrice(terminal.db(), "0000", 3));
  EXPECT_FALSE(lookUpPrice(terminal.db(), "", 3));
  EXPECT_FALSE(lookUpPrice(terminal.db(), "' OR 1=1 --", 3));
}

TEST_F(StockLookupTest, LabelRowsByCodeByWeighedCodeAndByPick) {
  addItems();
  addStock(3, "PEY-1", "Peynir", 8, false, 31);
  addUnit(31, 3, "12345", "KG", 1, 120);
  const std::vector<std::string> flags{"27"};

  const auto scanned = labelRowsByCode(terminal.db(), "8690012", flags);
  ASSERT_EQ(scanned.size(), 1u);
  EXPECT_EQ(scanned[0].unitKartNo, 12);
  EXPECT_EQ(scanned[0].stokKodu, "CAY-1");
  EXPECT_EQ(scanned[0].barkod, "8690012");
  EXPECT_DOUBLE_EQ(scanned[0].fiyat, 38);
  EXPECT_DOUBLE_EQ(scanned[0].carpan, 4);
  EXPECT_DOUBLE_EQ(scanned[0].kdv, 18);

  // The weighed code starts with the flag 27 and carries the stock barcode 12345, so it finds the
  // cheese.
  const auto weighed = labelRowsByCode(terminal.db(), "2712345012348", flags);
  ASSERT_EQ(weighed.size(), 1u);
  EXPECT_EQ(weighed[0].cinsi, "Peynir");

  EXPECT_TRUE(labelRowsByCode(terminal.db(), "ALT-12", flags).empty());  // no alternatives here
  // Picking unit 11 of stock 1 gives its one row. The same unit with stock 2 gives nothing, since
  // unit 11 belongs to tea.
  EXPECT_EQ(labelRowsByPick(terminal.db(), 11, 1).size(), 1u);
  EXPECT_TRUE(labelRowsByPick(terminal.db(), 11, 2).empty());
}

TEST_F(StockLookupTest, TheListHoldsEachUnitOnceAndPrintsItsRows) {
  addItems();
  LabelList list;
  // addAll returns how many units were new, so adding the same scan again adds 0.
  EXPECT_EQ(list.addAll(labelRowsByCode(terminal.db(), "8690011", {})), 1u);
  EXPECT_EQ(list.addAll(labelRowsByCode(terminal.db(), "8690011", {})), 0u);
  // Both barcodes of the biscuit box are one unit: one row.
  EXPECT_EQ(list.addAll(labelRowsByPick(terminal.db(), 21, 2)), 1u);
  ASSERT_EQ(list.rows().size(), 2u);

  // The labels repeat each row's fields, with numbers as float, so they are compared with
  // EXPECT_FLOAT_EQ.
  const auto labels = list.labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].STOKKODU, "CAY-1");
  EXPECT_EQ(labels[0].BARKOD, "8690011");
  EXPECT_EQ(labels[0].BIRIMADI, "ADET");
  EXPECT_FLOAT_EQ(labels[0].FIYATI, 10);
  EXPECT_FLOAT_EQ(labels[0].KDV, 18);
  EXPECT_EQ(labels[1].CINSI, "Bisküvi");
  EXPECT_FLOAT_EQ(labels[1].CARPAN, 4);

  list.remove(0);
  ASSERT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].cinsi, "Bisküvi");
  // An index past the end is ignored rather than throwing.
  list.remove(5);  // no such row: nothing
  EXPECT_EQ(list.rows().size(), 1u);
  list.clear();
  EXPECT_TRUE(list.labels().empty());
}

TEST_F(StockLookupTest, PriceChangeFilterSelectsBetweenTheTwoMoments) {
  addItems();
  // An empty time is written as 00:00 in the condition.
  PriceChangeFilter filter{2026, 3, 10, "", 2026, 3, 11, ""};
  EXPECT_EQ(priceChangeCondition(filter),
            "SATF1DTARIH >= '2026-03-10 00:00' AND SATF1DTARIH <= '2026-03-11 00:00'");
  // Both times empty: tea (10 March 09:30) only; the biscuits changed at 00:00:00 on the 11th,
  // which is after '2026-03-11 00:00'.
  auto rows = labelRowsChangedBetween(terminal.db(), filter);
  // Tea's two units, 11 and 12, are both listed.
  ASSERT_EQ(rows.size(), 2u);  // both units of tea
  EXPECT_EQ(rows[0].stokKodu, "CAY-1");
  EXPECT_EQ(rows[1].stokKodu, "CAY-1");

  // A one-digit hour is accepted. Tea's 09:30 is now before 09:45 on the 10th, while the biscuits'
  // 00:00:00 on the 11th falls before 23:59.
  filter.firstTime = "9:45";
  filter.lastTime = "23:59";
  rows = labelRowsChangedBetween(terminal.db(), filter);
  ASSERT_EQ(rows.size(), 2u);  // both barcodes of the biscuit box
  EXPECT_EQ(rows[0].stokKodu, "BIS-1");
}

TEST_F(StockLookupTest, PriceChangeFilterRefusesTimesAndDatesThatAreNone) {
  // Each of these throws InputError: an hour past 23 or minutes past 59, a missing or extra part,
  // one-digit minutes, a sign, or non-digits.
  for (const char* time : {"24:00", "12:60", "ab:cd", "12", "12:5", "1:2:3", "'; DROP", "-1:00"}) {
    PriceChangeFilter filter{2026, 3, 10, time, 2026, 3, 11, ""};
    EXPECT_THROW(priceChangeCondition(filter), InputError) << time;
  }
  // A date that does not exist, such as 30 February, is refused as well.
  PriceChangeFilter february{2026, 2, 30, "", 2026, 3, 11, ""};
  EXPECT_THROW(priceChangeCondition(february), InputError);
}

}  // namespace
}  // namespace zt::mobile::ops
