#include "server/core/store_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "server/core/settings_store.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

// SOCI types store columns by their declared type: expressions come as text, INT as int,
// DECIMAL as double, integer as long long. The accessors must read each the same way.
class StoreRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.ConnectToDB(dir_.path() / "ZENTARO.DB");
    store_.session() << "INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, FIYAT, FLDVALUE) "
                        "VALUES (7, 2.75, '12')";
    // A rowset without bound values: the form of SOCI that links in the sanitizer build.
    rows_.emplace(store_.session().prepare
                  << "SELECT ID, PROTOKOLID, FIYAT, FLDVALUE, ISKONTO1, Count(*) AS SAYAC, "
                     "'3.5' AS HALF, 'abc' AS WORD FROM TBLPROTOKOLSTOK");
    row_ = &*rows_->begin();
  }

  test::TempDir dir_;
  TsqliteDM store_;
  std::optional<soci::rowset<soci::row>> rows_;
  const soci::row* row_ = nullptr;
};

TEST_F(StoreRowTest, EveryDeclaredTypeReadsAsNumberAndText) {
  struct Case {
    const char* column;
    std::int64_t integer;
    double number;
    const char* text;
  };
  const Case cases[] = {
      {"ID", 1, 1, "1"},           // integer PRIMARY KEY
      {"PROTOKOLID", 7, 7, "7"},   // Int
      {"FIYAT", 2, 2.75, "2.75"},  // DECIMAL: the fraction is cut off for integers
      {"FLDVALUE", 12, 12, "12"},  // nVarChar
      {"ISKONTO1", 0, 0, ""},      // NULL
      {"SAYAC", 1, 1, "1"},        // expression
      {"half", 3, 3.5, "3.5"},     // names compare case-insensitively
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowInteger(*row_, c.column), c.integer) << c.column;
    EXPECT_DOUBLE_EQ(rowNumber(*row_, c.column), c.number) << c.column;
    EXPECT_EQ(rowText(*row_, c.column), c.text) << c.column;
  }
  EXPECT_TRUE(rowIsNull(*row_, "ISKONTO1"));
  EXPECT_FALSE(rowIsNull(*row_, "FIYAT"));
}

TEST_F(StoreRowTest, MissingColumnAndNonNumericTextThrowNamingTheColumn) {
  const auto message = [](auto read) {
    try {
      read();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([&] { rowInteger(*row_, "NOPE"); }).find("NOPE"), std::string::npos);
  EXPECT_NE(message([&] { rowInteger(*row_, "WORD"); }).find("WORD"), std::string::npos);
  EXPECT_NE(message([&] { rowNumber(*row_, "WORD"); }).find("WORD"), std::string::npos);
  EXPECT_EQ(rowText(*row_, "WORD"), "abc");
}

}  // namespace
}  // namespace zt::core
