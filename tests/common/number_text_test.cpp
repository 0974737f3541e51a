/*
 * Tests for the number-to-text and text-to-number helpers. formatShortest writes the shortest text
 * that reads back as the same double. formatFixed rounds the binary value to a fixed count of
 * decimals, and formatDotFixed also drops the zero before the point. formatRounded and
 * roundDecimal instead round half away from zero on the decimal value. formatInteger and
 * parseWholeNumber cover the whole int64 range, and the parser takes only an optional sign and
 * digits.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace zt {
namespace {

// Pairs a double with its expected text; the same struct serves two tests.
struct DoubleCase {
  double value;
  const char* text;
};

// Plain digits run up to 1e20. From 1e21 up, and below 1e-6, the text switches to exponent form,
// and negative zero prints as 0.
TEST(FormatShortest, WritesPlainDigitsWithDotAndNoGrouping) {
  const DoubleCase cases[] = {
      {1234.5, "1234.5"},
      {2, "2"},
      {0.1, "0.1"},
      {-3.25, "-3.25"},
      {-0.0, "0"},
      {0.30000000000000004, "0.30000000000000004"},
      {123456789012.5, "123456789012.5"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatShortest(c.value), c.text) << c.value;
  }
}

// from_chars must consume the whole text and return the identical double, including the smallest
// subnormal and the largest finite value.
TEST(FormatShortest, ReadsBackAsTheSameDouble) {
  const double values[] = {1.0 / 3, 2.0 / 3 * 1e10,         1234.5678, -98765.4321, 4.35, 1e-5,
                           5e-324,  1.7976931348623157e308, 0.1 + 0.2};
  for (const double value : values) {
    const std::string text = formatShortest(value);
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
  }
}

TEST(FormatFixed, RoundsToTheGivenDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } const cases[] = {
      {2.5, 4, "2.5000"},      {1234567.891, 4, "1234567.8910"},
      {1.23456, 4, "1.2346"},  {-1.23456, 3, "-1.235"},
      {-0.00001, 4, "0.0000"}, {3.7, 0, "4"},
      {0, 8, "0.00000000"},    {42, -1, "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
  }
}

// The leading zero goes only when the whole part is zero, and the sign stays: -0.5 gives -.5000,
// while 10.25 keeps its digits.
TEST(FormatDotFixed, DropsTheZeroBeforeThePoint) {
  const DoubleCase cases[] = {
      {0.5, ".5000"},      {-0.5, "-.5000"},    {0, ".0000"},       {12.5, "12.5000"},
      {-12.5, "-12.5000"}, {-0.00001, ".0000"}, {10.25, "10.2500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDotFixed(c.value, 4), c.text) << c.value;
  }
}

// One rule for every amount and quantity: half away from zero on the decimal digits the user
// reads, not on the binary expansion (which formatFixed rounds).
TEST(FormatRounded, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } const cases[] = {
      {144.505, 2, "144.51"},  // 144.50499999999999545 in binary
      {2.675, 2, "2.68"},
      {1.005, 2, "1.01"},
      {0.125, 2, "0.13"},
      {-2.675, 2, "-2.68"},
      {11.65164, 2, "11.65"},
      {10.01 * 0.97 * 1.2, 2, "11.65"},
      {0.1 + 0.2, 2, "0.30"},
      {144.50495, 4, "144.5050"},  // formatFixed gives 144.5049
      {2.5555, 4, "2.5555"},
      {0.0004, 4, "0.0004"},
      {0.00005, 4, "0.0001"},
      {0.00004999, 4, "0.0000"},
      {9.995, 2, "10.00"},
      {999.9995, 3, "1000.000"},
      {-0.004, 2, "0.00"},  // no "-0.00"
      {0, 2, "0.00"},
      {-0.0, 0, "0"},
      {3.5, 0, "4"},
      {-3.5, 0, "-4"},
      {123456789012.345, 2, "123456789012.35"},
      {1e20, 2, "100000000000000000000.00"},
      {2.5, -1, "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatRounded(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
  }
  // NaN is passed through as the text "nan".
  EXPECT_EQ(formatRounded(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

// The result is the double nearest the rounded decimal, so it compares equal to a literal. For
// example, 118 / 1.18 rounded to four decimals equals exactly 100, and -0.004 becomes positive
// zero.
TEST(RoundDecimal, GivesTheNearestDoubleOfTheRoundedValue) {
  EXPECT_EQ(roundDecimal(144.505, 2), 144.51);
  EXPECT_EQ(roundDecimal(11.65164, 2), 11.65);
  EXPECT_EQ(roundDecimal(170.5159 / 1.18, 4), 144.505);
  EXPECT_EQ(roundDecimal(118.0 / 1.18, 4), 100);
  EXPECT_EQ(roundDecimal(-0.004, 2), 0);
  EXPECT_FALSE(std::signbit(roundDecimal(-0.004, 2)));
  EXPECT_TRUE(std::isinf(roundDecimal(std::numeric_limits<double>::infinity(), 2)));
}

// Both ends of int64 print in full, including the minimum, whose magnitude has no positive int64.
TEST(FormatInteger, WritesTheWholeRange) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-42), "-42");
  EXPECT_EQ(formatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(formatInteger(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

// Leading zeros and a plus sign are accepted. Spaces, a second sign, decimals, exponents, hex,
// trailing letters and values one past either limit all give nullopt.
TEST(ParseWholeNumber, AcceptsOnlySignAndDigits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } const cases[] = {
      {"0", 0},
      {"123", 123},
      {"-5", -5},
      {"+7", 7},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
      {"1;DROP TABLE X", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace zt
