#pragma once
// Numbers as the terminal's screens show them, by display pattern, with the separators of the
// screen formats (Turkish: "." groups thousands, "," before the decimals) written explicitly.
// No process-wide locale is read or changed.
#include <string>
#include <string_view>

namespace zt::mobile::ops {

struct NumberSeparators {
  char thousands = '.';
  char decimal = ',';
};

// The separators the screens use: those of the formats the main menu sets (turkish_formats.h).
NumberSeparators screenSeparators();

// Formats by a display pattern of the screens: ",0.00" and "#,#0.#0" (grouped, two decimals),
// ",0.000" (grouped, three decimals), ",0.00 B" (a literal suffix after the digits), "0.00"
// (no grouping). Rounds half away from zero at the last shown digit; "-0,00" is shown as
// "0,00". A value that is not finite is shown as "0,00" in the pattern's decimals.
std::string formatPattern(double value, std::string_view pattern,
                          NumberSeparators separators = screenSeparators());

// The balance text of a customer, from the double: ",0.00 B" when positive
// (the customer owes), ",0.00 A" of the absolute value when negative, ",0.00" for zero.
std::string balanceText(double balance, NumberSeparators separators = screenSeparators());

}  // namespace zt::mobile::ops
