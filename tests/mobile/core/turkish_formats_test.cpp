// The Turkish date texts of the screens.
#include "mobile/core/turkish_formats.h"

#include <gtest/gtest.h>

namespace zt::mobile {
namespace {

// Builds a civil date and time whose last field is always 0; hour, minute and second default to
// midnight, which most cases below use.
wire::CivilDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return {year, month, day, hour, minute, second, 0};
}

// Indexes are zero-based: month 1 is the second month, day 0 is Sunday, day 3 Wednesday and day 6
// Saturday.
TEST(TurkishFormats, TablesAsTheScreensUseThem) {
  const TurkishFormats& f = SetTurkishFormats();
  EXPECT_EQ(f.currency, "TL");
  EXPECT_EQ(f.shortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(f.timeAm, "ÖÖ");
  EXPECT_EQ(f.timePm, "ÖS");
  EXPECT_EQ(f.shortMonthNames[1], "Şbt");
  EXPECT_EQ(f.shortMonthNames[11], "Arl");
  EXPECT_EQ(f.longMonthNames[7], "Ağustos");
  EXPECT_EQ(f.shortDayNames[0], "Pz");
  EXPECT_EQ(f.shortDayNames[3], "Çr");
  EXPECT_EQ(f.longDayNames[6], "Cumartesi");
}

TEST(TurkishFormats, DatesAndTimes) {
  struct Case {
    wire::CivilDateTime when;
    const char* shortDate;
    const char* longDate;
    const char* time;
    const char* day;
  };
  // The cases cover zero padding of the day, month and time fields, the last second of a day, a
  // leap day and a year ending in 00.
  const Case cases[] = {
      {at(2026, 1, 5, 9, 5, 3), "05.01.2026", "05 Ocak 2026", "09:05:03", "Pazartesi"},
      {at(2026, 2, 28, 23, 59, 59), "28.02.2026", "28 Şubat 2026", "23:59:59", "Cumartesi"},
      {at(2024, 2, 29, 12), "29.02.2024", "29 Şubat 2024", "12:00:00", "Perşembe"},
      {at(2026, 5, 19), "19.05.2026", "19 Mayıs 2026", "00:00:00", "Salı"},
      {at(2026, 8, 30), "30.08.2026", "30 Ağustos 2026", "00:00:00", "Pazar"},
      {at(2026, 10, 29), "29.10.2026", "29 Ekim 2026", "00:00:00", "Perşembe"},
      {at(2026, 12, 16), "16.12.2026", "16 Aralık 2026", "00:00:00", "Çarşamba"},
      {at(2000, 1, 7), "07.01.2000", "07 Ocak 2000", "00:00:00", "Cuma"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatShortDate(c.when), c.shortDate);
    EXPECT_EQ(formatLongDate(c.when), c.longDate);
    EXPECT_EQ(formatTime(c.when), c.time);
    // The short date is streamed so that a wrong weekday shows which case it came from.
    EXPECT_EQ(longDayName(c.when), c.day) << c.shortDate;
  }
}

}  // namespace
}  // namespace zt::mobile
