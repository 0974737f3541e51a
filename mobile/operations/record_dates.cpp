/*
 * Formats a civil date, or a date and time, as zero-padded text and returns it quoted as an SQL
 * literal.
 */
#include "mobile/operations/record_dates.h"

#include <cstdio>

#include "common/sql_text.h"

namespace zt::mobile::ops {

std::string sqlDayLiteral(const wire::CivilDateTime& d) {
  char text[16];
  // Each field is taken modulo its printed width, so the text always fits the buffer; a year of
  // 12345 prints as 2345.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return sqlQuote(text);
}

std::string sqlStampLiteral(const wire::CivilDateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year % 10000, d.month % 100,
                d.day % 100, d.hour % 100, d.minute % 100, d.second % 100);
  return sqlQuote(text);
}

}  // namespace zt::mobile::ops
