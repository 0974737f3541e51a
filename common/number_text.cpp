#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zt {
namespace {

// Enough for any double in fixed notation with a few hundred decimals asked for.
constexpr std::size_t kBufferSize = 1100;
constexpr int kMaxDecimals = 700;

bool isAllZeroDigits(std::string_view text) {
  return text.find_first_of("123456789") == std::string_view::npos;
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
