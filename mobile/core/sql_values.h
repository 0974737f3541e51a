#pragma once
// Values of the downloaded records as SQL literals for the terminal's INSERT statements. None
// depends on the process locale: numbers always use "." and no grouping.
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::mobile {

// Decimal digits with a leading "-" when negative.
std::string sqlInteger(std::int64_t value);
// The shortest general form with at most 15 significant digits (12.5 -> "12.5", 0.1 + 0.2 ->
// "0.3", 1e-05 keeps its exponent). A value that is not finite gives NULL: a bare "nan" would
// be read as a column name and break the statement.
std::string sqlNumber(double value);
// 'yyyy-mm-dd hh:nn:ss' of a wire date; no date gives '1899-12-30 00:00:00'.
std::string sqlDateTimeText(double wireDate);
// 'text' with every quote doubled.
std::string sqlText(std::string_view text);

}  // namespace zt::mobile
