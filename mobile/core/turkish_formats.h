#pragma once
// The Turkish text conventions of the terminal's screens: currency, date formats, month and day
// names, number separators, and the formatters that use them. Plain tables; the C and C++
// locales are never changed (SQL text and files must not depend on them).
#include <array>
#include <string>
#include <string_view>

#include "common/wire_date.h"

namespace zt::mobile {

struct TurkishFormats {
  std::string_view currency;
  std::string_view shortDateFormat;  // "dd.mm.yyyy"
  std::string_view longDateFormat;   // two-digit day, full month name, four-digit year
  std::string_view timeAm;           // before noon
  std::string_view timePm;           // after noon
  std::array<std::string_view, 12> shortMonthNames;  // January first
  std::array<std::string_view, 12> longMonthNames;
  std::array<std::string_view, 7> shortDayNames;  // Sunday first
  std::array<std::string_view, 7> longDayNames;
  char thousandSeparator = '.';
  char decimalSeparator = ',';
};

// The separators the screens show numbers with: one value for the whole program, safe to read
// and set from any thread. Turkish from the start.
struct ScreenNumberFormat {
  char thousandSeparator = '.';
  char decimalSeparator = ',';
};
ScreenNumberFormat screenNumberFormat();
void setScreenNumberFormat(ScreenNumberFormat format);

// SetTurkishFormats: the conventions the main menu switches to when it shows; installs their
// number separators as the screen number format.
const TurkishFormats& SetTurkishFormats();

// "14.12.2026"
std::string formatShortDate(const wire::CivilDateTime& when);
// "14 Aralık 2026"
std::string formatLongDate(const wire::CivilDateTime& when);
// "09:05:03" (24-hour clock, the device's own time format)
std::string formatTime(const wire::CivilDateTime& when);
// "Pazartesi": the long day name of the date (Gregorian calendar).
std::string_view longDayName(const wire::CivilDateTime& when);

}  // namespace zt::mobile
