#include "mobile/core/sql_values.h"

#include <charconv>
#include <cmath>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/sql_text.h"

namespace zt::mobile {

namespace {
// The digits a double of an amount or a quantity carries reliably; more would show binary noise
// such as 0.30000000000000004.
constexpr int kSignificantDigits = 15;
}  // namespace

std::string sqlInteger(std::int64_t value) {
  return formatInteger(value);
}

std::string sqlNumber(double value) {
  if (!std::isfinite(value)) return "NULL";
  if (value == 0) return "0";  // also -0.0
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, kSignificantDigits);
  return std::string(buffer, result.ptr);
}

std::string sqlDateTimeText(double wireDate) {
  return sqlQuote(formatIsoDateTime(wireDate));
}

std::string sqlText(std::string_view text) {
  return sqlQuote(text);
}

}  // namespace zt::mobile
