// The customer of a document: the discount terms of the discount columns, the snapshot, and
// the searches of the customer dialogs on a real terminal database.
#include "mobile/operations/customer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/sql_text.h"
#include "local_terminal.h"
#include "mobile/operations/customer_search.h"

namespace zt::mobile::ops {
namespace {

// Each case pairs a '+'-separated text with the four terms expected back. "10+5+3+2+9" keeps 10,
// 5, 3, 2 and drops the fifth term. "abc+5" gives 0 for the unreadable term but still puts 5 in
// the second slot. "10++5" keeps the empty middle term as a zero slot, so 5 lands third. "150",
// the "-5" of "-5+100", and the empty text all become 0. "12,5" reads the comma as a decimal
// point, and spaces around terms are ignored.
TEST(DiscountTerms, TakesTheFirstFourTermsAndZeroForWhatCannotBeRead) {
  struct Case {
    const char* text;
    std::array<double, 4> terms;
  } const cases[] = {
      {"10+5", {10, 5, 0, 0}},       {"", {0, 0, 0, 0}},         {"abc+5", {0, 5, 0, 0}},
      {"10+5+3+2+9", {10, 5, 3, 2}}, {"150", {0, 0, 0, 0}},      {"12,5+7.5", {12.5, 7.5, 0, 0}},
      {"10++5", {10, 0, 5, 0}},      {"-5+100", {0, 100, 0, 0}}, {" 10 + 5 ", {10, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    // The trace labels any failure with its input text, because every case fails on the same line
    // inside the loop.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(discountTerms(c.text), c.terms);
  }
}

// gtest builds a new fixture for each TEST_F, so every test starts on its own LocalTerminal
// database. It fills TBLCARI and TBLBOLGELERDETAY through exec and searches through terminal.db().
class CustomerTest : public testing::Test {
 protected:
  // A customer with the columns the dialogs and the snapshot read; `group` and `deleted` as
  // SQL literals so NULL can be given.
  void addCustomer(int kartno, const std::string& kodu, const std::string& adi,
                   const std::string& unvani = "", const std::string& group = "2",
                   const std::string& deleted = "0", const std::string& kod3 = "") {
    // Text values go through sqlQuote, but `group` and `deleted` are pasted in raw, which is how a
    // test passes the literal NULL. Every row gets SATISKONTO '10+5', ALISISKONTO '3+2+1',
    // OPSIYONGUN 30, BAKIYE -125.5, RISKLIMITI 1000 and GRUPADI 'TOPTAN', the values the snapshot
    // and group-search tests expect back.
    terminal.exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, FIYATGRUBU, DELETED, "
        "SATISISKONTO, ALISISKONTO, OPSIYONGUN, BAKIYE, RISKLIMITI, KOD3, GRUPADI) VALUES (" +
        std::to_string(kartno) + ", " + sqlQuote(kodu) + ", " + sqlQuote(adi) + ", " +
        sqlQuote(unvani) + ", " + group + ", " + deleted + ", '10+5', '3+2+1', 30, -125.5, " +
        "1000, " + sqlQuote(kod3) + ", 'TOPTAN')");
  }
  // Links card `kartno` to region `region`. A search with bolgeId set is expected to list only
  // cards linked this way.
  void addToRegion(int region, int kartno) {
    terminal.exec("INSERT INTO TBLBOLGELERDETAY (BOLGEID, CARIID) VALUES (" +
                  std::to_string(region) + ", " + std::to_string(kartno) + ")");
  }
  // Keeps only the kartno of each row, in the order searchCustomers returned them, so the expected
  // vectors also check ordering.
  std::vector<std::int64_t> found(const CustomerSearch& search) {
    std::vector<std::int64_t> cards;
    for (const CustomerRow& row : searchCustomers(terminal.db(), search)) {
      cards.push_back(row.kartno);
    }
    return cards;
  }

  test::LocalTerminal terminal;
};

// The third argument of readCustomer picks which discount column fills Iskonto1 to Iskonto4. For
// the same row, with sales terms '10+5' and purchase terms '3+2+1', kind 0 gives 10, 5, 0, 0 and
// kind 1 gives 3, 2, 1, 0.
TEST_F(CustomerTest, SnapshotTakesTheKindsDiscountColumn) {
  addCustomer(7, "C7", "Yılmaz Gıda");
  const auto sale = readCustomer(terminal.db(), 7, 0);
  ASSERT_TRUE(sale.has_value());
  EXPECT_EQ(sale->FirmaAdi, "Yılmaz Gıda");
  EXPECT_EQ(sale->KartNo, 7);
  EXPECT_EQ(sale->OpsiyonGun, 30);
  EXPECT_EQ(sale->FiyatGrubu, 2);
  EXPECT_DOUBLE_EQ(sale->Bakiye, -125.5);
  EXPECT_DOUBLE_EQ(sale->RiskLimiti, 1000);
  EXPECT_EQ((std::array{sale->Iskonto1, sale->Iskonto2, sale->Iskonto3, sale->Iskonto4}),
            (std::array<double, 4>{10, 5, 0, 0}));
  // For kinds 2, 3, 6 and 7 only Iskonto1 is checked. 10 is the first sales term, whereas a read
  // of the purchase column would give 3.
  for (const int kind : {2, 3, 6, 7}) {
    EXPECT_DOUBLE_EQ(readCustomer(terminal.db(), 7, kind)->Iskonto1, 10) << kind;
  }
  const auto purchase = readCustomer(terminal.db(), 7, 1);
  EXPECT_EQ(
      (std::array{purchase->Iskonto1, purchase->Iskonto2, purchase->Iskonto3, purchase->Iskonto4}),
      (std::array<double, 4>{3, 2, 1, 0}));
}

// Card 8 is stored with DELETED 1 and card 99 was never added. Both must come back as an empty
// optional rather than a snapshot.
TEST_F(CustomerTest, SnapshotOfAMissingOrDeletedCustomerIsNone) {
  addCustomer(8, "C8", "Silinen", "", "1", "1");
  EXPECT_FALSE(readCustomer(terminal.db(), 8, 0).has_value());
  EXPECT_FALSE(readCustomer(terminal.db(), 99, 0).has_value());
}

TEST_F(CustomerTest, PriceGroupOutsideOneToFourIsOne) {
  struct Case {
    const char* group;
    int expected;
  } const cases[] = {{"0", 1}, {"NULL", 1}, {"-3", 1}, {"5", 1}, {"1", 1}, {"4", 4}};
  // Pre-incremented from 20, so the six cases use cards 21 to 26 and never reuse a KARTNO within
  // the test.
  int kartno = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    addCustomer(++kartno, "K", "Ad", "", c.group);
    EXPECT_EQ(readCustomer(terminal.db(), kartno, 0)->FiyatGrubu, c.expected);
  }
}

// Region 9 holds cards 1, 3, 4 and 5, and region 8 holds card 2. Card 4 is deleted and card 5 has
// an empty code.
TEST_F(CustomerTest, RegionLimitsTheListAndAllListsTheRegion) {
  addCustomer(1, "A001", "Ahmet");
  addCustomer(2, "A002", "Bora");
  addCustomer(3, "B003", "Cemil");
  addCustomer(4, "A004", "Derya", "", "1", "1");  // deleted
  addCustomer(5, "", "Emre");                     // no code: still part of the whole list
  addToRegion(9, 1);
  addToRegion(9, 3);
  addToRegion(9, 4);
  addToRegion(9, 5);
  addToRegion(8, 2);

  // On the Choice list in region 9, card 4 drops out as deleted and card 2 as belonging to another
  // region, giving 1, 3, 5. With bolgeId 0, card 2 comes back, so 0 sets no region limit.
  CustomerSearch all{CustomerList::Choice, 0, "", true, 9};
  EXPECT_EQ(found(all), (std::vector<std::int64_t>{1, 3, 5}));
  all.bolgeId = 0;
  EXPECT_EQ(found(all), (std::vector<std::int64_t>{1, 2, 3, 5}));
  all.bolgeId = 9;
  all.list = CustomerList::Firms;  // the firm list shows deleted customers too
  EXPECT_EQ(found(all), (std::vector<std::int64_t>{1, 3, 4, 5}));

  // "a00" matches A001, A002 and A004 regardless of letter case. Card 4 is dropped as deleted and
  // card 2 by region 9, leaving only card 1.
  CustomerSearch typed{CustomerList::Choice, 0, "a00", false, 9};
  EXPECT_EQ(found(typed), (std::vector<std::int64_t>{1}));
  typed.bolgeId = 0;
  EXPECT_EQ(found(typed), (std::vector<std::int64_t>{1, 2}));
}

// A value shorter than three characters after trimming throws ShortSearchValue. "  ab  " is
// refused although it is six characters long. "çğ" is four UTF-8 bytes but two characters, and it
// is refused too.
TEST_F(CustomerTest, ShortValuesAreRefusedUnlessTheWholeListIsAsked) {
  addCustomer(1, "ABC1", "Ahmet");
  for (const char* value : {"", "ab", "  ab  ", "çğ"}) {
    SCOPED_TRACE(value);
    try {
      searchCustomers(terminal.db(), {CustomerList::Choice, 0, value, false, 0});
      // Reaching this line means no exception was thrown, which fails the case.
      ADD_FAILURE() << "searched";
    } catch (const ShortSearchValue& e) {
      EXPECT_STREQ(e.what(), "Aranan Değer En Az 3 Karekter Olmalı\r\nKontrol Edip Tekrar Deneyin");
    }
  }
  EXPECT_EQ(found({CustomerList::Choice, 0, "abc", false, 0}), (std::vector<std::int64_t>{1}));
  // With the whole list asked, the two-letter value is not refused and card 1 is listed.
  EXPECT_EQ(found({CustomerList::Firms, 0, "ab", true, 0}), (std::vector<std::int64_t>{1}));
}

// Card 2 repeats card 1's text without the quote and Turkish letters, so a match on card 2 would
// show that quotes or letters were folded. Card 3 keeps a quote-and-OR string in FIRMAUNVANI,
// which must match only as literal text.
TEST_F(CustomerTest, QuotesAndTurkishLettersAreSearchedAsTyped) {
  addCustomer(1, "K1", "O'Neil Şekerci", "", "1", "0", "İĞNE");
  addCustomer(2, "K2", "Oneil Sekerci", "", "1", "0", "IGNE");
  addCustomer(3, "K3", "Çağrı Ltd", "x' OR '1'='1");
  EXPECT_EQ(found({CustomerList::Choice, 1, "O'Neil", false, 0}), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(found({CustomerList::Choice, 1, "Şeker", false, 0}), (std::vector<std::int64_t>{1}));
  // Field 6 reaches KOD3 here: "İĞN" finds card 1 ("İĞNE") but not card 2's plain "IGNE".
  EXPECT_EQ(found({CustomerList::Choice, 6, "İĞN", false, 0}), (std::vector<std::int64_t>{1}));
  // The quote-and-OR text searched on field 2 matches card 3 only. Spliced into the SQL, the OR
  // would have listed all three cards.
  EXPECT_EQ(found({CustomerList::Choice, 2, "' OR '1'='1", false, 0}),
            (std::vector<std::int64_t>{3}));
  // The row's firmaAdi and firmaUnvani come back exactly as stored, quotes included.
  const auto rows = searchCustomers(terminal.db(), {CustomerList::Choice, 1, "Çağ", false, 0});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].firmaAdi, "Çağrı Ltd");
  EXPECT_EQ(rows[0].firmaUnvani, "x' OR '1'='1");
}

// For fields 0, 1 and 2 the drop-down shows the searched column itself. Fields 3 and 6 show
// FIRMAADI, and the out-of-range -1 and 42 show FIRMAKODU. firmaKodu is filled whatever the field.
TEST_F(CustomerTest, DropDownShowsTheSearchedColumnForTheFirstThreeFields) {
  addCustomer(1, "KOD-1", "Ahmet", "Ahmet Ticaret A.Ş.", "1", "0", "OZEL");
  struct Case {
    int field;
    const char* shown;
  } const cases[] = {{0, "KOD-1"}, {1, "Ahmet"}, {2, "Ahmet Ticaret A.Ş."},
                     {3, "Ahmet"}, {6, "Ahmet"}, {-1, "KOD-1"},
                     {42, "KOD-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // An empty value with the whole-list flag lists every live customer, so exactly card 1 comes
    // back for each field.
    const auto rows = searchCustomers(terminal.db(), {CustomerList::Choice, c.field, "", true, 0});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].shown, c.shown);
    EXPECT_EQ(rows[0].firmaKodu, "KOD-1");
  }
}

