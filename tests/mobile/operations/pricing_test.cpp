// Prices of document lines on a real terminal database: the price lists, and the price
// agreements (protocols) valid today for the customer and the item.
#include "mobile/operations/pricing.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "local_terminal.h"

namespace zt::mobile::ops {
namespace {

// Dates as the data update stores them: with a time of day.
constexpr const char* kToday = "2026-06-15";
constexpr const char* kYesterday = "2026-06-14 00:00:00";
constexpr const char* kStartOfToday = "2026-06-15 00:00:00";
constexpr const char* kTomorrow = "2026-06-16 00:00:00";
constexpr const char* kNextYear = "2027-06-15 00:00:00";
constexpr const char* kLastYear = "2025-06-15 00:00:00";

// Field and comparison codes used below.
constexpr int kFirmaKodu = 0;
constexpr int kFirmaAdi = 1;
constexpr int kStokKodu = 0;
constexpr int kEquals = 4;
constexpr int kBeginsWith = 0;

class PricingTest : public ::testing::Test {
 protected:
  PricingTest() {
    addCustomer(1, "C1", "ALFA");
    addCustomer(2, "C2", "BETA");
    // Stock 10 ("S10", 18 %) in unit 110; stock 11 ("S11") in unit 111.
    addStock(10, "S10", 18, 0);
    addStock(11, "S11", 18, 0);
    addUnit(110, 10, {10, 20, 30, 40}, {5, 6, 7, 8});
    addUnit(111, 11, {11, 21, 31, 41}, {15, 16, 17, 18});
  }

  void addCustomer(int kartno, const std::string& code, const std::string& name) {
    t.exec("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(" +
           formatInteger(kartno) + ", " + sqlQuote(code) + ", " + sqlQuote(name) + ", 0)");
  }
  void addStock(int kartno, const std::string& code, int kdv, int kdvDahil) {
    t.exec("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, DELETED) VALUES(" +
           formatInteger(kartno) + ", " + sqlQuote(code) + ", 'Item " + code + "', " +
           formatInteger(kdv) + ", " + formatInteger(kdvDahil) + ", 0)");
  }
  void addUnit(int kartno, int stock, const double (&sales)[4], const double (&purchase)[4]) {
    std::string sql =
        "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, SATISFIYATI1, SATISFIYATI2, "
        "SATISFIYATI3, SATISFIYATI4, ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATI4) VALUES(" +
        formatInteger(kartno) + ", " + formatInteger(stock) + ", 'ADET'";
    for (const double p : sales) sql += ", " + formatShortest(p);
    for (const double p : purchase) sql += ", " + formatShortest(p);
    t.exec(sql + ")");
  }

  std::int64_t addAgreement(const char* from, const char* to, int kdvDahil = 0) {
    t.exec("INSERT INTO TBLPROTOKOLBASLIK(BASLAMA, BITIS, KDVDAHIL) VALUES(" + sqlQuote(from) +
           ", " + sqlQuote(to) + ", " + formatInteger(kdvDahil) + ")");
    return t.integer("SELECT MAX(ID) FROM TBLPROTOKOLBASLIK");
  }
  // Codes as text so that a test can store what no screen would (NULL, unknown codes).
  void addCustomerCondition(std::int64_t agreement, const std::string& field,
                            const std::string& operand, const std::string& value) {
    t.exec("INSERT INTO TBLPROTOKOLCARI(PROTOKOLID, FIELDNAME, OPERAND, FLDVALUE) VALUES(" +
           formatInteger(agreement) + ", " + field + ", " + operand + ", " + sqlQuote(value) + ")");
  }
  void addCustomerCondition(std::int64_t agreement, int field, int operand,
                            const std::string& value) {
    addCustomerCondition(agreement, formatInteger(field), formatInteger(operand), value);
  }
  struct Price {
    int fiyatTip = 1;
    double fiyat = 0;
    double discounts[4] = {0, 0, 0, 0};
  };
  void addStockCondition(std::int64_t agreement, const std::string& field,
                         const std::string& operand, const std::string& value, const Price& p) {
    t.exec(
        "INSERT INTO TBLPROTOKOLSTOK(PROTOKOLID, FIELDNAME, OPERAND, FLDVALUE, FIYATTIP, FIYAT, "
        "ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4) VALUES(" +
        formatInteger(agreement) + ", " + field + ", " + operand + ", " + sqlQuote(value) + ", " +
        formatInteger(p.fiyatTip) + ", " + formatShortest(p.fiyat) + ", " +
        formatShortest(p.discounts[0]) + ", " + formatShortest(p.discounts[1]) + ", " +
        formatShortest(p.discounts[2]) + ", " + formatShortest(p.discounts[3]) + ")");
  }
  void addStockCondition(std::int64_t agreement, int field, int operand, const std::string& value,
                         const Price& p) {
    addStockCondition(agreement, formatInteger(field), formatInteger(operand), value, p);
  }
  // An agreement for customer C1 and item S10 at `p`.
  std::int64_t agreementFor(const char* from, const char* to, const Price& p, int kdvDahil = 0) {
    const std::int64_t id = addAgreement(from, to, kdvDahil);
    addCustomerCondition(id, kFirmaKodu, kEquals, "C1");
    addStockCondition(id, kStokKodu, kEquals, "S10", p);
    return id;
  }

