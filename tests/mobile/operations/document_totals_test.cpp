// The arithmetic of a trade document and the plain document state: cascading discounts, footer
// discounts on the VAT base, the resulting balance per kind, merging and the serial entries.
#include "mobile/operations/document_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/operations/trade_document.h"

namespace zt::mobile::ops {
namespace {

TFaturaSatir line(double price, double quantity, int kdv, double d1 = 0, double d2 = 0,
                  double d3 = 0, double d4 = 0) {
  TFaturaSatir l;
  l.Cinsi = "Çay";
  l.BirimAdi = "ADET";
  l.StokKartNo = 1;
  l.BirimKartNo = 11;
  l.Fiyat = price;
  l.Miktar = quantity;
  l.Kdv = kdv;
  l.Iskonto1 = d1;
  l.Iskonto2 = d2;
  l.Iskonto3 = d3;
  l.Iskonto4 = d4;
  return l;
}

TEST(DocumentTotals, LineDiscountsCascadeOnTheGrossAmount) {
  std::vector<TFaturaSatir> lines{line(100, 1, 0, 10, 10)};
  const DocumentTotals t = computeTotals(lines, 0, 0);
  EXPECT_DOUBLE_EQ(t.net, 81);
  EXPECT_DOUBLE_EQ(lines[0].IskontoToplami, 19);
  EXPECT_DOUBLE_EQ(t.lineDiscounts, 19);
  EXPECT_DOUBLE_EQ(t.gross, 100);
  EXPECT_DOUBLE_EQ(t.total, 81);

  // All four, and a zero or negative percentage leaves the amount alone.
  std::vector<TFaturaSatir> four{line(200, 1, 0, 50, 50, 50, 50), line(100, 1, 0, -10, 0, 20, 0)};
  computeTotals(four, 0, 0);
  EXPECT_DOUBLE_EQ(four[0].IskontoToplami, 187.5);
  EXPECT_DOUBLE_EQ(four[1].IskontoToplami, 20);
}

TEST(DocumentTotals, FooterDiscountReducesTheNetSumAndTheVatBase) {
  std::vector<TFaturaSatir> lines{line(100, 10, 18)};
  const DocumentTotals t = computeTotals(lines, 10, 0);
  EXPECT_DOUBLE_EQ(t.footer1, 100);
  EXPECT_DOUBLE_EQ(t.footer2, 0);
  EXPECT_DOUBLE_EQ(t.vat, 162);
  EXPECT_DOUBLE_EQ(lines[0].KdvTutari, 162);
  EXPECT_DOUBLE_EQ(t.net, 900);
  EXPECT_DOUBLE_EQ(t.total, 1062);
  // The line's own discount amount is not touched by the footer.
  EXPECT_DOUBLE_EQ(lines[0].IskontoToplami, 0);
}

TEST(DocumentTotals, TwoFooterDiscountsCascadeAfterTheLineDiscounts) {
  // Line nets 800 (20 %) at 18 % and 200 at 8 %: 1000 net, footer 10 % then 20 %.
  std::vector<TFaturaSatir> lines{line(500, 2, 18, 20), line(50, 4, 8)};
  const DocumentTotals t = computeTotals(lines, 10, 20);
  EXPECT_DOUBLE_EQ(t.gross, 1200);
  EXPECT_DOUBLE_EQ(t.lineDiscounts, 200);
  EXPECT_DOUBLE_EQ(t.footer1, 100);
  EXPECT_DOUBLE_EQ(t.footer2, 180);
  EXPECT_DOUBLE_EQ(t.net, 720);
  EXPECT_NEAR(lines[0].KdvTutari, 103.68, 1e-9);
  EXPECT_NEAR(lines[1].KdvTutari, 11.52, 1e-9);
  EXPECT_NEAR(t.vat, 115.2, 1e-9);
  EXPECT_NEAR(t.total, 835.2, 1e-9);
}

// What the customer owes is rounded to the kuruş once, half away from zero, so that the stored
// total, the balance and a closed invoice's cash collection are one amount.
TEST(DocumentTotals, TheTotalIsInKurus) {
  struct Case {
    double price;
    double quantity;
    int kdv;
    double discount;
    double footer;
    double total;
  } const cases[] = {
      {10.01, 1, 20, 3, 0, 11.65},    // 11,65164
      {10.01, 1, 20, 0, 3, 11.65},    // the same through the footer discount
      {33.33, 1, 18, 0, 0, 39.33},    // 39,3294
      {0.125, 1, 0, 0, 0, 0.13},      // half away from zero
      {144.505, 1, 0, 0, 0, 144.51},  // 144,50499... in binary
      {100, 10, 18, 0, 10, 1062},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " x " + std::to_string(c.quantity));
    std::vector<TFaturaSatir> lines{line(c.price, c.quantity, c.kdv, c.discount)};
    EXPECT_DOUBLE_EQ(computeTotals(lines, c.footer, 0).total, c.total);
  }
}

TEST(DocumentTotals, NoLinesGiveZero) {
  std::vector<TFaturaSatir> none;
  const DocumentTotals t = computeTotals(none, 10, 10);
  EXPECT_EQ(t.total, 0);
  EXPECT_EQ(t.footer1, 0);
  EXPECT_EQ(t.vat, 0);
}

TEST(TradeDocument, ResultingBalanceFollowsTheKind) {
  TMusteri customer;
  customer.KartNo = 5;
  customer.Bakiye = 50;
  struct Case {
    int kind;
    double balance;
  } const cases[] = {{0, 168}, {1, -68}, {2, 168}, {3, -68}, {4, -68}, {5, 168}, {6, 50}, {7, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    TradeDocument doc(c.kind, customer, false);
    doc.addLine(line(100, 1, 18), std::nullopt);
    EXPECT_DOUBLE_EQ(doc.totals().total, 118);
    EXPECT_DOUBLE_EQ(doc.resultingBalance(), c.balance);
  }
}

TEST(TradeDocument, EqualLinesMergeAndEachRowKeepsItsOwnCodes) {
  TradeDocument doc(0, TMusteri{}, false);
  EXPECT_EQ(doc.addLine(line(10, 1, 18), std::string("A")), 0u);
  EXPECT_EQ(doc.addLine(line(10, 2, 18), std::string("B")), 0u);
  // Another discount, price or unit name is another row.
  EXPECT_EQ(doc.addLine(line(10, 1, 18, 5), std::string("C")), 1u);
  EXPECT_EQ(doc.addLine(line(10.01, 1, 18), std::nullopt), 2u);
  TFaturaSatir koli = line(10, 1, 18);
  koli.BirimAdi = "KOLI";
  EXPECT_EQ(doc.addLine(koli, std::string("D")), 3u);
  ASSERT_EQ(doc.lines().size(), 4u);
  EXPECT_DOUBLE_EQ(doc.lines()[0].Miktar, 3);
  EXPECT_EQ(doc.packageCount(), 5);
  EXPECT_NEAR(doc.totals().gross, 30 + 10 + 10.01 + 10, 1e-9);
  EXPECT_NEAR(doc.totals().lineDiscounts, 0.5, 1e-9);

  // Rows 0 and 3 share the unit card number, yet deleting row 0 takes only its own codes.
  const std::vector<SerialEntry> released = doc.removeLine(0);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0].code, "A");
  EXPECT_EQ(released[1].code, "B");
  ASSERT_EQ(doc.serialEntries().size(), 2u);
  EXPECT_EQ(doc.serialEntries()[0].code, "C");
  EXPECT_EQ(doc.serialEntries()[1].code, "D");
  EXPECT_NEAR(doc.totals().gross, 10 + 10.01 + 10, 1e-9);

