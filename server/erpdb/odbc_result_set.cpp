/*
 * Holds an ODBC result that has been read completely into memory and answers typed reads of the
 * current row by column name. Each read goes from value() to row(), which checks the cursor, and
 * uses index_ to find the field; a helper in the anonymous namespace then turns the stored variant
 * into the kind asked for. The cursor starts before the first row, so next() must return true
 * before any read. A read made before that, or after next() has returned false, throws ErpError.
 */
#include "server/erpdb/odbc_result_set.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/number_text.h"

namespace zt::erp {
namespace {

// Midnight is shown as a date alone. Any nonzero time field, milliseconds included, adds the time,
// but milliseconds are never printed.
std::string dateText(const wire::CivilDateTime& t) {
  char buf[32];
  const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0 && t.millisecond == 0;
  if (midnight) {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.day, t.month, t.year);
  } else {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
  }
  return buf;
}

// Leading spaces and one '+' are skipped because std::from_chars accepts neither. It then reads
// the longest numeric prefix, so "12abc" gives 12; when nothing parses, value stays 0.
double textNumber(const std::string& s) {
  double value = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  while (begin != end && *begin == ' ') ++begin;
  if (begin != end && *begin == '+') ++begin;
  std::from_chars(begin, end, value);
  return value;
}

// NULL (std::monostate) reads as empty text, and bytes are copied as they are, with no decoding.
std::string asText(const OdbcValue& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return formatInteger(*i);
  if (auto* d = std::get_if<double>(&v)) return formatShortest(*d);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<Bytes>(&v)) return std::string(b->begin(), b->end());
  if (auto* t = std::get_if<wire::CivilDateTime>(&v)) return dateText(*t);
  return {};
}

// Bytes and NULL read as 0, and date-times read as the wire date number from toWireDate.
double asNumber(const OdbcValue& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return textNumber(*s);
  if (auto* t = std::get_if<wire::CivilDateTime>(&v)) return wire::toWireDate(*t);
  return 0;
}

}  // namespace

OdbcResultSet::OdbcResultSet(std::vector<ColumnInfo> columns,
                             std::vector<std::vector<OdbcValue>> rows)
    : columns_(std::move(columns)), index_(columns_), rows_(std::move(rows)) {}

// current_ stops at rows_.size(), so calling next() again after the end keeps returning false. On
// an empty result the first call already returns false.
bool OdbcResultSet::next() {
  if (current_ < static_cast<std::ptrdiff_t>(rows_.size())) ++current_;
  return current_ < static_cast<std::ptrdiff_t>(rows_.size());
}

const std::vector<OdbcValue>& OdbcResultSet::row() const {
  if (current_ < 0 || current_ >= static_cast<std::ptrdiff_t>(rows_.size())) {
    throw ErpError("no current row");
  }
  return rows_[static_cast<std::size_t>(current_)];
}

// index_ turns the name into a position, and at() on the current row fetches the field.
const OdbcValue& OdbcResultSet::value(std::string_view column) const {
  if (const auto i = index_.find(column)) return row().at(*i);
  throw ErpError("column not found: " + std::string(column));
}

bool OdbcResultSet::isNull(std::string_view column) const {
  return std::holds_alternative<std::monostate>(value(column));
}

std::string OdbcResultSet::text(std::string_view column) const {
  return asText(value(column));
}

std::int64_t OdbcResultSet::integer(std::string_view column) const {
  const OdbcValue& v = value(column);
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* s = std::get_if<std::string>(&v)) {
    if (const auto whole = parseWholeNumber(*s)) return *whole;
  }
  // Integers and text that parseWholeNumber accepts were returned exactly above. Everything else
  // goes through asNumber, and a double that reaches the cast is truncated toward zero, so 3.7
  // gives 3 and -3.7 gives -3.
  const double d = asNumber(v);
  // Out-of-range values would be undefined to convert; they read as 0 like other non-numbers.
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(d);
}

double OdbcResultSet::number(std::string_view column) const {
  return asNumber(value(column));
}

double OdbcResultSet::dateTime(std::string_view column) const {
  const OdbcValue& v = value(column);
  if (auto* t = std::get_if<wire::CivilDateTime>(&v)) return wire::toWireDate(*t);
  return asNumber(v);
}

// Text is returned as its stored UTF-8 bytes. Numbers, date-times and NULL give empty bytes.
Bytes OdbcResultSet::blob(std::string_view column) const {
  const OdbcValue& v = value(column);
  if (auto* b = std::get_if<Bytes>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return Bytes(s->begin(), s->end());
  return {};
}

// Takes field 0 of the current row directly, without a name lookup through index_.
std::string OdbcResultSet::firstText() const {
  return asText(row().at(0));
}

bool OdbcResultSet::firstIsNull() const {
  return std::holds_alternative<std::monostate>(row().at(0));
}

}  // namespace zt::erp
