#include "mobile/operations/number_display.h"

#include <cmath>

#include "common/number_text.h"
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
  // The one rounding rule of amounts (number_text.h): what is shown is what is stored.
  const std::string digits = formatRounded(std::fabs(value), layout.maxDecimals);
  const std::size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  if (integer == "0") integer.clear();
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
