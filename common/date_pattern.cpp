/*
 * Expands a date pattern run by run, comparing letters case-insensitively. A run of a pattern
 * letter becomes one number from the civil date, and a run of any other character is copied
 * unchanged.
 */
#include "common/date_pattern.h"

#include <cctype>
#include <charconv>

namespace zt {
namespace {

void appendNumber(std::string& out, int value, int width) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Pads with zeros only up to the width and never cuts a longer number, so minute 45 with "n"
  // stays "45".
  for (auto length = result.ptr - buffer; length < width; ++length) out.push_back('0');
  out.append(buffer, result.ptr);
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

std::string formatDatePattern(std::string_view pattern, const wire::CivilDateTime& when) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char letter = lower(pattern[i]);
    std::size_t run = 1;
    while (i + run < pattern.size() && lower(pattern[i + run]) == letter) ++run;
    // Any run of two or more letters pads to two digits, so "mmm" gives the same as "mm". A single
    // letter adds no padding: month 3 with "m" is "3".
    const int width = run >= 2 ? 2 : 1;
    switch (letter) {
      case 'y':
        // Runs of one to three y's give two digits: 2026 with "yy" or "yyy" is "26".
        if (run >= 4) {
          appendNumber(out, when.year, 4);
        } else {
          appendNumber(out, when.year % 100, 2);
        }
        break;
      case 'm':
        appendNumber(out, when.month, width);
        break;
      case 'd':
        appendNumber(out, when.day, width);
        break;
      case 'h':
        appendNumber(out, when.hour, width);
        break;
      case 'n':
        appendNumber(out, when.minute, width);
        break;
      case 's':
        appendNumber(out, when.second, width);
        break;
      default:
        out.append(pattern.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace zt
