#pragma once
// Numbers typed on the terminal's screens. One rule everywhere: the text is trimmed, an empty
// text is 0, every "," counts as the decimal point, and the rest must be a finite number written
// in plain decimal digits (an exponent is allowed). Grouped text such as "1.234,5" is refused,
// and so are "nan" and "inf": a number shown on a screen is never read back from its display.
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::mobile::ops {

// What the user typed is not a number; the message names the text.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the user typed with blanks cut off both ends.
std::string_view trimmedInput(std::string_view text);
// The same as a string.
std::string trimmedValue(std::string_view value);

// Throws InputError ("'abc' geçerli bir sayı değil").
double readTypedNumber(std::string_view text);

// The text as the editable fields show a number: no grouping, "," as decimal separator, at most
// `decimals` digits after it with trailing zeros dropped (1234.5 -> "1234,5", 2 -> "2"), so that
// readTypedNumber reads back the same value to that precision.
std::string editableNumber(double value, int decimals = 4);

}  // namespace zt::mobile::ops
