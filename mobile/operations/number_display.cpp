#include "mobile/operations/number_display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mobile/core/turkish_formats.h"

namespace zt::mobile::ops {
namespace {

bool isPlaceholder(char c) {
  return c == '0' || c == '#';
}

bool isNumberChar(char c) {
  return isPlaceholder(c) || c == '.' || c == ',';
}

// The text around the digits, without the quotes that may enclose literal parts.
std::string literalText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '"' && c != '\'') out.push_back(c);
  }
  return out;
}

// What a pattern asks for: "#,#0.#0" is grouped, at least one integer digit, two decimals.
struct Layout {
  std::string prefix;
  std::string suffix;
  bool grouped = false;
  int minIntegerDigits = 0;
  int minDecimals = 0;  // up to the rightmost "0" after the point
  int maxDecimals = 0;  // every placeholder after the point
};

Layout layoutOf(std::string_view pattern) {
  Layout layout;
  std::size_t first = 0;
  while (first < pattern.size() && !isNumberChar(pattern[first])) ++first;
  std::size_t end = first;
  for (std::size_t i = first; i < pattern.size() && isNumberChar(pattern[i]); ++i) end = i + 1;
  layout.prefix = literalText(pattern.substr(0, first));
  layout.suffix = literalText(pattern.substr(end));
  const std::string_view number = pattern.substr(first, end - first);
  bool afterPoint = false;
  int decimals = 0;
  for (const char c : number) {
    if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) layout.grouped = true;
    } else if (afterPoint) {
      ++decimals;
      if (c == '0') layout.minDecimals = decimals;
    } else if (c == '0') {
      ++layout.minIntegerDigits;
    }
  }
  layout.maxDecimals = decimals;
  // A pattern without digits still shows the integer part.
  if (number.find_first_of("0#") == std::string_view::npos) layout.minIntegerDigits = 1;
  return layout;
}

// The magnitude as 15 significant decimal digits, rounded half away from zero to `decimals`
// places: the integer digits (no leading zeros) and exactly `decimals` fraction digits. Going
// through 15 digits first makes 2.675 show as 2.68, as the user reads it, not 2.67.
void decimalDigits(double magnitude, int decimals, std::string& integer, std::string& fraction) {
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", magnitude);
  std::string digits;
  digits.push_back(text[0]);
  digits.append(text + 2, 14);
  const int exponent = std::atoi(text + 17);
  int pointAt = exponent + 1;  // digits before the point
  const long keep = static_cast<long>(pointAt) + decimals;
  if (magnitude == 0 || keep < 0) {
    digits.assign(static_cast<std::size_t>(decimals), '0');
    pointAt = 0;
  } else if (keep < static_cast<long>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = digits.size();
      for (; i > 0; --i) {
        if (digits[i - 1] != '9') {
          ++digits[i - 1];
          break;
        }
        digits[i - 1] = '0';
      }
      if (i == 0) {  // 9.99 -> 10.00
        digits.insert(digits.begin(), '1');
        ++pointAt;
      }
    }
  } else {
    digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
  }
  // Digits before the point may be missing (0.05 has none) or be fewer than the point needs.
  if (pointAt <= 0) {
    digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
    pointAt = 0;
  }
  integer = digits.substr(0, static_cast<std::size_t>(pointAt));
  fraction = digits.substr(static_cast<std::size_t>(pointAt));
  const std::size_t nonZero = integer.find_first_not_of('0');
  integer.erase(0, nonZero == std::string::npos ? integer.size() : nonZero);
}

std::string grouped(const std::string& integer, char separator) {
  std::string out;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(integer[i]);
  }
  return out;
}

}  // namespace

NumberSeparators screenSeparators() {
  const ScreenNumberFormat format = screenNumberFormat();
  return {format.thousandSeparator, format.decimalSeparator};
}

std::string formatPattern(double value, std::string_view pattern, NumberSeparators separators) {
  const Layout layout = layoutOf(pattern);
  if (!std::isfinite(value)) value = 0;
  std::string integer;
  std::string fraction;
  decimalDigits(std::fabs(value), layout.maxDecimals, integer, fraction);
  const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  while (fraction.size() > static_cast<std::size_t>(layout.minDecimals) && fraction.back() == '0') {
    fraction.pop_back();
  }
  if (integer.size() < static_cast<std::size_t>(layout.minIntegerDigits)) {
    integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');
  }
  std::string text = layout.prefix;
  if (value < 0 && !zero) text.push_back('-');
  text += layout.grouped ? grouped(integer, separators.thousands) : integer;
  if (!fraction.empty()) {
    text.push_back(separators.decimal);
    text += fraction;
  }
  text += layout.suffix;
  return text;
}

std::string balanceText(double balance, NumberSeparators separators) {
  if (!std::isfinite(balance)) return formatPattern(0, ",0.00", separators);
  // From the double itself: single precision would show 1.234.567,88 for 1.234.567,89.
  if (balance > 0) return formatPattern(balance, ",0.00 B", separators);
  if (balance < 0) return formatPattern(-balance, ",0.00 A", separators);
  return formatPattern(0, ",0.00", separators);
}

}  // namespace zt::mobile::ops
