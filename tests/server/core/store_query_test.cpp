/*
 * Tests StoreQuery, the statement object that TsqliteDM::query returns. The tests cover binding by
 * name or position, stepping with next, and reading a column as integer, number, text or null.
 * They also cover reset for rerunning and the error messages for misuse. Each test runs against an
 * empty, newly created store in its own folder.
 */
#include "server/core/store_query.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "server/core/settings_store.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

class StoreQueryTest : public ::testing::Test {
 protected:
  // Connecting in SetUp creates the store file, so TBLPROTOKOLSTOK exists before every test.
  void SetUp() override { store_.ConnectToDB(dir_.path() / "ZENTARO.DB"); }

  // Returns the runtime_error message, or "no error", so a missing throw fails the find check.
  // Other exception types are not caught.
  static std::string errorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "no error";
  }

  test::TempDir dir_;
  TsqliteDM store_;
};

TEST_F(StoreQueryTest, BoundValuesRoundTripAndColumnsConvertLikeSqlite) {
  // Named (:ID) and numbered (?4) placeholders are mixed in one statement, covering the int64,
  // string_view, double and null bindings.
  store_
      .query(
          "INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, FLDVALUE, FIYAT, ISKONTO1, ISKONTO2) "
          "VALUES (:ID, :VALUE, :PRICE, ?4, ?5)")
      .bind(":ID", std::int64_t{7})
      .bind(":VALUE", std::string_view("12'5"))
      .bind(":PRICE", 2.75)
      .bind(4, std::string_view("3.5"))
      .bindNull(5)
      .execute();
  // The first row in an empty table gets id 1.
  EXPECT_EQ(store_.lastInsertId(), 1);

  StoreQuery row = store_.query(
      "SELECT protokolid, FLDVALUE, FIYAT, ISKONTO1, ISKONTO2, Count(*) AS SAYAC FROM "
      "TBLPROTOKOLSTOK");
  ASSERT_TRUE(row.next());
  struct Case {
    const char* column;
    std::int64_t integer;
    double number;
    const char* text;
    bool null;
  };
  // Integer reads keep only the leading digits of text and cut off a fraction, so "12'5" gives 12
  // and 2.75 gives 2. A NULL reads as 0, 0.0 and "".
  const Case cases[] = {
      {"PROTOKOLID", 7, 7, "7", false},  // names compare case-insensitively
      {"FLDVALUE", 12, 12, "12'5", false}, {"FIYAT", 2, 2.75, "2.75", false},
      {"ISKONTO1", 3, 3.5, "3.5", false},  // DECIMAL affinity turned the text into a number
      {"ISKONTO2", 0, 0, "", true},        {"SAYAC", 1, 1, "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(row.integer(c.column), c.integer) << c.column;
    EXPECT_DOUBLE_EQ(row.number(c.column), c.number) << c.column;
    EXPECT_EQ(row.text(c.column), c.text) << c.column;
    EXPECT_EQ(row.isNull(c.column), c.null) << c.column;
  }
  // An aggregate yields one row, so a second next returns false.
  EXPECT_FALSE(row.next());
}

TEST_F(StoreQueryTest, ResetRunsTheStatementAgainWithNewValues) {
  StoreQuery lookup = store_.query("SELECT ?1 * 2 AS TWICE");
  for (int value : {3, 8}) {
    // Reset comes before each bind, so the first pass runs on a fresh statement: 3 gives 6 and 8
    // gives 16.
    lookup.reset();
    lookup.bind(1, value);
    ASSERT_TRUE(lookup.next());
    EXPECT_EQ(lookup.integer("TWICE"), value * 2);
  }
}

TEST_F(StoreQueryTest, MisuseFailsWithAMessageNamingTheCause) {
  StoreQuery row = store_.query("SELECT 1 AS ONE");
  // Reading before next fails, and each later message names the column, parameter, SQL text or
  // table involved.
  EXPECT_NE(errorOf([&] { row.integer("ONE"); }).find("no current row"), std::string::npos);
  ASSERT_TRUE(row.next());
  EXPECT_NE(errorOf([&] { row.text("TWO"); }).find("TWO"), std::string::npos);
  EXPECT_NE(errorOf([&] { row.bind(":NOPE", 1); }).find(":NOPE"), std::string::npos);
  EXPECT_NE(errorOf([&] { store_.query("SELEC 1"); }).find("SELEC 1"), std::string::npos);
  EXPECT_NE(errorOf([&] { store_.execute("INSERT INTO NOTABLE VALUES (1)"); }).find("NOTABLE"),
            std::string::npos);
}

TEST_F(StoreQueryTest, ClosedStoreRefusesQueries) {
  store_.close();
  EXPECT_FALSE(store_.connected());
  // After close, both raw queries and named operations fail with "not open".
  EXPECT_NE(errorOf([&] { store_.query("SELECT 1"); }).find("not open"), std::string::npos);
  EXPECT_NE(errorOf([&] { store_.DizaynCount(); }).find("not open"), std::string::npos);
}

}  // namespace
}  // namespace zt::core
