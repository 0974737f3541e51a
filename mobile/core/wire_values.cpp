#include "mobile/core/wire_values.h"

#include <charconv>
#include <cmath>

#include "common/little_endian.h"

namespace zt::mobile {

namespace {

// As sqlNumber: the digits a double of an amount or a quantity carries reliably.
constexpr int kSignificantDigits = 15;
// Whole numbers below this print with all their digits and no exponent in that form.
constexpr double kPlainWholeLimit = 1e15;

// Writes `c` as UTF-8 at `out`; returns the end.
char* putUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

bool isHigh(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

void readWireTextInto(ByteView field, std::string& out) {
  const std::size_t units = field.size() / 2;
  // At most three bytes per unit (a pair of units makes four). Growing keeps the capacity, so a
  // buffer reused row after row stops allocating.
  out.resize(units * 3);
  char* const begin = out.data();
  char* end = begin;
  const std::uint8_t* at = field.data();
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = wire::loadU16(at + 2 * i);
    if (unit == 0) break;
    if (unit < 0x80) {
      *end++ = static_cast<char>(unit);
      continue;
    }
    if (isHigh(unit) && i + 1 < units) {
      const char32_t next = wire::loadU16(at + 2 * (i + 1));
      if (isLow(next)) {
        end = putUtf8(end, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    end = putUtf8(end, isHigh(unit) || isLow(unit) ? 0xFFFD : unit);
  }
  out.resize(static_cast<std::size_t>(end - begin));
}

NumberLiteral numberLiteral(double value) {
  NumberLiteral literal;
  if (!std::isfinite(value)) return literal;
  if (value == std::trunc(value) && std::fabs(value) < kPlainWholeLimit) {
    literal.kind = NumberLiteral::Kind::Integer;  // "0" for -0.0 too
    literal.integer = static_cast<std::int64_t>(value);
    return literal;
  }
  char* const end = literal.text + sizeof literal.text - 1;
  const auto printed =
      std::to_chars(literal.text, end, value, std::chars_format::general, kSignificantDigits);
  *printed.ptr = '\0';
  literal.length = static_cast<std::size_t>(printed.ptr - literal.text);
  const std::string_view digits(literal.text, literal.length);
  // Rounded to 15 digits a fraction may become whole ("123456789012346"): an integer literal.
  if (digits.find_first_not_of("-0123456789") == std::string_view::npos) {
    literal.kind = NumberLiteral::Kind::Integer;
    std::from_chars(literal.text, printed.ptr, literal.integer);
    return literal;
  }
  literal.kind = NumberLiteral::Kind::Real;
  return literal;
}

}  // namespace zt::mobile
