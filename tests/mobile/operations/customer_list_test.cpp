// "Müşteri Listesi" and "Müşteri Bilgileri" on a real terminal database: the name and order
// columns of CARILISTELEME, the region, every search field, "Tümü", and values that carry
// quotes or wildcards.
#include "mobile/operations/customer_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/sql_text.h"
#include "local_terminal.h"
#include "mobile/core/login.h"

namespace zt::mobile::ops::test {
namespace {

// Checks listCustomers and readCustomerDetail against a terminal whose TBLCARI holds three live
// customers, whose codes, names and titles each sort them differently, and one deleted customer.
// Card describes one TBLCARI row, the fixture inserts four through sqlQuote, and kartnos reduces a
// listing to its KARTNOs in listed order. The rights field CARILISTELEME picks the sort and the
// shown name, BOLGEID limits the list to a region, and each CustomerListFilter is given as field
// index, search value and the Tümü flag.
struct Card {
  int kartno;
  std::string kodu, adi, unvani, grup;
  std::array<std::string, 5> kod;
  int deleted = 0;
};

class CustomerListTest : public testing::Test {
 protected:
  // Sorted by code, the live customers run 3, 1, 2; by name, 2, 3, 1; by title, 1, 3, 2; so each
  // order tells which column was used.
  void SetUp() override {
    // Codes, names and titles each sort the three customers differently.
    add({1,
         "B-002",
         "Cemil Bakkal",
         "Anadolu Gıda Ltd",
         "TOPTAN",
         {"K1a", "K2a", "K3a", "K4a", "K5a"}});
    add({2,
         "C-003",
         "Ali'nin Yeri",
         "Cemil Ticaret",
         "PERAKENDE",
         {"K1b", "K2b", "K3b", "K4b", "K5b"}});
    add({3, "A-001", "Bora Market", "Bora Ltd", "TOPTAN", {"K1c", "K2c", "K3c", "K4c", "K5c"}});
    // Customer 4 has the lowest code, A-000, so it would lead any code-ordered list if deleted
    // rows were not left out.
    add({4, "A-000", "Silinmiş Firma", "Silinmiş Ltd", "TOPTAN", {"", "", "", "", ""}, 1});
  }

  void add(const Card& c) {
    // Every text goes through sqlQuote, so the apostrophe in Ali'nin Yeri is stored as part of the
    // name.
    terminal.exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, GRUPADI, KOD1, KOD2, "
        "KOD3, KOD4, KOD5, DELETED) VALUES (" +
        std::to_string(c.kartno) + ", " + sqlQuote(c.kodu) + ", " + sqlQuote(c.adi) + ", " +
        sqlQuote(c.unvani) + ", " + sqlQuote(c.grup) + ", " + sqlQuote(c.kod[0]) + ", " +
        sqlQuote(c.kod[1]) + ", " + sqlQuote(c.kod[2]) + ", " + sqlQuote(c.kod[3]) + ", " +
        sqlQuote(c.kod[4]) + ", " + std::to_string(c.deleted) + ")");
  }

  std::vector<std::int64_t> kartnos(const CustomerListFilter& filter) {
    std::vector<std::int64_t> out;
    for (const CustomerListRow& row : listCustomers(terminal.db(), filter, rights)) {
      out.push_back(row.kartno);
    }
    return out;
  }

  LocalTerminal terminal;
  TUserRights rights{};
};

using Kartnos = std::vector<std::int64_t>;

TEST_F(CustomerListTest, CarilistelemePicksTheNameShownAndTheOrder) {
  struct Case {
    int carilisteleme;
    Kartnos order;
    std::vector<std::string> names;
  };
  // 0 sorts by code but shows FIRMAADI, 2 sorts by title and shows it, and any other value, such
  // as 7, behaves like 1.
  const Case cases[] = {
      {0, {3, 1, 2}, {"Bora Market", "Cemil Bakkal", "Ali'nin Yeri"}},  // by FIRMAKODU
      {1, {2, 3, 1}, {"Ali'nin Yeri", "Bora Market", "Cemil Bakkal"}},  // by FIRMAADI
      {2, {1, 3, 2}, {"Anadolu Gıda Ltd", "Bora Ltd", "Cemil Ticaret"}},
      {7, {2, 3, 1}, {"Ali'nin Yeri", "Bora Market", "Cemil Bakkal"}},  // unknown: FIRMAADI
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carilisteleme);
    rights.CARILISTELEME = c.carilisteleme;
    const std::vector<CustomerListRow> rows = listCustomers(terminal.db(), {}, rights);
    ASSERT_EQ(rows.size(), 3u);  // the deleted customer is never listed
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kartno, c.order[i]);
      EXPECT_EQ(rows[i].name, c.names[i]);
    }
  }
  rights.CARILISTELEME = 0;
  // firmaKodu is returned whichever name is shown.
  EXPECT_EQ(listCustomers(terminal.db(), {}, rights).front().firmaKodu, "A-001");
}

