/*
 * Builds SQL literals: text in single quotes with inner apostrophes doubled, optionally
 * N-prefixed. It also writes wire dates, formatted day first and quoted.
 */
#include "common/sql_text.h"

#include "common/date_pattern.h"
#include "common/wire_date.h"

namespace zt {
namespace {

// The wire date is read to the nearest millisecond; the milliseconds themselves are not written.
std::string dateLiteral(double wireDate, std::string_view pattern) {
  return "'" + formatDatePattern(pattern, wire::fromWireDate(wireDate)) + "'";
}

}  // namespace

// The reserve covers the two outer quotes, and each doubled apostrophe grows the string past it.
// For example, O'Neil becomes 'O''Neil'.
std::string sqlQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  for (const char c : text) {
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

// The N prefix sits outside the quotes, so ab gives N'ab'.
std::string sqlNQuote(std::string_view text) {
  return "N" + sqlQuote(text);
}

std::string sqlDate(double wireDate) {
  return dateLiteral(wireDate, "dd.mm.yyyy");
}

std::string sqlDateTime(double wireDate) {
  return dateLiteral(wireDate, "dd.mm.yyyy hh:nn:ss");
}

std::string sqlDateTimeMinutes(double wireDate) {
  return dateLiteral(wireDate, "dd.mm.yyyy hh:nn");
}

}  // namespace zt
