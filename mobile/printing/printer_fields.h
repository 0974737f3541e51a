#pragma once
// How the hand-held layout writes one value: numbers by the design's decimals, texts cut or
// padded to the field's width, and Turkish letters replaced where the printer's font lacks them.
#include <optional>
#include <string>
#include <string_view>

#include "common/print_records.h"

namespace zt::mobile::printing {

// "#,#0" when decimals <= 0, else exactly `decimals` decimals: "," between thousands, "."
// before the decimals, rounded half away from zero, a leading "-" when negative. nullopt when
// the value is not finite.
std::optional<std::string> formatPrinterNumber(double value, int decimals);

// The number padded on the left to `width`; a number wider than that is kept whole. A value
// that is not finite gives `width` times '*'.
std::string paddedNumber(double value, int decimals, int width);

// The number in a field `width` wide (padded on the left). A number that does not fit, or is
// not finite, gives `width` times '*' (a cut amount would be a wrong amount). Without a width
// (<= 0) the number as it is, or "" when it is not finite.
std::string numberInField(double value, int decimals, int width);

// `text` padded with spaces on the left to `width` characters; longer text is kept whole.
std::string padLeft(std::string text, int width);

// `text` cut to `width` bytes or padded with spaces on the right; width <= 0 leaves it alone.
std::string fitText(std::string text, int width);

// The Turkish letters of a UTF-8 text as plain ASCII letters (ğ->g, İ->I, ...).
std::string withoutTurkishLetters(std::string_view utf8);

// A VAT summary line: "(%18) " or "(% 8) " (rates of 10 and below get a blank), the base and the
// VAT amount each padded on the left to 10 with `decimals` decimals, joined by " = ". Empty for
// a slot whose VAT amount is 0.
std::string vatSummaryLine(const wire::TPrnKdvRec& slot, int decimals);

}  // namespace zt::mobile::printing