TEST_F(CustomerListTest, EachFieldSearchesItsOwnColumn) {
  struct Case {
    int field;
    std::string value;
    Kartnos found;
  };
  // Fields 0 to 3 search code, name, title and group, 4 to 8 search KOD1 to KOD5, and any other
  // index searches the code; a part of the text matches with letter case ignored, and results keep
  // list order, so ltd gives 3 then 1.
  const Case cases[] = {
      {0, "a-00", {3}},   {1, "bakkal", {1}}, {2, "ltd", {3, 1}}, {3, "toptan", {3, 1}},
      {4, "K1b", {2}},    {5, "K2c", {3}},    {6, "K3a", {1}},    {7, "K4b", {2}},
      {8, "K5c", {3}},    {42, "C-003", {2}},  // a field the combo does not have searches the code
      {-1, "B-002", {1}},
  };
  rights.CARILISTELEME = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(kartnos({c.field, c.value, false}), c.found);
  }
}

TEST_F(CustomerListTest, TumuAndAnEmptyValueListEveryone) {
  rights.CARILISTELEME = 0;
  EXPECT_EQ(kartnos({1, "bakkal", true}), (Kartnos{3, 1, 2}));  // "Tümü" ignores the value
  // A value of only spaces trims to empty and lists everyone.
  EXPECT_EQ(kartnos({1, "   ", false}), (Kartnos{3, 1, 2}));
  EXPECT_EQ(kartnos({1, "  bakkal ", false}), (Kartnos{1}));  // the value is trimmed
}

TEST_F(CustomerListTest, QuotesAreTextAndWildcardsStayWildcards) {
  rights.CARILISTELEME = 0;
  EXPECT_EQ(kartnos({1, "Ali'nin", false}), (Kartnos{2}));
  // These texts are searched for as values: they find no name and leave all four rows in place.
  EXPECT_TRUE(kartnos({1, "x' OR '1'='1", false}).empty());
  EXPECT_TRUE(kartnos({1, "'; DROP TABLE TBLCARI; --", false}).empty());
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLCARI"), 4);
  // _ matches one character and % any run, so B_ra finds Bora Market and C%l finds Cemil Bakkal.
  EXPECT_EQ(kartnos({1, "B_ra", false}), (Kartnos{3}));
  EXPECT_EQ(kartnos({1, "C%l", false}), (Kartnos{1}));
}

TEST_F(CustomerListTest, TheRegionLimitsTheList) {
  // Region 5 holds customers 2 and 3; region 6 holds customer 1.
  terminal.exec("INSERT INTO TBLBOLGELERDETAY (BOLGEID, CARIID) VALUES (5, 2), (5, 3), (6, 1)");
  rights.CARILISTELEME = 0;
  // With a region set, only its customers are listed, still in code order; BOLGEID 0 lifts the
  // limit.
  rights.BOLGEID = 5;
  EXPECT_EQ(kartnos({}), (Kartnos{3, 2}));
  EXPECT_EQ(kartnos({1, "bora", false}), (Kartnos{3}));
  EXPECT_TRUE(kartnos({1, "bakkal", false}).empty());  // customer 1 is in region 6
  rights.BOLGEID = 0;
  EXPECT_EQ(kartnos({}), (Kartnos{3, 1, 2}));
}

TEST_F(CustomerListTest, TheDetailHasTheSevenValues) {
  // The detail shows TELEFON1 only, and the CRLF in the address is kept as stored.
  terminal.exec(
      "UPDATE TBLCARI SET ADRES = 'Atatürk Cad. No: 5\r\nKadıköy', TELEFON1 = '0216 555 00 11', "
      "TELEFON2 = '0532', VERGIDAIRESI = 'Kadıköy', VERGINO = '1234567890' WHERE KARTNO = 2");
  const std::optional<CustomerDetail> detail = readCustomerDetail(terminal.db(), 2);
  ASSERT_TRUE(detail.has_value());
  EXPECT_EQ(detail->firmaKodu, "C-003");
  EXPECT_EQ(detail->firmaAdi, "Ali'nin Yeri");
  EXPECT_EQ(detail->firmaUnvani, "Cemil Ticaret");
  EXPECT_EQ(detail->adres, "Atatürk Cad. No: 5\r\nKadıköy");
  EXPECT_EQ(detail->telefon, "0216 555 00 11");
  EXPECT_EQ(detail->vergiDairesi, "Kadıköy");
  EXPECT_EQ(detail->vergiNo, "1234567890");

  // The detail still reads a deleted customer, while an unknown KARTNO gives no value.
  EXPECT_EQ(readCustomerDetail(terminal.db(), 4)->firmaAdi, "Silinmiş Firma");
  EXPECT_FALSE(readCustomerDetail(terminal.db(), 99).has_value());
}

}  // namespace
}  // namespace zt::mobile::ops::test
