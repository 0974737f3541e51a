// Wire dates: the day count from 30.12.1899, the time of day as fraction, and broken values.
#include "common/wire_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace zt::wire {
namespace {

// One scenario: a civil time and its wire value, checked in both directions.
struct DateCase {
  const char* scenario;
  CivilDateTime civil;
  double wire;
};

// 1 January 1900 is 2 because 30 and 31 December 1899 come before it. A time of 15:30 adds 15.5/24
// of a day.
TEST(WireDate, CivilDatesMapToDaysSince30December1899) {
  const DateCase cases[] = {
      {"the epoch is 0", {1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {"1 January 1900 is 2", {1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {"noon of the epoch is 0.5", {1899, 12, 30, 12, 0, 0, 0}, 0.5},
      {"end of 2025 in the afternoon", {2025, 12, 31, 15, 30, 0, 0}, 46022 + 15.5 / 24},
      {"leap day just before midnight", {2024, 2, 29, 23, 59, 59, 999}, 45351 + 86399.999 / 86400},
      {"the day before the epoch keeps the time as a positive fraction",
       {1899, 12, 29, 6, 0, 0, 0},
       -1.25},
      {"a date in 1850", {1850, 3, 1, 18, 0, 0, 0}, -18201.75},
      {"the first day of year 1", {1, 1, 1, 0, 0, 0, 0}, -693593},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    // EXPECT_DOUBLE_EQ allows last-bit differences from the fraction arithmetic, while the way
    // back must give exactly the civil fields.
    EXPECT_DOUBLE_EQ(toWireDate(c.civil), c.wire);
    EXPECT_EQ(fromWireDate(c.wire), c.civil);
  }
}

TEST(WireDate, ReadingRoundsToTheNearestMillisecond) {
  const CivilDateTime civil{2025, 12, 31, 15, 30, 0, 0};
  // One millisecond as a fraction of a day. An offset of 0.4 of it must round away in both
  // directions.
  const double millisecond = 1.0 / 86'400'000;
  EXPECT_EQ(fromWireDate(toWireDate(civil) + 0.4 * millisecond), civil);
  EXPECT_EQ(fromWireDate(toWireDate(civil) - 0.4 * millisecond), civil);
  // Rounding up at the last instant of a day carries into the next day.
  EXPECT_EQ(fromWireDate(2 - 0.3 * millisecond), (CivilDateTime{1900, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(fromWireDate(-2 - (1 - 0.3 * millisecond)), (CivilDateTime{1899, 12, 29, 0, 0, 0, 0}));
}

// Each value here is zero, not finite, or outside the range of days. For example, -7e5 lies before
// the first day of year 1, which is -693593.
TEST(WireDate, ZeroAndValuesThatNameNoDayAreNoDate) {
  const double notDates[] = {0.0,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300,
                             -1e300,
                             3e6,
                             -7e5};
  for (double value : notDates) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(isNoDate(value));
    // A no-date value reads back as a default CivilDateTime instead of an out-of-range calendar
    // date.
    EXPECT_EQ(fromWireDate(value), CivilDateTime{});
  }
  EXPECT_FALSE(isNoDate(2.0));
  EXPECT_FALSE(isNoDate(-18201.75));
}

// Formats to the hour, in the same form as localDayNow, so the comparison ignores minutes and
// seconds.
std::string dayOf(const CivilDateTime& civil) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d", civil.year, civil.month, civil.day,
                civil.hour);
  return text;
}

// Reads local time with the POSIX localtime_r, which fills the caller's struct.
std::string localDayNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H", &local);
  return text;
}

// Sampling the clock before and after lets the test pass when an hour boundary falls during the
// nowLocal call.
TEST(WireDate, NowIsTheLocalCalendarDateAndHour) {
  const std::string before = localDayNow();
  const std::string now = dayOf(nowLocal());
  const std::string after = localDayNow();
  EXPECT_TRUE(now == before || now == after) << now << " not " << before;
}

}  // namespace
}  // namespace zt::wire
