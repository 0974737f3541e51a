/*
 * Converts a soci::row column to a null test, a 64-bit integer, a double or text, whatever type
 * the back end gave the column, and finds a column by name. Each public reader returns early on
 * NULL and then switches on the column's SOCI data type. Text that must become a number goes
 * through parseNumber, which throws naming the column. Integers and dates that must become text go
 * through formatInteger and dateText.
 */
#include "server/core/store_row.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "common/number_text.h"
#include "server/core/ascii_names.h"

namespace zt::core {
namespace {

[[noreturn]] void throwNotNumber(const soci::row& row, std::size_t column,
                                 const std::string& text) {
  throw std::runtime_error("column " + row.get_properties(column).get_name() + ": '" + text +
                           "' is not a number");
}

// from_chars must consume the whole text, so '', ' 12' and '12abc' all throw, while '2.75' gives
// 2.75.
double parseNumber(const soci::row& row, std::size_t column, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) throwNotNumber(row, column, text);
  return value;
}

// Pads on the left with zeros up to width, so 7 at width 2 gives '07'. A value already that wide
// or wider is appended unchanged.
void appendPadded(std::string& out, int value, int width) {
  const std::string digits = formatInteger(value);
  for (auto length = digits.size(); length < static_cast<std::size_t>(width); ++length) {
    out.push_back('0');
  }
  out += digits;
}

// std::tm counts years from 1900 and months from 0, hence the +1900 and +1 offsets.
std::string dateText(const std::tm& when) {
  std::string out;
  appendPadded(out, when.tm_year + 1900, 4);
  out.push_back('-');
  appendPadded(out, when.tm_mon + 1, 2);
  out.push_back('-');
  appendPadded(out, when.tm_mday, 2);
  out.push_back(' ');
  appendPadded(out, when.tm_hour, 2);
  out.push_back(':');
  appendPadded(out, when.tm_min, 2);
  out.push_back(':');
  appendPadded(out, when.tm_sec, 2);
  return out;
}

}  // namespace

bool rowIsNull(const soci::row& row, std::size_t column) {
  return row.get_indicator(column) == soci::i_null;
}

std::int64_t rowInteger(const soci::row& row, std::size_t column) {
  if (rowIsNull(row, column)) return 0;
  switch (row.get_properties(column).get_data_type()) {
    case soci::dt_integer:
      return row.get<int>(column);
    case soci::dt_long_long:
      return row.get<long long>(column);
    case soci::dt_unsigned_long_long:
      return static_cast<std::int64_t>(row.get<unsigned long long>(column));
    case soci::dt_double:
      return static_cast<std::int64_t>(std::trunc(row.get<double>(column)));
    // A whole number is taken exactly first. Otherwise the text is read as a double and its
    // fraction cut off, so '2.75' gives 2 and '-2.75' gives -2.
    case soci::dt_string: {
      const std::string text = row.get<std::string>(column);
      if (const auto whole = parseWholeNumber(text)) return *whole;
      return static_cast<std::int64_t>(std::trunc(parseNumber(row, column, text)));
    }
    default:
      throwNotNumber(row, column, rowText(row, column));
  }
}

double rowNumber(const soci::row& row, std::size_t column) {
  if (rowIsNull(row, column)) return 0;
  switch (row.get_properties(column).get_data_type()) {
    case soci::dt_double:
      return row.get<double>(column);
    case soci::dt_string:
      return parseNumber(row, column, row.get<std::string>(column));
    case soci::dt_integer:
    case soci::dt_long_long:
    case soci::dt_unsigned_long_long:
      // Integer types go through rowInteger, so each integer width is read with its own get<>.
      return static_cast<double>(rowInteger(row, column));
    default:
      throwNotNumber(row, column, rowText(row, column));
  }
}

std::string rowText(const soci::row& row, std::size_t column) {
  if (rowIsNull(row, column)) return {};
  switch (row.get_properties(column).get_data_type()) {
    case soci::dt_string:
      return row.get<std::string>(column);
    case soci::dt_double:
      return formatShortest(row.get<double>(column));
    case soci::dt_integer:
    case soci::dt_long_long:
    case soci::dt_unsigned_long_long:
      return formatInteger(rowInteger(row, column));
    case soci::dt_date:
      return dateText(row.get<std::tm>(column));
    default:
      throw std::runtime_error("column " + row.get_properties(column).get_name() +
                               " cannot be read as text");
  }
}

// A linear search in which the first column whose name matches wins when several columns share a
// name.
std::size_t rowColumn(const soci::row& row, std::string_view name) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (sameName(row.get_properties(i).get_name(), name)) return i;
  }
  throw std::runtime_error("no column " + std::string(name) + " in the row");
}

}  // namespace zt::core