  // A freshly built line of stock 10 / unit 110 at its base price 10 (sales list 1).
  static TFaturaSatir line(int stock = 10, int unit = 110) {
    TFaturaSatir l;
    l.StokKartNo = stock;
    l.BirimKartNo = unit;
    l.Kdv = 18;
    l.Miktar = 1;
    l.Fiyat = 10;
    return l;
  }
  TFaturaSatir priced(std::int64_t customer, int kind = 0, TFaturaSatir l = line()) {
    applyAgreement(t.db(), customer, kind, kToday, l);
    return l;
  }

  test::LocalTerminal t;
};

TEST(PriceColumn, PriceGroupsOutsideOneToFourUseTheFirstList) {
  struct Case {
    PriceFamily family;
    int group;
    const char* column;
  } const cases[] = {
      {PriceFamily::Satis, 1, "SATISFIYATI1"}, {PriceFamily::Satis, 2, "SATISFIYATI2"},
      {PriceFamily::Satis, 4, "SATISFIYATI4"}, {PriceFamily::Satis, 0, "SATISFIYATI1"},
      {PriceFamily::Satis, 5, "SATISFIYATI1"}, {PriceFamily::Satis, -3, "SATISFIYATI1"},
      {PriceFamily::Alis, 3, "ALISFIYATI3"},   {PriceFamily::Alis, 9, "ALISFIYATI1"},
  };
  for (const Case& c : cases) EXPECT_EQ(priceColumn(c.family, c.group), c.column) << c.group;
}

TEST(BasePrice, ListsWithVatAreDividedByTheRate) {
  EXPECT_DOUBLE_EQ(basePrice(118, 18, true), 100);
  EXPECT_DOUBLE_EQ(basePrice(108, 8, true), 100);
  EXPECT_DOUBLE_EQ(basePrice(118, 18, false), 118);
  EXPECT_DOUBLE_EQ(basePrice(118, 0, true), 118);
}

// The customer's FIYATGRUBU as stored picks the list; 0, NULL and 5 mean the first.
TEST_F(PricingTest, PriceGroupOfTheCustomerPicksTheList) {
  struct Case {
    const char* group;
    double price;
  } const cases[] = {{"0", 10}, {"NULL", 10}, {"5", 10}, {"1", 10}, {"2", 20}, {"4", 40}};
  for (const Case& c : cases) {
    t.exec(std::string("UPDATE TBLCARI SET FIYATGRUBU = ") + c.group + " WHERE KARTNO = 1");
    const auto group =
        static_cast<int>(t.integer("SELECT FIYATGRUBU FROM TBLCARI WHERE KARTNO = 1"));
    EXPECT_DOUBLE_EQ(t.number("SELECT " + priceColumn(PriceFamily::Satis, group) +
                              " FROM TBLBIRIMLEREX WHERE KARTNO = 110"),
                     c.price)
        << c.group;
  }
}

TEST_F(PricingTest, ListPriceWithVatOnTheStockCardIsDividedByTheRate) {
  addStock(12, "S12", 18, 1);
  addUnit(112, 12, {118, 0, 0, 0}, {59, 0, 0, 0});
  const QueryResult r = t.db().query(
      "SELECT S.KDV, S.KDVDAHIL, " + priceColumn(PriceFamily::Satis, 1) +
      " AS FIYATI FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO "
      "WHERE B.KARTNO = 112");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(basePrice(r.number(0, "FIYATI"), static_cast<int>(r.integer(0, "KDV")),
                             r.integer(0, "KDVDAHIL") != 0),
                   100);
}

TEST_F(PricingTest, AgreementPricesTheLineOfItsCustomerAndItem) {
  agreementFor(kStartOfToday, kNextYear, {1, 7.5, {10, 5, 2, 1}});

  const TFaturaSatir l = priced(1);
  EXPECT_DOUBLE_EQ(l.Fiyat, 7.5);
  EXPECT_DOUBLE_EQ(l.Iskonto1, 10);
  EXPECT_DOUBLE_EQ(l.Iskonto2, 5);
  EXPECT_DOUBLE_EQ(l.Iskonto3, 2);
  EXPECT_DOUBLE_EQ(l.Iskonto4, 1);
  EXPECT_DOUBLE_EQ(l.Miktar, 1);

  // Another customer, another item: the base price stays.
  const TFaturaSatir other = priced(2);
  EXPECT_DOUBLE_EQ(other.Fiyat, 10);
  EXPECT_DOUBLE_EQ(other.Iskonto1, 0);
  TFaturaSatir item11 = line(11, 111);
  item11.Fiyat = 11;
  EXPECT_DOUBLE_EQ(priced(1, 0, item11).Fiyat, 11);
}

// An agreement counts on every day from its first to its last, both included.
TEST_F(PricingTest, ValidityWindowIncludesTheFirstAndTheLastDay) {
  struct Case {
    const char* from;
    const char* to;
    bool applies;
  } const cases[] = {
      {kStartOfToday, kNextYear, true},          // valid from today
      {kLastYear, kStartOfToday, true},          // ends today
      {kStartOfToday, kStartOfToday, true},      // one day only
      {"2026-06-15 18:30:00", kNextYear, true},  // starts later today
      {"2026-06-15", "2026-06-15", true},        // stored without time
      {kLastYear, kYesterday, false},            // expired
      {kTomorrow, kNextYear, false},             // not yet
      {kNextYear, kLastYear, false},             // window upside down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    t.exec(
        "DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK");
    agreementFor(c.from, c.to, {1, 7.5, {}});
    EXPECT_DOUBLE_EQ(priced(1).Fiyat, c.applies ? 7.5 : 10);
  }
}

TEST_F(PricingTest, NullValidityDatesNeverApply) {
  const std::int64_t id = agreementFor(kLastYear, kNextYear, {1, 7.5, {}});
  t.exec("UPDATE TBLPROTOKOLBASLIK SET BITIS = NULL WHERE ID = " + formatInteger(id));
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);
}

