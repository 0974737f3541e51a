// The code lists shared by the protocol screen, the download filters and the terminal's pricing.
#include "common/protocol_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

// Codes 0 to 9 map to LIKE patterns, equality, NULL tests and comparisons, and the value always
// sits in single quotes with each inner quote doubled. Codes 6 and 7 ignore the value, and an
// empty value with code 0 gives LIKE '%'. comparisonOperatorPart gives the text without the
// column, which for code 3 moves NOT next to LIKE.
TEST(ProtocolCodes, ConditionTextOfEachComparisonCode) {
  struct Case {
    std::int64_t code;
    const char* value;
    const char* condition;
    const char* operatorPart;
  } const cases[] = {
      {0, "AB", "FIRMAADI LIKE 'AB%'", " LIKE 'AB%'"},
      {1, "AB", "FIRMAADI LIKE '%AB'", " LIKE '%AB'"},
      {2, "AB", "FIRMAADI LIKE '%AB%'", " LIKE '%AB%'"},
      {3, "AB", " NOT FIRMAADI LIKE '%AB%'", " NOT LIKE '%AB%'"},
      {4, "AB", "FIRMAADI = 'AB'", " = 'AB'"},
      {5, "AB", "FIRMAADI <> 'AB'", " <> 'AB'"},
      {6, "AB", "FIRMAADI IS NULL", " IS NULL"},
      {7, "AB", "FIRMAADI IS NOT NULL", " IS NOT NULL"},
      {8, "100", "FIRMAADI > '100'", " > '100'"},
      {9, "100", "FIRMAADI < '100'", " < '100'"},
      // The value never leaves its literal.
      {4, "x' OR 1=1 --", "FIRMAADI = 'x'' OR 1=1 --'", " = 'x'' OR 1=1 --'"},
      {2, "O'B", "FIRMAADI LIKE '%O''B%'", " LIKE '%O''B%'"},
      {0, "", "FIRMAADI LIKE '%'", " LIKE '%'"},
  };
  // Several cases share a code, so the trace tags each failure with both code and value.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.value);
    EXPECT_EQ(conditionText(c.code, "FIRMAADI", c.value), c.condition);
    EXPECT_EQ(comparisonOperatorPart(c.code, c.value), c.operatorPart);
  }
}

TEST(ProtocolCodes, UnknownCodesGiveNothing) {
  // 2^40 lies far outside int range, and its low 32 bits are zero, which is a valid code. A
  // narrowing conversion before the range check would therefore wrongly accept it.
  const std::int64_t far = std::int64_t{1} << 40;
  for (const std::int64_t code : {std::int64_t{-1}, std::int64_t{10}, far, -far}) {
    SCOPED_TRACE(code);
    // An unknown code gives a result that tests false.
    EXPECT_FALSE(conditionText(code, "FIRMAADI", "A"));
    EXPECT_FALSE(comparisonOperatorPart(code, "A"));
    EXPECT_FALSE(comparisonCode(code));
  }
  // Customer fields stop at 13 and stock fields at 8, so 14 and 9 are the first codes past each
  // list.
  for (const std::int64_t code : {std::int64_t{-1}, std::int64_t{14}, far, -far}) {
    EXPECT_FALSE(customerFieldColumn(code)) << code;
  }
  for (const std::int64_t code : {std::int64_t{-1}, std::int64_t{9}, far, -far}) {
    EXPECT_FALSE(stockFieldColumn(code)) << code;
  }
}

// In each list, position equals code. Stock code 2 is captioned Grup Adı but maps to ETKENMADDE,
// and code 3 maps to GRUPADI, so columns are looked up by code.
TEST(ProtocolCodes, ListsInCodeOrderWithTheirCaptionsAndColumns) {
  const char* comparisons[] = {"Başlar",    "Biter", "İçerir", "İçermez",  "Eşittir",
                               "Farklıdır", "Boş",   "Dolu",   "Büyüktür", "Küçüktür"};
  // The ASSERT stops the test before indexing past a shorter list.
  ASSERT_EQ(comparisonCodes().size(), std::size(comparisons));
  for (std::size_t i = 0; i < std::size(comparisons); ++i) {
    EXPECT_EQ(comparisonCodes()[i].code, static_cast<int>(i));
    EXPECT_EQ(comparisonCodes()[i].caption, comparisons[i]);
  }

  struct Field {
    const char* caption;
    const char* column;
  };
  const Field customers[] = {
      {"Firma Kodu", "FIRMAKODU"}, {"Firma Adı", "FIRMAADI"}, {"Firma Ünvanı", "FIRMAUNVANI"},
      {"Grup Adı", "GRUPADI"},     {"Özel Kod 1", "KOD1"},    {"Özel Kod 2", "KOD2"},
      {"Özel Kod 3", "KOD3"},      {"Özel Kod 4", "KOD4"},    {"Özel Kod 5", "KOD5"},
      {"EMail", "EMAIL"},          {"Web Adresi", "URL"},     {"İlçe", "ILCE"},
      {"Şehir", "SEHIR"},          {"Ülke", "ULKE"},
  };
  ASSERT_EQ(customerFieldCodes().size(), std::size(customers));
  for (std::size_t i = 0; i < std::size(customers); ++i) {
    EXPECT_EQ(customerFieldCodes()[i].code, static_cast<int>(i));
    EXPECT_EQ(customerFieldCodes()[i].caption, customers[i].caption);
    EXPECT_EQ(customerFieldColumn(static_cast<std::int64_t>(i)), customers[i].column);
  }

  const Field stocks[] = {
      {"Stok Kodu", "STOKKODU"},   {"Cinsi", "CINSI"},     {"Grup Adı", "ETKENMADDE"},
      {"Alt Grup Adı", "GRUPADI"}, {"Özel Kod 1", "KOD1"}, {"Özel Kod 2", "KOD2"},
      {"Özel Kod 3", "KOD3"},      {"Özel Kod 4", "KOD4"}, {"Özel Kod 5", "KOD5"},
  };
  ASSERT_EQ(stockFieldCodes().size(), std::size(stocks));
  for (std::size_t i = 0; i < std::size(stocks); ++i) {
    EXPECT_EQ(stockFieldCodes()[i].code, static_cast<int>(i));
    EXPECT_EQ(stockFieldCodes()[i].caption, stocks[i].caption);
    EXPECT_EQ(stockFieldColumn(static_cast<std::int64_t>(i)), stocks[i].column);
  }
}

}  // namespace
}  // namespace zt