  // After the deletion the rows moved up; deleting the new row 2 ("KOLI") releases "D".
  const std::vector<SerialEntry> koliCodes = doc.removeLine(2);
  ASSERT_EQ(koliCodes.size(), 1u);
  EXPECT_EQ(koliCodes[0].code, "D");
  EXPECT_TRUE(doc.removeLine(7).empty());
  EXPECT_EQ(doc.lines().size(), 2u);

  const std::vector<SerialEntry> all = doc.takeAllSerialEntries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].code, "C");
  EXPECT_TRUE(doc.serialEntries().empty());
}

TEST(TradeDocument, AChangedPriceNoLongerMerges) {
  TradeDocument doc(0, TMusteri{}, false);
  doc.addLine(line(10, 1, 18), std::nullopt);
  TFaturaSatir edited = doc.lines()[0];
  edited.Fiyat = 9;
  doc.updateLine(0, edited);
  EXPECT_DOUBLE_EQ(doc.totals().gross, 9);
  doc.addLine(line(10, 1, 18), std::nullopt);
  EXPECT_EQ(doc.lines().size(), 2u);
}

// The line holds the numbers its statements store (four decimals), so the screen and the
// reports compute its amount from the same values: a price of 144,50496 is the stored 144,505,
// whose amount shows 144,51 on both.
TEST(TradeDocument, LinesHoldTheirStoredPrecision) {
  TradeDocument doc(0, TMusteri{}, false);
  doc.addLine(line(144.50496, 1, 0, 2.55555), std::nullopt);
  EXPECT_DOUBLE_EQ(doc.lines()[0].Fiyat, 144.505);
  EXPECT_DOUBLE_EQ(doc.lines()[0].Iskonto1, 2.5556);
  TFaturaSatir edited = doc.lines()[0];
  edited.Fiyat = 10.00004;
  edited.Miktar = 0.00015;
  doc.updateLine(0, edited);
  EXPECT_DOUBLE_EQ(doc.lines()[0].Fiyat, 10);
  EXPECT_DOUBLE_EQ(doc.lines()[0].Miktar, 0.0002);
  // Merged quantities too: 0,1 + 0,2 is 0,3.
  TradeDocument merged(0, TMusteri{}, false);
  merged.addLine(line(5, 0.1, 0), std::nullopt);
  merged.addLine(line(5, 0.2, 0), std::nullopt);
  ASSERT_EQ(merged.lines().size(), 1u);
  EXPECT_EQ(merged.lines()[0].Miktar, 0.3);
}

TEST(TradeDocument, VatInclusivePricesAreShownAndTypedWithVat) {
  TradeDocument inclusive(0, TMusteri{}, true);
  const TFaturaSatir l = line(100, 1, 18);
  EXPECT_DOUBLE_EQ(inclusive.displayedPrice(l), 118);
  EXPECT_NEAR(inclusive.priceFromDisplayed(118, l), 100, 1e-9);
  TradeDocument plain(0, TMusteri{}, false);
  EXPECT_DOUBLE_EQ(plain.displayedPrice(l), 100);
  EXPECT_DOUBLE_EQ(plain.priceFromDisplayed(118, l), 118);
}

}  // namespace
}  // namespace zt::mobile::ops
