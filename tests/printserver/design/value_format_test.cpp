/*
 * Checks the functions that turn values into printed text: plain numbers, printf-style and
 * mask-style number formats, wire dates and date masks, display formats chosen by kind,
 * hide-zeros, Turkish case mapping and UTF-8 slicing. Each test runs a table of inputs through one
 * function and compares exact strings. The input is streamed into the failure message, so a
 * failing row names itself. formatPrintf and formatFloatMask take the decimal separator and then
 * the thousands separator as arguments, while formatValue reads both from its DisplayFormat and
 * otherwise produces a comma decimal.
 */
#include "printserver/design/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/wire_date.h"

namespace zt::print {
namespace {

// One row: an input number and the exact text formatNumber must give for it.
struct NumberCase {
  double value;
  const char* text;
};

// The widened float row is not exactly 35.4 as a double, yet it must still print "35,4". Negative
// zero, NaN and infinity all print "0", and a value as large as 1e20 switches to exponent form.
TEST(ValueFormat, NumbersWithoutFormatUseFifteenDigitsAndComma) {
  const NumberCase cases[] = {
      {35.4, "35,4"},
      {static_cast<double>(35.4f), "35,4"},  // a float32 amount from the terminal
      {2, "2"},
      {-0.5, "-0,5"},
      {0.1 + 0.2, "0,3"},
      {1234567.891, "1234567,891"},
      {-0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
      {1e20, "1e+20"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

struct FormatCase {
  const char* format;
  double value;
  const char* text;
};

// %n groups thousands and defaults to two decimals, so "%n" turns 1234 into "1.234,00". %f and %d
// do not group. A width pads with spaces and '-' pads on the right. %% is a literal percent, and
// text around the directive is kept. In 999.995 the rounding carries into a new thousands group.
TEST(ValueFormat, PrintfFormatsGroupRoundAndKeepSurroundingText) {
  const FormatCase cases[] = {
      {"%2.2n", 1234567.891, "1.234.567,89"},
      {"%2.2n", static_cast<double>(35.4f), "35,40"},
      {"%2.2n", -1234.5, "-1.234,50"},
      {"%2.2n", 0.005, "0,01"},  // halves round away from zero on the decimal digits
      {"%2.2n", 999.995, "1.000,00"},
      {"%2.2n", 0, "0,00"},
      {"%n", 1234, "1.234,00"},
      {"%.2f", 1234.5, "1234,50"},
      {"%2.0f", 7.5, " 8"},
      {"%d", 2.5, "3"},
      {"%.3d", 7, "007"},
      {"%g", 0.5, "0,5"},
      {"%2.2n TL", 5, "5,00 TL"},
      {"%8.2f|", 1.5, "    1,50|"},
      {"%-6.1f|", 1.5, "1,5   |"},
      {"100%%", 1, "100%"},
      {"%2.2n", std::numeric_limits<double>::quiet_NaN(), "0,00"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(formatPrintf(c.format, c.value, ",", "."), c.text) << c.format << " " << c.value;
}

// '0' is a digit that is always printed and '#' a digit that is dropped when it adds nothing. A
// ',' turns grouping on, and quoted text is copied. ';' splits the mask into positive, negative
// and zero sections, and the negative section replaces the minus sign. 2.675 is stored just below
// 2.675 in binary, but it must still round to "2,68". An empty mask falls back to formatNumber.
TEST(ValueFormat, MasksFollowDigitPlaceholdersSectionsAndLiterals) {
  const FormatCase cases[] = {
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"0.00", 3, "3,00"},
      {"#,0.##", 1234.5, "1.234,5"},
      {"#,0.##", 1234, "1.234"},
      {"#.##", 0, ""},
      {"#.##", 0.5, ",5"},
      {"0.##", 2.675, "2,68"},
      {"#,##0", 1234567, "1.234.567"},
      {"0000", 12, "0012"},
      {"#,##0.00 'TL'", 5, "5,00 TL"},
      {"0.00;(0.00)", -2, "(2,00)"},
      {"0.00;(0.00);'sıfır'", 0, "sıfır"},
      {"", 1.5, "1,5"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(formatFloatMask(c.format, c.value, ",", "."), c.text) << c.format << " " << c.value;
}

// Builds a wire date from calendar parts. The time parts default to midnight.
double wire(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return wire::toWireDate({year, month, day, hour, minute, second, 0});
}

TEST(ValueFormat, DatesDefaultToDayMonthYearAndAddTheTimeWhenThereIsOne) {
  EXPECT_EQ(formatDate({wire(2026, 12, 14)}), "14.12.2026");
  EXPECT_EQ(formatDate({wire(2026, 2, 5, 14, 30, 5)}), "05.02.2026 14:30:05");
  EXPECT_EQ(formatDate({0}), "");  // no date
  // The integer part carries the date and the fraction carries the time of day: 0.75 × 24 h =
  // 18:00:00. With no date part, only the time is printed.
  EXPECT_EQ(formatDate({0.75}), "18:00:00");
}

// "mm" means month unless it follows an hour, and then it means minutes. '/' prints as '.'. Single
// letters print without zero padding, and names come in Turkish.
TEST(ValueFormat, DateMasksUseTurkishNames) {
  const double day = wire(2026, 2, 5, 9, 7, 3);  // a Thursday
  const std::pair<const char*, const char*> cases[] = {
      {"dd.mm.yyyy", "05.02.2026"},
      {"d mmmm yyyy", "5 Şubat 2026"},
      {"d mmm yy", "5 Şub 26"},
      {"dddd", "Perşembe"},
      {"ddd", "Per"},
      {"dd.mm.yyyy hh:nn:ss", "05.02.2026 09:07:03"},
      {"h:n:s", "9:7:3"},
      {"hh:mm", "09:07"},  // mm after an hour means minutes
      {"yyyy/mm/dd", "2026.02.05"},
      {"'Tarih:' dd", "Tarih: 05"},
  };
  for (const auto& [mask, text] : cases) EXPECT_EQ(formatDateTimeMask(mask, day), text) << mask;
  // These month names contain multi-byte UTF-8 letters.
  EXPECT_EQ(formatDateTimeMask("mmmm", wire(2026, 8, 1)), "Ağustos");
  EXPECT_EQ(formatDateTimeMask("mmmm", wire(2026, 12, 1)), "Aralık");
}

// formatValue picks the route from the kind. For a numeric format, a '%' format goes the printf
// way, anything else is a mask, and an empty format gives plain formatNumber output. A numeric
// string is parsed with a comma decimal, and a string that cannot be parsed is returned as it is.
// Boolean formats split at the comma, with the first part for false and the second for true; a
// number 0 counts as false. Without a format, true prints "True", and an empty variant prints "".
TEST(ValueFormat, DisplayFormatsApplyByKindWithTheMemoSeparators) {
  DisplayFormat numeric{DisplayFormat::Kind::Numeric, "%2.2n", ".", ","};
  EXPECT_EQ(formatValue(1234.5, numeric, false), "1,234.50");
  numeric.formatStr = "#,##0.0";
  EXPECT_EQ(formatValue(1234.56, numeric, false), "1,234.6");
  numeric = {DisplayFormat::Kind::Numeric, "", ",", "."};
  EXPECT_EQ(formatValue(2.5, numeric, false), "2,5");
  EXPECT_EQ(formatValue(std::string("12,5"), {DisplayFormat::Kind::Numeric, "%2.2n"}, false),
            "12,50");
  EXPECT_EQ(formatValue(std::string("abc"), {DisplayFormat::Kind::Numeric, "%2.2n"}, false), "abc");

  const DisplayFormat date{DisplayFormat::Kind::DateTime, "dd.mm.yyyy"};
  EXPECT_EQ(formatValue(DateTimeValue{wire(2026, 3, 1, 10)}, date, false), "01.03.2026");

  const DisplayFormat yesNo{DisplayFormat::Kind::Boolean, "Hayır,Evet"};
  EXPECT_EQ(formatValue(true, yesNo, false), "Evet");
  EXPECT_EQ(formatValue(0.0, yesNo, false), "Hayır");

  EXPECT_EQ(formatValue(true, {}, false), "True");
  EXPECT_EQ(formatValue(std::monostate{}, numeric, false), "");
}

// The third argument, hideZeros, blanks only a numeric zero. 0.01 and the string "0" are still
// printed.
TEST(ValueFormat, HideZerosBlanksOnlyZeroNumbers) {
  const DisplayFormat money{DisplayFormat::Kind::Numeric, "%2.2n"};
  EXPECT_EQ(formatValue(0.0, money, true), "");
  EXPECT_EQ(formatValue(0.0, {}, true), "");
  EXPECT_EQ(formatValue(0.0, money, false), "0,00");
  EXPECT_EQ(formatValue(0.01, money, true), "0,01");
  EXPECT_EQ(formatValue(std::string("0"), {}, true), "0");
}

// Upper-casing maps i to İ and ı to I, and lower-casing reverses both. Bytes that are not valid
// UTF-8 are copied, while the ASCII letters around them are still mapped.
TEST(ValueFormat, TurkishCaseMapsDottedAndDotlessI) {
  const std::pair<const char*, const char*> upper[] = {
      {"istanbul", "İSTANBUL"}, {"ışık", "IŞIK"}, {"çğöşü", "ÇĞÖŞÜ"}, {"abc 123", "ABC 123"}};
  for (const auto& [text, expected] : upper) EXPECT_EQ(turkishUpper(text), expected) << text;
  const std::pair<const char*, const char*> lower[] = {
      {"İSTANBUL", "istanbul"}, {"IŞIK", "ışık"}, {"ÇĞÖŞÜ", "çğöşü"}};
  for (const auto& [text, expected] : lower) EXPECT_EQ(turkishLower(text), expected) << text;
  // Bytes that are not UTF-8 pass through unchanged.
  EXPECT_EQ(turkishUpper("a\xFF"
                         "b\xC3"),
            "A\xFF"
            "B\xC3");
}

// "Çiğdem" is 6 characters but 8 bytes, because Ç and ğ take two bytes each. utf8Substring takes a
// zero-based start and a count. A count that runs past the end is cut short, and a start past the
// end gives "".
TEST(ValueFormat, Utf8HelpersCountCharactersNotBytes) {
  EXPECT_EQ(utf8Length("Çiğdem"), 6u);
  EXPECT_EQ(utf8Substring("Çiğdem", 1, 3), "iğd");
  EXPECT_EQ(utf8Substring("Çiğdem", 4, 10), "em");
  EXPECT_EQ(utf8Substring("Çiğdem", 9, 1), "");
}

}  // namespace
}  // namespace zt::print
