/*
 * Implements the Turkish tables and the program-wide screen separators. Both separators are packed
 * into one atomic 16-bit word, the thousand separator in the high byte and the decimal separator
 * in the low byte. SetTurkishFormats rewrites that word on each call. The date and time formatters
 * pad numbers with snprintf, without any locale, and the long forms take their names from the
 * static table.
 */
#include "mobile/core/turkish_formats.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace zt::mobile {
namespace {

std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string fourDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  return text;
}

bool validMonth(int month) {
  return month >= 1 && month <= 12;
}

// 0 for Sunday (Sakamoto's method for the Gregorian calendar).
int weekday(const wire::CivilDateTime& when) {
  static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int year = when.month < 3 ? when.year - 1 : when.year;
  // A month outside 1..12 falls back to January, so the offset index stays in range.
  const int month = validMonth(when.month) ? when.month : 1;
  // Example: 14 December 2026 gives 2026+506-20+5+4+14 = 2535, and 2535 % 7 = 1, which is Monday.
  const int day = year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + when.day;
  // The double modulo keeps the result in 0..6 even when a negative year makes day negative.
  return ((day % 7) + 7) % 7;
}

// Both separators in one word, so that a reader never sees half of a change.
std::uint16_t packed(ScreenNumberFormat format) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(format.thousandSeparator) << 8) |
                                    static_cast<unsigned char>(format.decimalSeparator));
}

std::atomic<std::uint16_t>& screenFormatWord() {
  static std::atomic<std::uint16_t> word{packed(ScreenNumberFormat{})};
  return word;
}

}  // namespace

ScreenNumberFormat screenNumberFormat() {
  const std::uint16_t word = screenFormatWord().load();
  return {static_cast<char>(static_cast<unsigned char>(word >> 8)),
          static_cast<char>(static_cast<unsigned char>(word & 0xFF))};
}

void setScreenNumberFormat(ScreenNumberFormat format) {
  screenFormatWord().store(packed(format));
}

const TurkishFormats& SetTurkishFormats() {
  static const TurkishFormats formats{
      "TL",
      "dd.mm.yyyy",
      "dd\" \"mmmm\" \"yyyy",
      "ÖÖ",
      "ÖS",
      {"Ock", "Şbt", "Mrt", "Nsn", "Mys", "Hzr", "Tmz", "Ags", "Eyl", "Ekm", "Ksm", "Arl"},
      {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim",
       "Kasım", "Aralık"},
      {"Pz", "Pt", "Sl", "Çr", "Pr", "Cm", "Ct"},
      {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"},
      '.',
      ',',
  };
  // This runs on every call, not only the first, so each call resets the screen separators to '.'
  // and ','.
  setScreenNumberFormat({formats.thousandSeparator, formats.decimalSeparator});
  return formats;
}

std::string formatShortDate(const wire::CivilDateTime& when) {
  return twoDigits(when.day) + "." + twoDigits(when.month) + "." + fourDigits(when.year);
}

std::string formatLongDate(const wire::CivilDateTime& when) {
  const auto& names = SetTurkishFormats().longMonthNames;
  // A month outside 1..12 leaves the name empty, which gives text such as "05  2026" with two
  // spaces.
  const std::string month(validMonth(when.month) ? names[when.month - 1] : "");
  return twoDigits(when.day) + " " + month + " " + fourDigits(when.year);
}

std::string formatTime(const wire::CivilDateTime& when) {
  return twoDigits(when.hour) + ":" + twoDigits(when.minute) + ":" + twoDigits(when.second);
}

std::string_view longDayName(const wire::CivilDateTime& when) {
  // Like formatLongDate, this goes through SetTurkishFormats and so also resets the screen number
  // format.
  return SetTurkishFormats().longDayNames[static_cast<std::size_t>(weekday(when))];
}

}  // namespace zt::mobile
