/*
 * Parses date text in two fixed-width layouts and formats wire dates as ISO text. parseDateText
 * picks the layout from a '-' at index 4, reads the date part, and hands the rest to readTime. It
 * then rejects fields out of range. formatIsoDateTime rounds to the second by converting back and
 * forth through toWireDate and fromWireDate, then formats with formatDatePattern.
 */
#include "common/date_text.h"

#include <charconv>

#include "common/date_pattern.h"

namespace zt {
namespace {

// Reads exactly `digits` decimal digits at `pos` and moves past them.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
  // Text that is too short fails before any digit is read. The digit check means from_chars never
  // sees a sign or a blank.
  if (pos + digits > text.size()) return false;
  const char* first = text.data() + pos;
  for (std::size_t i = 0; i < digits; ++i) {
    if (first[i] < '0' || first[i] > '9') return false;
  }
  std::from_chars(first, first + digits, out);
  pos += digits;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Indexing with month - 1 needs a month from 1 to 12. parseDateText checks the month before
  // calling this, since || short-circuits.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool readTime(std::string_view text, std::size_t& pos, wire::CivilDateTime& out) {
  // Text ending right after the date is a date without a time.
  if (pos == text.size()) return true;
  if (text[pos] != ' ' && text[pos] != 'T') return false;
  ++pos;
  if (!readNumber(text, pos, 2, out.hour) || !expect(text, pos, ':') ||
      !readNumber(text, pos, 2, out.minute)) {
    return false;
  }
  if (pos == text.size()) return true;
  if (!expect(text, pos, ':') || !readNumber(text, pos, 2, out.second)) return false;
  if (pos == text.size()) return true;
  // A fraction must be exactly three digits and must end the text.
  return expect(text, pos, '.') && readNumber(text, pos, 3, out.millisecond) &&
         pos == text.size();
}

}  // namespace

std::optional<wire::CivilDateTime> parseDateText(std::string_view text) {
  wire::CivilDateTime out;
  std::size_t pos = 0;
  // "2026-05-01" has '-' at index 4 and takes the ISO layout. "01.05.2026" has '1' there and takes
  // the dotted layout.
  const bool iso = text.size() >= 5 && text[4] == '-';
  const bool ok =
      iso ? readNumber(text, pos, 4, out.year) && expect(text, pos, '-') &&
                readNumber(text, pos, 2, out.month) && expect(text, pos, '-') &&
                readNumber(text, pos, 2, out.day)
          : readNumber(text, pos, 2, out.day) && expect(text, pos, '.') &&
                readNumber(text, pos, 2, out.month) && expect(text, pos, '.') &&
                readNumber(text, pos, 4, out.year);
  if (!ok || !readTime(text, pos, out)) return std::nullopt;
  // The millisecond needs no range check, because three digits cap it at 999.
  if (out.year < 1 || out.month < 1 || out.month > 12 || out.day < 1 ||
      out.day > daysInMonth(out.year, out.month) || out.hour > 23 || out.minute > 59 ||
      out.second > 59) {
    return std::nullopt;
  }
  return out;
}

std::string formatIsoDateTime(double wireDate) {
  // Rounded to the second: 23:59:59.6 is the next day's 00:00:00.
  wire::CivilDateTime when = wire::fromWireDate(wireDate);
  if (when.millisecond >= 500) {
    // Adds the milliseconds left to the next second: 23:59:59.600 plus 400 ms becomes the next day
    // at 00:00:00. Below 500 ms nothing is added, and the pattern simply omits the fraction.
    when = wire::fromWireDate(wire::toWireDate(when) + (1000 - when.millisecond) / 86400000.0);
  }
  return formatDatePattern("yyyy-mm-dd hh:nn:ss", when);
}

}  // namespace zt
