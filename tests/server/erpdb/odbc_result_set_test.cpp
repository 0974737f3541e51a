/*
 * Checks the in-memory ODBC result set and the UTF-16 helpers it relies on. A result is built from
 * column descriptions and rows of variant values, walked with next(), and each typed reader
 * converts the stored cell to the kind asked for. Column names are found without regard to case,
 * and reading before the first row, after the last, or by an unknown name throws ErpError. NULL
 * cells read as empty text or zero. Dates read as day.month.year, with the time added when it is
 * not midnight.
 */
#include "server/erpdb/odbc_result_set.h"

#include <gtest/gtest.h>

#include "server/erpdb/odbc_handle.h"

namespace zt::erp {
namespace {

TEST(OdbcWideText, TurkishLettersAndSurrogatePairsRoundTrip) {
  const std::string text = "ĞÜŞİÖÇ ğüşıöç € 😀 'x'";
  // toSqlWide ends the vector with a NUL, so the text's UTF-16 code units are wide.size() - 1; the
  // emoji takes two of them as a surrogate pair.
  const std::vector<SQLWCHAR> wide = toSqlWide(text);
  ASSERT_FALSE(wide.empty());
  EXPECT_EQ(wide.back(), 0);
  EXPECT_EQ(wide[0], 0x011E);  // Ğ
  // Given the length without the terminator, the conversion must give back the exact UTF-8 bytes,
  // surrogate pair included.
  EXPECT_EQ(fromSqlWide(wide.data(), wide.size() - 1), text);
  // Reading stops at a NUL inside the given length.
  EXPECT_EQ(fromSqlWide(wide.data(), wide.size()), text);
}

class OdbcResultSetTest : public testing::Test {
 protected:
  // Two rows. The first has a value in every column. The second holds NULLs (std::monostate) in
  // the first three columns and a midnight timestamp, to show how empty cells and date-only values
  // read.
  OdbcResultSetTest()
      : result_({{"KartNo", FieldType::Integer, 0},
                 {"ADI", FieldType::WideString, 40},
                 {"FIYAT", FieldType::Float, 0},
                 {"TARIH", FieldType::DateTime, 0},
                 {"MIKTAR", FieldType::String, 10}},
                {{std::int64_t{42}, std::string("Çay"), 2.5,
                  wire::CivilDateTime{2026, 3, 7, 14, 5, 9, 0}, std::string("12")},
                 {std::monostate{}, std::monostate{}, std::monostate{},
                  wire::CivilDateTime{2026, 3, 7, 0, 0, 0, 0}, std::string("1.5")}}) {}

  OdbcResultSet result_;
};

TEST_F(OdbcResultSetTest, ValuesConvertBetweenKinds) {
  EXPECT_EQ(result_.rowCount(), 2u);
  EXPECT_THROW(result_.text("ADI"), ErpError);  // before the first row
  ASSERT_TRUE(result_.next());
  // The column is declared as KartNo, yet both kartno and KARTNO find it.
  EXPECT_EQ(result_.integer("kartno"), 42);
  EXPECT_EQ(result_.text("KARTNO"), "42");
  EXPECT_EQ(result_.firstText(), "42");
  EXPECT_EQ(result_.text("adi"), "Çay");
  EXPECT_EQ(result_.text("FIYAT"), "2.5");
  // The Float 2.5 read as an integer gives 2, so the fraction is not kept.
  EXPECT_EQ(result_.integer("FIYAT"), 2);
  EXPECT_EQ(result_.text("TARIH"), "07.03.2026 14:05:09");
  EXPECT_DOUBLE_EQ(result_.dateTime("TARIH"),
                   wire::toWireDate(wire::CivilDateTime{2026, 3, 7, 14, 5, 9, 0}));
  EXPECT_EQ(result_.integer("MIKTAR"), 12);
  EXPECT_THROW(result_.text("YOK"), ErpError);

  ASSERT_TRUE(result_.next());
  EXPECT_TRUE(result_.firstIsNull());
  EXPECT_TRUE(result_.isNull("ADI"));
  EXPECT_EQ(result_.text("ADI"), "");
  EXPECT_EQ(result_.integer("KARTNO"), 0);
  EXPECT_EQ(result_.number("FIYAT"), 0);
  EXPECT_EQ(result_.text("TARIH"), "07.03.2026");
  EXPECT_DOUBLE_EQ(result_.number("MIKTAR"), 1.5);
  // Once past the last row, next() keeps returning false and every read throws.
  EXPECT_FALSE(result_.next());
  EXPECT_FALSE(result_.next());
  EXPECT_THROW(result_.text("ADI"), ErpError);
}

TEST(OdbcResultSet, EmptyResultHasNoRows) {
  // A default-constructed result has no columns, so firstText has nothing to read and throws.
  OdbcResultSet empty;
  EXPECT_TRUE(empty.columns().empty());
  EXPECT_EQ(empty.rowCount(), 0u);
  EXPECT_FALSE(empty.next());
  EXPECT_THROW(empty.firstText(), ErpError);
}

}  // namespace
}  // namespace zt::erp
