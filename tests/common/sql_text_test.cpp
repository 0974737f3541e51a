/*
 * Checks the SQL literal helpers. sqlQuote wraps text in single quotes and doubles each quote
 * inside it, and sqlNQuote puts N in front of the same result. The date helpers take wire dates
 * built with toWireDate and write them as dd.mm.yyyy, with seconds or only minutes added.
 * Milliseconds are rounded into the seconds, and values that are not a date come out as day zero.
 */
#include "common/sql_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/wire_date.h"

namespace zt {
namespace {

TEST(SqlQuote, DoublesEveryInnerQuote) {
  struct Case {
    const char* text;
    const char* quoted;
  } const cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"O'Brien", "'O''Brien'"},
      {"''", "''''''"},
      {"x'; DROP TABLE T; --", "'x''; DROP TABLE T; --'"},
      {"Şişli Çarşı", "'Şişli Çarşı'"},
  };
  for (const auto& c : cases) {
    // For example "O'Brien" has one inner quote, which is doubled to give 'O''Brien'. The
    // injection text likewise stays one literal, because its only quote is doubled.
    EXPECT_EQ(sqlQuote(c.text), c.quoted);
    EXPECT_EQ(sqlNQuote(c.text), std::string("N") + c.quoted);
  }
}

TEST(SqlDateLiterals, WriteDayMonthYearWithLeadingZeros) {
  const double date = wire::toWireDate({2024, 3, 5, 9, 7, 4, 0});
  EXPECT_EQ(sqlDate(date), "'05.03.2024'");
  EXPECT_EQ(sqlDateTime(date), "'05.03.2024 09:07:04'");
  EXPECT_EQ(sqlDateTimeMinutes(date), "'05.03.2024 09:07'");

  const double evening = wire::toWireDate({2025, 12, 31, 23, 59, 58, 0});
  EXPECT_EQ(sqlDateTime(evening), "'31.12.2025 23:59:58'");
  EXPECT_EQ(sqlDateTimeMinutes(evening), "'31.12.2025 23:59'");
}

TEST(SqlDateLiterals, RoundMillisecondsIntoTheSeconds) {
  // 0.6e-8 of a day is about 0.52 ms, so 59.999 s becomes about 59.9995 s and rounds up into the
  // next minute, 10:30:00.
  const double almostNextSecond = wire::toWireDate({2025, 1, 2, 10, 29, 59, 999}) + 0.6e-8;
  EXPECT_EQ(sqlDateTime(almostNextSecond), "'02.01.2025 10:30:00'");
  const double midSecond = wire::toWireDate({2025, 1, 2, 10, 29, 59, 400});
  EXPECT_EQ(sqlDateTime(midSecond), "'02.01.2025 10:29:59'");
}

TEST(SqlDateLiterals, NoDateIsWrittenAsDayZero) {
  // Zero, NaN and an out-of-range value all print as the same day-zero literal instead of failing.
  for (const double value : {0.0, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
    EXPECT_EQ(sqlDate(value), "'30.12.1899'") << value;
  }
}

}  // namespace
}  // namespace zt
