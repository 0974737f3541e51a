/*
 * Builds EAN-13 codes: ean13 puts a number behind a prefix, pads it to twelve digits and adds the
 * check digit from ean13CheckDigit, throwing when the input is too long or not decimal.
 */
#include "server/adapters/zentaro_demo_barcode.h"

#include <charconv>
#include <stdexcept>

namespace zt::adapters {

char ean13CheckDigit(std::string_view twelveDigits) {
  if (twelveDigits.size() != 12) throw std::invalid_argument("EAN-13 needs twelve digits");
  int sum = 0;
  for (std::size_t i = 0; i < twelveDigits.size(); ++i) {
    const char digit = twelveDigits[i];
    if (digit < '0' || digit > '9') throw std::invalid_argument("EAN-13 takes digits only");
    // Weights 1, 3, 1, 3, ... from the left.
    sum += (digit - '0') * (i % 2 == 0 ? 1 : 3);
  }
  // The outer modulo makes a sum ending in 0 give '0' rather than the character after '9'.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string ean13(std::string_view prefix, std::uint64_t number) {
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  const std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
  if (prefix.size() + digits.size() > 12) throw std::invalid_argument("EAN-13 number too long");
  std::string code(prefix);
  // ean13("869", 1) pads eight zeros to 869000000001, whose weighted sum of 38 gives check digit
  // 2, so 8690000000012.
  code.append(12 - prefix.size() - digits.size(), '0');
  code.append(digits);
  code += ean13CheckDigit(code);
  return code;
}

}  // namespace zt::adapters
