#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace zt {
namespace {

// Enough for any double in fixed notation with a few hundred decimals asked for.
constexpr std::size_t kBufferSize = 1100;
constexpr int kMaxDecimals = 700;

bool isAllZeroDigits(std::string_view text) {
  return text.find_first_of("123456789") == std::string_view::npos;
}

// Significant digits the rounding reads: enough for any amount or quantity typed or computed,
// few enough to hide the binary representation and the noise of a few operations on it.
constexpr int kSignificantDigits = 15;

// The finite, non-negative magnitude rounded half away from zero to `decimals` places: its digits
// without the point, and how many of them stand before it (at least 0; leading zeros kept).
struct RoundedDigits {
  std::string digits;
  std::size_t integerDigits = 0;
};

RoundedDigits roundedDigits(double magnitude, int decimals) {
  RoundedDigits out;
  if (magnitude == 0) {
    out.digits.assign(static_cast<std::size_t>(decimals), '0');
    return out;
  }
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  std::string digits(1, scientific[0]);
  digits.append(scientific.substr(2, e - 2));
  std::string_view exponentText = scientific.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  long pointAt = exponent + 1;  // digits before the point; 0 or less for 0.0x
  if (pointAt < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
    pointAt = 1;
  }
  const auto keep = static_cast<std::size_t>(pointAt + decimals);
  if (keep < digits.size()) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = digits.size();
      for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
      if (i == 0) {  // 9.99 -> 10.00
        digits.insert(digits.begin(), '1');
        ++pointAt;
      } else {
        ++digits[i - 1];
      }
    }
  } else {
    digits.append(keep - digits.size(), '0');
  }
  out.digits = std::move(digits);
  out.integerDigits = static_cast<std::size_t>(pointAt);
  return out;
}

}  // namespace

std::string formatShortest(double value) {
  if (value == 0) return "0";  // also -0.0
  char buffer[kBufferSize];
  const double magnitude = std::fabs(value);
  const bool plain = std::isfinite(value) && magnitude >= 1e-6 && magnitude < 1e21;
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  char buffer[kBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && std::isfinite(value) && isAllZeroDigits(text)) text.erase(0, 1);
  return text;
}

std::string formatDotFixed(double value, int decimals) {
  std::string text = formatFixed(value, decimals);
  const std::size_t digits = text.front() == '-' ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return text;
}

std::string formatRounded(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (!std::isfinite(value)) return formatFixed(value, decimals);
  const RoundedDigits rounded = roundedDigits(std::fabs(value), decimals);
  std::string integer = rounded.digits.substr(0, rounded.integerDigits);
  const std::string fraction = rounded.digits.substr(rounded.integerDigits);
  const std::size_t nonZero = integer.find_first_not_of('0');
  integer.erase(0, nonZero == std::string::npos ? integer.size() : nonZero);
  if (integer.empty()) integer.push_back('0');
  std::string text;
  if (value < 0 && !isAllZeroDigits(rounded.digits)) text.push_back('-');
  text += integer;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

double roundDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const std::string text = formatRounded(value, decimals);
  double rounded = 0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

std::string formatInteger(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
  // from_chars takes '-' but not '+'; a '+' followed by another sign must still fail.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace zt
