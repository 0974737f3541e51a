#pragma once
// Literals for the SQL text that the server builds: quoted text with inner quotes doubled, and
// the dates that SQL Server reads after "Set DateFormat DMY".
#include <string>
#include <string_view>

namespace zt {

// 'text' with every ' doubled, so no value can end the literal early.
std::string sqlQuote(std::string_view text);
// N'text' (a Unicode literal for NVARCHAR columns), quotes doubled as in sqlQuote.
std::string sqlNQuote(std::string_view text);

// Quoted date literals of a wire date (days since 30.12.1899, see wire_date.h). A value that
// names no day (0, not finite, out of range) is written as 30.12.1899.
// 'dd.mm.yyyy'
std::string sqlDate(double wireDate);
// 'dd.mm.yyyy hh:nn:ss' (24-hour clock; the date is read to the nearest millisecond first)
std::string sqlDateTime(double wireDate);
// 'dd.mm.yyyy hh:nn' (seconds are dropped, not rounded)
std::string sqlDateTimeMinutes(double wireDate);

}  // namespace zt
