// Numbers as the screens show them: display patterns, balance texts and the screen separators.
#include "mobile/operations/number_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mobile/core/turkish_formats.h"

namespace zt::mobile::ops {
namespace {

TEST(NumberDisplay, Patterns) {
  const NumberSeparators tr;  // "." groups, "," before the decimals
  struct Case {
    double value;
    const char* pattern;
    const char* shown;
  } const cases[] = {
      {1234567.891, ",0.00", "1.234.567,89"},
      {1234567.891, "#,#0.#0", "1.234.567,89"},
      {1234567.891, ",0.000", "1.234.567,891"},
      {1234567.891, "0.00", "1234567,89"},
      {0, ",0.00", "0,00"},
      {0, "#,#0.#0", "0,00"},  // the rightmost 0 after the point fixes two decimals
      {5, "#,#0.#0", "5,00"},
      {0.5, "#,#0.#0", "0,50"},
      {1.5, ",0.000", "1,500"},
      {999.5, ",0.00", "999,50"},
      {999.999, ",0.00", "1.000,00"},  // the carry reaches a new group
      {999999.9999, ",0.000", "1.000.000,000"},
      {100, ",0.00", "100,00"},
      {1000, ",0.00", "1.000,00"},
      {-1234.5, ",0.00", "-1.234,50"},
      {-0.001, ",0.00", "0,00"},  // no "-0,00"
      {-0.005, ",0.00", "-0,01"},
      // Half away from zero at the last shown digit, as the digits read.
      {0.125, ",0.00", "0,13"},
      {2.675, ",0.00", "2,68"},
      {1.005, ",0.00", "1,01"},
      {-2.675, ",0.00", "-2,68"},
      {1.0005, ",0.000", "1,001"},
      {0.0049, ",0.00", "0,00"},
      {0.005, ",0.00", "0,01"},
      {123456789012.5, ",0.00", "123.456.789.012,50"},
      {12.5, ",0.00 B", "12,50 B"},
      {12.5, "\"TL \",0.00", "TL 12,50"},
      {std::numeric_limits<double>::quiet_NaN(), ",0.00", "0,00"},
      {std::numeric_limits<double>::infinity(), ",0.000", "0,000"},
      {-std::numeric_limits<double>::infinity(), "#,#0.#0", "0,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatPattern(c.value, c.pattern, tr), c.shown) << c.value << " " << c.pattern;
  }
}

TEST(NumberDisplay, OptionalDecimalsAndOtherSeparators) {
  EXPECT_EQ(formatPattern(1234.5, "#,##0.##", {'.', ','}), "1.234,5");
  EXPECT_EQ(formatPattern(1234, "#,##0.##", {'.', ','}), "1.234");
  EXPECT_EQ(formatPattern(1234567.891, ",0.00", {',', '.'}), "1,234,567.89");
}

TEST(NumberDisplay, BalanceTexts) {
  const NumberSeparators tr;
  struct Case {
    double balance;
    const char* shown;
  } const cases[] = {
      {1250.5, "1.250,50 B"},   // the customer owes
      {-1250.5, "1.250,50 A"},  // credit: the absolute value
      {0, "0,00"},
      {-0.0, "0,00"},
      {1234567.891, "1.234.567,89 B"},  // not through single precision (1.234.567,88)
      {-99.999, "100,00 A"},
      {std::numeric_limits<double>::quiet_NaN(), "0,00"},
      {std::numeric_limits<double>::infinity(), "0,00"},
      {1e39, "1.000.000.000.000.000.000.000.000.000.000.000.000.000,00 B"},  // beyond float
  };
  for (const Case& c : cases) {
    EXPECT_EQ(balanceText(c.balance, tr), c.shown) << c.balance;
  }
}

// The screens follow the formats the main menu installs, not the process locale.
TEST(NumberDisplay, ScreenSeparatorsAreThoseOfTheTurkishFormats) {
  EXPECT_EQ(screenSeparators().thousands, '.');
  EXPECT_EQ(screenSeparators().decimal, ',');

  setScreenNumberFormat({',', '.'});
  EXPECT_EQ(formatPattern(1234.5, ",0.00"), "1,234.50");
  EXPECT_EQ(balanceText(-1234.5), "1,234.50 A");

  const TurkishFormats& formats = SetTurkishFormats();
  EXPECT_EQ(formats.thousandSeparator, '.');
  EXPECT_EQ(formats.decimalSeparator, ',');
  EXPECT_EQ(screenSeparators().thousands, '.');
  EXPECT_EQ(screenSeparators().decimal, ',');
  EXPECT_EQ(formatPattern(1234.5, ",0.00"), "1.234,50");
}

}  // namespace
}  // namespace zt::mobile::ops