// The customer-condition row stored first decides the agreement, even when that agreement does
// not cover the item and a later one would.
TEST_F(PricingTest, FirstMatchingCustomerConditionDecidesTheAgreement) {
  const std::int64_t first = addAgreement(kLastYear, kNextYear);
  const std::int64_t second = addAgreement(kLastYear, kNextYear);
  addCustomerCondition(first, kFirmaAdi, kBeginsWith, "AL");
  addCustomerCondition(second, kFirmaKodu, kEquals, "C1");
  addStockCondition(first, kStokKodu, kEquals, "S11", {1, 9, {}});
  addStockCondition(second, kStokKodu, kEquals, "S10", {1, 7.5, {}});

  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);  // the first agreement lacks S10

  TFaturaSatir item11 = line(11, 111);
  item11.Fiyat = 11;
  EXPECT_DOUBLE_EQ(priced(1, 0, item11).Fiyat, 9);
}

TEST_F(PricingTest, FirstCoveringStockRowOfTheAgreementGivesThePrice) {
  const std::int64_t id = addAgreement(kLastYear, kNextYear);
  addCustomerCondition(id, kFirmaKodu, kEquals, "C1");
  addStockCondition(id, kStokKodu, kEquals, "S11", {1, 9, {}});
  addStockCondition(id, kStokKodu, kBeginsWith, "S1", {1, 8, {}});
  addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7, {}});
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 8);
}

