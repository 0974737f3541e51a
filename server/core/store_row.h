#pragma once
// Reading columns of the settings store's rows. SOCI's sqlite3 back end types a column by its
// declared type, so an expression column (Count(*) AS SAYAC) arrives as text and a DECIMAL one as
// a double: these accessors convert whatever arrives. NULL reads as 0 or empty text.
// Columns are found by position or by name (ASCII case-insensitive); a missing name or a text
// that is no number throws std::runtime_error naming the column.
#include <soci/soci.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::core {

bool rowIsNull(const soci::row& row, std::size_t column);
// Decimal text and numbers; a fraction is cut off (as SQLite's CAST does).
std::int64_t rowInteger(const soci::row& row, std::size_t column);
double rowNumber(const soci::row& row, std::size_t column);
// Numbers in decimal with "." ; date columns as "yyyy-mm-dd hh:nn:ss".
std::string rowText(const soci::row& row, std::size_t column);

std::size_t rowColumn(const soci::row& row, std::string_view name);
inline bool rowIsNull(const soci::row& row, std::string_view name) {
  return rowIsNull(row, rowColumn(row, name));
}
inline std::int64_t rowInteger(const soci::row& row, std::string_view name) {
  return rowInteger(row, rowColumn(row, name));
}
inline double rowNumber(const soci::row& row, std::string_view name) {
  return rowNumber(row, rowColumn(row, name));
}
inline std::string rowText(const soci::row& row, std::string_view name) {
  return rowText(row, rowColumn(row, name));
}

}  // namespace zt::core
