// Reading a result by column position gives what reading it by name gives, for the results that
// keep rows by position (the embedded engine) and for those read through the names (ODBC).
#include <gtest/gtest.h>

#include <string>

#include "embedded_stock_fixture.h"
#include "server/erpdb/odbc_result_set.h"

namespace zt::test {
namespace {

using erp::ResultSet;

// Every column of every row read both ways, as "name=value" texts; a mismatch is reported.
void expectPositionsReadAsNames(ResultSet& result) {
  std::string text;
  while (result.next()) {
    for (const erp::ColumnInfo& column : result.columns()) {
      SCOPED_TRACE(column.name);
      const auto at = result.position(column.name);
      ASSERT_TRUE(at);
      result.textAt(*at, text);
      EXPECT_EQ(text, result.text(column.name));
      EXPECT_EQ(result.integerAt(*at), result.integer(column.name));
      EXPECT_EQ(result.numberAt(*at), result.number(column.name));
      if (column.type == erp::FieldType::DateTime) {
        EXPECT_EQ(result.dateTimeAt(*at), result.dateTime(column.name));
      }
    }
  }
}

TEST_F(EmbeddedStockTest, PositionsReadWhatNamesRead) {
  auto result = conn.open(
      "Select KARTNO, KOD, CINSI, FIYAT, TARIH, 0 As KOD, 1.5 As ORAN From TBLSTOK Order By "
      "KARTNO");
  // The first of two columns of one name is the one both ways find, without regard to case.
  EXPECT_EQ(result->position("kod"), 1u);
  EXPECT_EQ(result->position("oran"), 6u);
  EXPECT_EQ(result->position("YOK"), std::nullopt);
  expectPositionsReadAsNames(*result);
}

TEST(ResultSetPositions, ReadThroughTheNamesWhereTheResultKnowsOnlyThem) {
  erp::OdbcResultSet result(
      {{"KartNo", erp::FieldType::Integer, 0},
       {"ADI", erp::FieldType::WideString, 40},
       {"adi", erp::FieldType::WideString, 40},
       {"TARIH", erp::FieldType::DateTime, 0}},
      {{std::int64_t{42}, std::string("Çay"), std::string("ikinci"),
        wire::CivilDateTime{2026, 3, 7, 14, 5, 9, 0}},
       {std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}}});
  EXPECT_EQ(result.position("KARTNO"), 0u);
  EXPECT_EQ(result.position("Adi"), 1u);
  EXPECT_EQ(result.position("YOK"), std::nullopt);
  expectPositionsReadAsNames(result);
  std::string text;
  EXPECT_THROW(result.textAt(9, text), erp::ErpError);
}

}  // namespace
}  // namespace zt::test