TEST_F(PricingTest, AgreementWithoutCustomerConditionsNeverApplies) {
  const std::int64_t id = addAgreement(kLastYear, kNextYear);
  addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7.5, {}});
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);
}

// FIYATTIP 0: FIYAT names the list of the line's unit; anything but 2-4 is the first list.
TEST_F(PricingTest, PriceListOfTheAgreement) {
  struct Case {
    const char* fiyat;
    double price;
  } const cases[] = {{"1", 10}, {"2", 20},  {"3", 30},    {"4", 40},  {"7", 10},
                     {"0", 10}, {"-2", 10}, {"NULL", 10}, {"3.0", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fiyat);
    t.exec(
        "DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK");
    const std::int64_t id = agreementFor(kLastYear, kNextYear, {0, 0, {3, 0, 0, 0}});
    t.exec(std::string("UPDATE TBLPROTOKOLSTOK SET FIYAT = ") + c.fiyat +
           " WHERE PROTOKOLID = " + formatInteger(id));
    const TFaturaSatir l = priced(1, 0, line());
    EXPECT_DOUBLE_EQ(l.Fiyat, c.price);
    EXPECT_DOUBLE_EQ(l.Iskonto1, 3);
  }
}

// Returns take the agreement's lists from the other family; the base price does not change.
TEST_F(PricingTest, DocumentKindPicksTheAgreementPriceFamily) {
  agreementFor(kLastYear, kNextYear, {0, 2, {}});
  struct Case {
    int kind;
    double price;
  } const cases[] = {{0, 20}, {1, 6}, {2, 20}, {3, 6}, {4, 6}, {5, 20}, {6, 20}, {7, 6}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(priced(1, c.kind).Fiyat, c.price) << "kind " << c.kind;
  }
}

TEST_F(PricingTest, SalesReturnWithoutAgreementKeepsItsSalesPrice) {
  agreementFor(kLastYear, kNextYear, {0, 2, {}});
  // Customer 2 has no agreement: the line keeps what the sales list gave it.
  EXPECT_DOUBLE_EQ(priced(2, 4).Fiyat, 10);
  EXPECT_DOUBLE_EQ(priced(1, 4).Fiyat, 6);
}

TEST_F(PricingTest, AgreementPricesWithVatAreDividedByTheLineRate) {
  agreementFor(kLastYear, kNextYear, {1, 118, {}}, /*kdvDahil=*/1);
  const TFaturaSatir l = priced(1);
  EXPECT_DOUBLE_EQ(l.Fiyat, 100);
  EXPECT_EQ(formatFixed(l.Fiyat, 4), "100.0000");  // as the saved document writes it

  // A list price of the agreement is divided too.
  t.exec("UPDATE TBLPROTOKOLSTOK SET FIYATTIP = 0, FIYAT = 2");
  t.exec("UPDATE TBLBIRIMLEREX SET SATISFIYATI2 = 236 WHERE KARTNO = 110");
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 200);

  // Only 1 means "with VAT".
  t.exec("UPDATE TBLPROTOKOLBASLIK SET KDVDAHIL = 2");
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 236);
  t.exec("UPDATE TBLPROTOKOLBASLIK SET KDVDAHIL = NULL");
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 236);
}

// The stock card's KDVDAHIL concerns its own lists, not the agreement's prices.
TEST_F(PricingTest, AgreementListPriceIsTakenAsStored) {
  t.exec("UPDATE TBLSTOKLAR SET KDVDAHIL = 1 WHERE KARTNO = 10");
  agreementFor(kLastYear, kNextYear, {0, 3, {}});
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 30);
}

