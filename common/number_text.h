#pragma once
// Numbers as text for SQL statements and files: "." as decimal separator, no grouping, never
// the process locale, so every thread and every machine writes the same digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The shortest text that reads back as the same double: 1234.5 -> "1234.5", 2 -> "2",
// 0.1 -> "0.1", -0.0 -> "0". Plain digits for magnitudes from 1e-6 up to below 1e21; outside
// that range an exponent keeps the text short ("1e+21", "1e-07"). Not-finite values give
// "nan", "inf" and "-inf", which no SQL dialect reads as a number.
std::string formatShortest(double value);

// Exactly `decimals` digits after the point, rounded: formatFixed(2.5, 4) -> "2.5000". A value
// that rounds to zero carries no minus sign. `decimals` below 0 counts as 0 (no point then).
std::string formatFixed(double value, int decimals);

// Like formatFixed, but without the digit before the point when the integral part is 0:
// 0.5 -> ".5000", -0.5 -> "-.5000", 0 -> ".0000", 12.5 -> "12.5000".
std::string formatDotFixed(double value, int decimals);

// The one rounding rule for amounts and quantities, shown or stored: half away from zero at
// `decimals` places of the value's decimal digits, read to 15 significant digits first, so that
// 144.505 (in binary 144.50499999...) gives 144.51 and 2.675 gives 2.68, as the user reads them.
// Text as formatFixed writes it ("144.51", "-0.50", never "-0.00"); a value that is not finite
// is written as formatFixed writes it.
std::string formatRounded(double value, int decimals);
// The same as a number: the double nearest to the rounded decimal value.
double roundDecimal(double value, int decimals);

std::string formatInteger(std::int64_t value);

// A whole number written as an optional sign ('+' or '-') and decimal digits, nothing else (no
// blanks, no point). nullopt for anything else and for values outside the int64 range.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

}  // namespace zt