// The index in customerSearchFields is the field number the searches take.
// customerSearchStartField keeps 2 but maps 9 and -1, both outside 0 to 8, to 0.
TEST(CustomerSearchFields, CaptionsAndColumnsInComboOrder) {
  const auto fields = customerSearchFields();
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[0].caption, "Firma Kodu");
  EXPECT_EQ(fields[1].caption, "Firma Adı");
  EXPECT_EQ(fields[2].caption, "Firma Ünvanı");
  EXPECT_EQ(fields[3].column, "GRUPADI");
  EXPECT_EQ(fields[4].caption, "Özel Kod 1");
  EXPECT_EQ(fields[8].column, "KOD5");
  EXPECT_EQ(customerSearchStartField(2), 2);
  EXPECT_EQ(customerSearchStartField(9), 0);
  EXPECT_EQ(customerSearchStartField(-1), 0);
}

// Field 3 is GRUPADI and both rows carry 'TOPTAN', so "topt" matches both. They come back ordered
// by FIRMAADI, card 2 before card 1, not by KARTNO.
TEST_F(CustomerTest, SearchOnTheGroupColumnListsByName) {
  addCustomer(1, "K1", "Zeki");
  addCustomer(2, "K2", "Ali");
  EXPECT_EQ(found({CustomerList::Choice, 3, "topt", false, 0}), (std::vector<std::int64_t>{2, 1}));
}

}  // namespace
}  // namespace zt::mobile::ops