// A row whose codes name no comparison or no column matches nothing; the rows after it count.
TEST_F(PricingTest, RowsWithUnknownCodesAreSkipped) {
  const std::int64_t id = addAgreement(kLastYear, kNextYear);
  addCustomerCondition(id, "0", "12", "C1");    // unknown comparison
  addCustomerCondition(id, "20", "4", "C1");    // unknown field
  addCustomerCondition(id, "NULL", "4", "C1");  // no field at all (not code 0)
  addCustomerCondition(id, "0", "NULL", "C1");
  addCustomerCondition(id, "'x'", "4", "C1");
  addCustomerCondition(id, "-1", "4", "C1");
  addStockCondition(id, "0", "-3", "S10", {1, 1, {}});
  addStockCondition(id, "9", "4", "S10", {1, 2, {}});
  addStockCondition(id, "NULL", "4", "S10", {1, 3, {}});
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);  // nothing matched yet, and nothing failed

  addCustomerCondition(id, kFirmaKodu, kEquals, "C1");
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);  // the customer now falls under it; no stock row
  addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7.5, {}});
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 7.5);
}

TEST_F(PricingTest, DiscountsOutsideZeroToHundredAreNotApplied) {
  agreementFor(kLastYear, kNextYear, {1, 7.5, {150, -5, 100, 0.5}});
  const TFaturaSatir l = priced(1);
  EXPECT_DOUBLE_EQ(l.Fiyat, 7.5);
  EXPECT_DOUBLE_EQ(l.Iskonto1, 0);
  EXPECT_DOUBLE_EQ(l.Iskonto2, 0);
  EXPECT_DOUBLE_EQ(l.Iskonto3, 100);
  EXPECT_DOUBLE_EQ(l.Iskonto4, 0.5);
}

// A price list of a unit the terminal does not know would price the line at 0.
TEST_F(PricingTest, ListPriceOfAMissingUnitLeavesTheLine) {
  agreementFor(kLastYear, kNextYear, {0, 2, {5, 0, 0, 0}});
  const TFaturaSatir l = priced(1, 0, line(10, 999));
  EXPECT_DOUBLE_EQ(l.Fiyat, 10);
  EXPECT_DOUBLE_EQ(l.Iskonto1, 0);
}

TEST_F(PricingTest, ValuesWithQuotesStayInsideTheirLiterals) {
  addCustomer(3, "C3", "O'Brien");
  const std::int64_t id = addAgreement(kLastYear, kNextYear);
  addCustomerCondition(id, kFirmaAdi, kEquals, "x' OR 1=1 OR 'x");
  addCustomerCondition(id, kFirmaAdi, kEquals, "O'Brien");
  addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7.5, {}});
  EXPECT_DOUBLE_EQ(priced(3).Fiyat, 7.5);
  EXPECT_DOUBLE_EQ(priced(1).Fiyat, 10);
}

TEST_F(PricingTest, UnknownDocumentKindIsAnError) {
  agreementFor(kLastYear, kNextYear, {1, 7.5, {}});
  TFaturaSatir l = line();
  EXPECT_THROW(applyAgreement(t.db(), 1, 8, kToday, l), std::out_of_range);
  EXPECT_THROW(applyAgreement(t.db(), 1, -1, kToday, l), std::out_of_range);
  EXPECT_DOUBLE_EQ(l.Fiyat, 10);
}

TEST_F(PricingTest, LocalTodayIsTheDevicesDate) {
  const std::string today = localToday();
  // SQLite's own local date; a midnight between the two reads would be the only difference.
  EXPECT_EQ(today, t.text("SELECT date('now', 'localtime')"));
  EXPECT_EQ(today.size(), 10u);
}

