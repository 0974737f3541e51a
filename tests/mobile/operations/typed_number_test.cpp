// Numbers typed on the screens and the text the editable fields show them with.
#include "mobile/operations/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zt::mobile::ops {
namespace {

// Blank text reads as 0, and either a comma or a point marks the decimals. Signs, exponents and
// surrounding tabs and line breaks are accepted.
TEST(TypedNumber, ReadsPlainNumbersWithEitherPoint) {
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"", 0},     {"   ", 0},     {" 12,5 ", 12.5}, {"12.5", 12.5},
      {"-3", -3},  {"+2", 2},      {"1e3", 1000},    {"0,0001", 0.0001},
      {",5", 0.5}, {"\t7\r\n", 7}, {"-0", 0},        {"999999", 999999},
  };
  for (const Case& c : cases) {
    // The text is wrapped in quotes so that a blank or whitespace case can be seen when it fails.
    EXPECT_DOUBLE_EQ(readTypedNumber(c.text), c.value) << "'" << c.text << "'";
  }
  // "-0" comes back as plus zero, not just as a zero that compares equal.
  EXPECT_FALSE(std::signbit(readTypedNumber("-0")));
}

TEST(TypedNumber, RefusesWhatIsNotANumber) {
  // Refused: both separators in one number, NaN and infinity in any spelling, trailing letters,
  // inner blanks, doubled or lone signs, a lone point, a bare exponent, hex, a value beyond double
  // range, and two commas.
  for (const char* text : {"abc", "1.234,5", "nan", "inf", "-inf", "+nan", "12abc", "1 2", "--3",
                           "+-3", "+", "-", ".", "1e", "0x10", "1e999", "1,2,3"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(readTypedNumber(text), InputError);
  }
  try {
    readTypedNumber(" abc ");
    FAIL() << "no error";
  } catch (const InputError& e) {
    // The message quotes the text with its blanks trimmed.
    EXPECT_STREQ(e.what(), "'abc' geçerli bir sayı değil");
  }
}

// editableNumber writes at most four decimals, with a comma and no trailing zeros, and the text
// reads back within 0.00005, half of the last decimal. For example, 1.23456 rounds to "1,2346" and
// 0.00004 to "0".
TEST(TypedNumber, EditableNumberReadsBackTheSameValue) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1.234, "1,234"}, {1000, "1000"},     {1234.5, "1234,5"}, {2, "2"},
      {0, "0"},         {-12.75, "-12,75"}, {0.00004, "0"},     {1.23456, "1,2346"},
  };
  for (const Case& c : cases) {
    const std::string text = editableNumber(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_NEAR(readTypedNumber(text), c.value, 0.00005) << c.value;
  }
  // The second argument sets the number of decimals: 1234.5678 to two is "1234,57".
  EXPECT_EQ(editableNumber(1234.5678, 2), "1234,57");
  // A negative value that rounds to zero is shown without a minus sign.
  EXPECT_EQ(editableNumber(-0.00001), "0");
}

}  // namespace
}  // namespace zt::mobile::ops
