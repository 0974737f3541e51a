#pragma once
// EAN-13 barcodes for the demo stock units.
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::adapters {

// The check digit of the first twelve digits of an EAN-13 code ('0'-'9'). Throws
// std::invalid_argument when `twelveDigits` is not exactly twelve decimal digits.
char ean13CheckDigit(std::string_view twelveDigits);

// A full EAN-13 code: `prefix` (the GS1 country prefix, e.g. "869" for Türkiye) followed by
// `number` left-padded with zeros to fill twelve digits, then the check digit. Throws
// std::invalid_argument when the prefix and number do not fit in twelve digits.
std::string ean13(std::string_view prefix, std::uint64_t number);

}  // namespace zt::adapters