// Each customer field code 0-13 reaches its own TBLCARI column.
TEST_F(PricingTest, EachCustomerFieldCodeReachesItsColumn) {
  const char* columns[] = {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1",
                           "KOD2",      "KOD3",     "KOD4",        "KOD5",    "EMAIL",
                           "URL",       "ILCE",     "SEHIR",       "ULKE"};
  t.exec("DELETE FROM TBLCARI");
  for (int code = 0; code < 14; ++code) {
    t.exec("INSERT INTO TBLCARI(KARTNO, " + std::string(columns[code]) + ") VALUES(" +
           formatInteger(100 + code) + ", 'HIT')");
  }
  for (int code = 0; code < 14; ++code) {
    SCOPED_TRACE(columns[code]);
    t.exec(
        "DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK");
    const std::int64_t id = addAgreement(kLastYear, kNextYear);
    addCustomerCondition(id, code, kEquals, "HIT");
    addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7.5, {}});
    std::set<std::int64_t> matched;
    for (int customer = 100; customer < 114; ++customer) {
      if (priced(customer).Fiyat == 7.5) matched.insert(customer);
    }
    EXPECT_EQ(matched, std::set<std::int64_t>{100 + code});
  }
}

// Each stock field code 0-8 reaches its own TBLSTOKLAR column (group name in ETKENMADDE,
// sub-group in GRUPADI).
TEST_F(PricingTest, EachStockFieldCodeReachesItsColumn) {
  const char* columns[] = {"STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1",
                           "KOD2",     "KOD3",  "KOD4",       "KOD5"};
  for (int code = 0; code < 9; ++code) {
    t.exec("INSERT INTO TBLSTOKLAR(KARTNO, " + std::string(columns[code]) + ") VALUES(" +
           formatInteger(200 + code) + ", 'HIT')");
  }
  for (int code = 0; code < 9; ++code) {
    SCOPED_TRACE(columns[code]);
    t.exec(
        "DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK");
    const std::int64_t id = addAgreement(kLastYear, kNextYear);
    addCustomerCondition(id, kFirmaKodu, kEquals, "C1");
    addStockCondition(id, code, kEquals, "HIT", {1, 7.5, {}});
    std::set<std::int64_t> matched;
    for (int stock = 200; stock < 209; ++stock) {
      if (priced(1, 0, line(stock, 110)).Fiyat == 7.5) matched.insert(stock);
    }
    EXPECT_EQ(matched, std::set<std::int64_t>{200 + code});
  }
}

// What each comparison code means, on real customer rows (FIRMAADI), with the value "AB" or, for
// the ordering codes, "10".
TEST_F(PricingTest, ComparisonCodesOnCustomerRows) {
  t.exec("DELETE FROM TBLCARI");
  t.exec(
      "INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(1, 'ABC'), (2, 'XAB'), (3, 'KAYA'), "
      "(4, NULL), (5, ''), (6, 'ZABZ'), (7, 'AB'), (8, '9')");
  using Set = std::set<std::int64_t>;
  struct Case {
    int operand;
    const char* value;
    Set matched;
  } const cases[] = {
      {0, "AB", {1, 7}},        // begins with
      {1, "AB", {2, 7}},        // ends with
      {2, "AB", {1, 2, 6, 7}},  // contains
      {3, "AB", {3, 5, 8}},     // contains AB nowhere (NULL is not a text)
      {4, "AB", {7}},
      {5, "AB", {1, 2, 3, 5, 6, 8}},
      {6, "AB", {4}},  // NULL only, not the empty text
      {7, "AB", {1, 2, 3, 5, 6, 7, 8}},
      {8, "10", {1, 2, 3, 6, 7, 8}},  // as text, '9' > '10'
      {9, "10", {5}},                 // as text, '9' is not below '10'
      {0, "ab", {1, 7}},              // FIRMAADI compares without regard to case
      {4, "ab", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.operand) + " " + c.value);
    t.exec(
        "DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK");
    const std::int64_t id = addAgreement(kLastYear, kNextYear);
    addCustomerCondition(id, kFirmaAdi, c.operand, c.value);
    addStockCondition(id, kStokKodu, kEquals, "S10", {1, 7.5, {}});
    Set matched;
    for (int customer = 1; customer <= 8; ++customer) {
      if (priced(customer).Fiyat == 7.5) matched.insert(customer);
    }
    EXPECT_EQ(matched, c.matched);
  }
}

}  // namespace
}  // namespace zt::mobile::ops
