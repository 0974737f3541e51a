/*
 * Tests the SQL texts the adapter builds for terminal screens by running them on the adapter's own
 * connection. It covers the customer picker from SelectCariSQL under different settings and
 * exclusion lists, ReadCariSQL for listed customers, and the lists with their column names.
 * ZentaroQueryTest seeds four customers in SetUp, and its cards helper reduces a result to its
 * KARTNO texts.
 */
#include <string>
#include <vector>

#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

class ZentaroQueryTest : public ZentaroAdapterTest {
 protected:
  void SetUp() override {
    ZentaroAdapterTest::SetUp();
    // Customer 3 has a NULL group and customer 4 is deleted. Customer 1's balance of 10.456 shows
    // the rounding.
    exec(
        "Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, GRUPADI, DELETED, BAKIYE) Values (1, "
        "N'C1', N'Zeki', N'MARKET', 0, 10.456), (2, N'C2', N'Ahmet', N'BAKKAL', 0, 0), (3, "
        "N'C3', N'Deniz', NULL, 0, 0), (4, N'C4', N'Silik', N'MARKET', 1, 0)");
  }

  // KARTNO of every row of `sql`, in order.
  std::vector<std::string> cards(const std::string& sql) {
    std::vector<std::string> keys;
    auto set = adapter().conn().open(sql);
    while (set->next()) keys.push_back(set->text("KARTNO"));
    return keys;
  }
};

struct PickerCase {
  const char* name;
  const char* settings;
  const char* eid;
  std::vector<std::string> cards;  // ordered by name; -1 is "PEŞİN"
};

class ZentaroCustomerPickerTest : public ZentaroQueryTest,
                                  public ::testing::WithParamInterface<PickerCase> {};

TEST_P(ZentaroCustomerPickerTest, AlwaysOffersTheWalkInCustomer) {
  writeSettings(GetParam().settings);
  const std::string sql = adapter().SelectCariSQL(GetParam().eid);
  EXPECT_EQ(cards(sql), GetParam().cards);
  auto set = adapter().conn().open(sql);
  bool walkIn = false;
  while (set->next()) {
    walkIn = walkIn || (set->text("FIRMAADI") == "PEŞİN" && set->text("FIRMAKODU") == "PEŞİN" &&
                        set->integer("ISSEL") == 0);
  }
  EXPECT_TRUE(walkIn);
}

// Names sort as Ahmet 2, Deniz 3, PEŞİN -1, Zeki 1. The junk list still excludes 2 and leaves the
// rest, an unset filter keeps only customer 3 with no group, and the walk-in row stays when the
// filter leaves no customer.
INSTANTIATE_TEST_SUITE_P(
    ZentaroFilters, ZentaroCustomerPickerTest,
    ::testing::Values(
        PickerCase{"AllCustomers", "TUMCARILER=1\n", "", {"2", "3", "-1", "1"}},
        PickerCase{"AllButExcluded", "TUMCARILER=1\n", "1, 2", {"3", "-1"}},
        PickerCase{"ExcludeListWithJunk",
                   "TUMCARILER=1\n",
                   "2,x);Delete From TBLCARI;--",
                   {"3", "-1", "1"}},
        PickerCase{"GroupFilter", "[CARIFILTRE]\nOP=4\nFIELD=3\nVALUE=MARKET\n", "", {"-1", "1"}},
        PickerCase{
            "GroupFilterAllExcluded", "[CARIFILTRE]\nOP=4\nFIELD=3\nVALUE=MARKET\n", "1", {"-1"}},
        PickerCase{"NoGroupMeansEmptyGroup", "", "", {"3", "-1"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ZentaroQueryTest, PickerRoundsTheBalance) {
  writeSettings("TUMCARILER=1\n");
  // Excluding 2 and 3 leaves the walk-in row with balance 0 and customer 1, whose 10.456 comes
  // back as 10.46.
  auto set = adapter().conn().open(adapter().SelectCariSQL("2,3"));
  std::vector<double> balances;
  while (set->next()) balances.push_back(set->number("BAKIYE"));
  EXPECT_EQ(balances, (std::vector<double>{0, 10.46}));
}

TEST_F(ZentaroQueryTest, ReadCariSelectsTheListedLiveCustomers) {
  // Spaces around listed numbers are accepted and deleted customer 4 is dropped. An empty list
  // returns every live customer, but a list holding no number returns none.
  EXPECT_EQ(cards(adapter().ReadCariSQL("4, 3,1")), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(cards(adapter().ReadCariSQL("")), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(cards(adapter().ReadCariSQL("x")).empty());
}

TEST_F(ZentaroQueryTest, ListsForTheScreensHaveTheirColumns) {
  exec("Insert Into TBLPERSONEL (KARTNO, AD, SOYAD, DELETED) Values (1, N'Ayşe', N'Kaya', 0)");
  exec("Insert Into TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) Values (2, N'M', N'Merkez', 0)");
  exec("Insert Into TBLKASALAR (ID, KASAADI, ACIKLAMA, DELETED) Values (3, N'K1', N'Şube', 0)");
  exec(
      "Insert Into TBLSTOKLAR (KARTNO, ANABIRIM, STOKKODU, CINSI, GIREN, CIKAN, DELETED) Values "
      "(5, 50, N'S5', N'Un', 10, 4, 0)");
  exec("Insert Into TBLSTOKDEVIR (DEPOID, STOKID, MIKTAR) Values (2, 5, 8)");
  auto& zentaro = adapter();
  auto columns = [&](const std::string& sql) {
    std::vector<std::string> row;
    auto set = zentaro.conn().open(sql);
    EXPECT_TRUE(set->next()) << sql;
    for (const auto& column : set->columns())
      row.push_back(column.name + "=" + set->text(column.name));
    return row;
  };
  EXPECT_EQ(columns(zentaro.SelectPersonelSQL()),
            (std::vector<std::string>{"KARTNO=1", "ADSOYAD=Ayşe Kaya"}));
  EXPECT_EQ(columns(zentaro.SelectDepoSQL()),
            (std::vector<std::string>{"IND=2", "DEPOADI=Merkez", "DEPOKODU=M"}));
  EXPECT_EQ(columns(zentaro.SelectKasaSQL()),
            (std::vector<std::string>{"IND=3", "SUBEADI=Şube", "KASAADI=K1", "ACIKLAMA=Şube"}));
  // With -1, DEPO is GIREN minus CIKAN, 10 minus 4 giving 6; with depot 2, it is that depot's
  // TBLSTOKDEVIR quantity 8.
  EXPECT_EQ(
      columns(zentaro.SelectStokSQL(-1)),
      (std::vector<std::string>{"KARTNO=5", "ANABIRIM=50", "STOKKODU=S5", "CINSI=Un", "DEPO=6"}));
  EXPECT_EQ(columns(zentaro.SelectStokSQL(2)).back(), "DEPO=8");
  // This list has no SQL and comes back as an empty string.
  EXPECT_EQ(zentaro.CreateAracYuklemeListSQL(), "");
}

}  // namespace
}  // namespace zt::test
