/*
 * Converts between local civil date-times and wire dates, which are doubles counting days from 30
 * December 1899 with the time of day as the fraction. Both directions work through day counts
 * relative to 1970 (daysFromCivil, civilFromDays), shifted by kEpochDays. fromWireDate first
 * filters values through isNoDate, so the day arithmetic only sees years 1 to 9999.
 */
#include "common/wire_date.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zt::wire {
namespace {

constexpr long long kMillisecondsPerDay = 86'400'000;

// Days from 1 January 1970 in the proleptic Gregorian calendar; valid for any year.
constexpr long long daysFromCivil(long long year, long long month, long long day) {
  // Counting years from March puts the leap day last, so January and February belong to the
  // previous year.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted to put the 400-year era below
  // them.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, CivilDateTime& civil) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;  // March = 0
  civil.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  civil.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
}

// The wire's day zero as a 1970 day count; subtracting it turns daysFromCivil results into wire
// whole days.
constexpr long long kEpochDays = daysFromCivil(1899, 12, 30);
constexpr double kFirstDay = static_cast<double>(daysFromCivil(1, 1, 1) - kEpochDays);
constexpr double kLastDay = static_cast<double>(daysFromCivil(9999, 12, 31) - kEpochDays);

}  // namespace

double toWireDate(const CivilDateTime& civil) {
  const long long days = daysFromCivil(civil.year, civil.month, civil.day) - kEpochDays;
  const long long milliseconds =
      ((civil.hour * 60LL + civil.minute) * 60 + civil.second) * 1000 + civil.millisecond;
  const double fraction =
      static_cast<double>(milliseconds) / static_cast<double>(kMillisecondsPerDay);
  // For negative days the fraction moves away from zero: 29.12.1899 06:00 is day -1 plus 0.25,
  // giving -1.25 rather than -0.75.
  return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

bool isNoDate(double wireDate) {
  // Values less than one day outside the range still pass, because truncation toward zero maps
  // them onto the first or last day.
  return wireDate == 0 || !std::isfinite(wireDate) || wireDate <= kFirstDay - 1 ||
         wireDate >= kLastDay + 1;
}

CivilDateTime fromWireDate(double wireDate) {
  if (isNoDate(wireDate)) return CivilDateTime{};
  // Truncating toward zero and taking fabs of the remainder undoes toWireDate's sign rule: -1.25
  // gives day -1 and 0.25 of a day, which is 06:00.
  const double wholeDays = std::trunc(wireDate);
  long long days = static_cast<long long>(wholeDays);
  long long milliseconds =
      std::llround(std::fabs(wireDate - wholeDays) * static_cast<double>(kMillisecondsPerDay));
  // A fraction within half a millisecond of 1 rounds to 86,400,000, which would otherwise read as
  // hour 24.
  if (milliseconds >= kMillisecondsPerDay) {  // rounded up to the next midnight
    milliseconds -= kMillisecondsPerDay;
    ++days;
  }
  CivilDateTime civil;
  civilFromDays(days + kEpochDays, civil);
  civil.millisecond = static_cast<int>(milliseconds % 1000);
  civil.second = static_cast<int>(milliseconds / 1000 % 60);
  civil.minute = static_cast<int>(milliseconds / 60'000 % 60);
  civil.hour = static_cast<int>(milliseconds / 3'600'000);
  return civil;
}

CivilDateTime nowLocal() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto sinceEpoch = now.time_since_epoch();
  // The milliseconds come from the same clock reading as the seconds, so both describe one
  // instant.
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  return CivilDateTime{local.tm_year + 1900,
                       local.tm_mon + 1,
                       local.tm_mday,
                       local.tm_hour,
                       local.tm_min,
                       local.tm_sec,
                       static_cast<int>(millisecond)};
}

}  // namespace zt::wire
