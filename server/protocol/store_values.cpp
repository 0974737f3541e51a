/*
 * Reads a store column as the wire's day number. It tries year-month-day first, then
 * day-month-year; the time fields are optional and stay 0 when absent. Otherwise non-empty text is
 * taken as a number of days.
 */
#include "server/protocol/store_values.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/wire_date.h"

namespace zt::protocol {

double storeDate(const soci::row& row, std::size_t column) {
  const std::string text = core::rowText(row, column);
  int a = 0, b = 0, c = 0, h = 0, n = 0, sec = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &a, &b, &c, &h, &n, &sec) >= 3) {
    return wire::toWireDate({a, b, c, h, n, sec, 0});
  }
  if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d", &a, &b, &c, &h, &n, &sec) >= 3) {
    return wire::toWireDate({c, b, a, h, n, sec, 0});
  }
  return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

}  // namespace zt::protocol
