/*
 * Serves reads of rows that are already in memory: next() moves a 1-based cursor, and each reader
 * finds its column through the ColumnIndex built from columns_ and reads the current row by
 * position. Named and positional readers end in the same valueAt() check, so a read before the
 * first row or after the last throws. Dates may be held as numbers or as text and are turned into
 * the day count that ResultSet::dateTime() returns.
 */
#include "server/erpdb/embedded_result_set.h"

#include "server/erpdb/tsql_lexer.h"

namespace zt::erp {

EmbeddedResultSet::EmbeddedResultSet(std::vector<ColumnInfo> columns, std::vector<Row> rows)
    : columns_(std::move(columns)), index_(columns_), rows_(std::move(rows)) {}

bool EmbeddedResultSet::next() {
  // With 2 rows, successive calls set row_ to 1, 2, 3, 3, so next() returns true, true, false,
  // false.
  if (row_ < rows_.size())
    ++row_;
  else
    row_ = rows_.size() + 1;
  return row_ <= rows_.size();
}

const tsql::SqlValue& EmbeddedResultSet::valueAt(std::size_t index) const {
  if (row_ == 0 || row_ > rows_.size()) throw ErpError("no current row");
  // A row shorter than the index asked for throws instead of reading past its end; any index on a
  // result with no columns does.
  if (index >= rows_[row_ - 1].size()) throw ErpError("the result has no columns");
  return rows_[row_ - 1][index];
}

const tsql::SqlValue& EmbeddedResultSet::value(std::string_view column) const {
  if (const auto i = index_.find(column)) return valueAt(*i);
  throw ErpError("field '" + std::string(column) + "' not found");
}

bool EmbeddedResultSet::isNull(std::string_view column) const {
  return value(column).isNull();
}

std::string EmbeddedResultSet::text(std::string_view column) const {
  return value(column).asText();
}

std::int64_t EmbeddedResultSet::integer(std::string_view column) const {
  return value(column).asInteger();
}

double EmbeddedResultSet::number(std::string_view column) const {
  return value(column).asReal();
}

double EmbeddedResultSet::dateTime(std::string_view column) const {
  return dateOf(value(column), column);
}

double EmbeddedResultSet::dateOf(const tsql::SqlValue& v, std::string_view column) const {
  // NULL reads as date 0, and numbers are taken as day counts already.
  if (v.isNull()) return 0;
  if (v.kind != tsql::SqlValue::Kind::Text) return v.asReal();
  // Dates are kept in the stored form; other date text goes through it.
  auto civil = tsql::civilFromStoredDate(v.bytes);
  if (!civil) {
    const auto stored = tsql::storedDateFromText(v.bytes);
    if (stored) civil = tsql::civilFromStoredDate(*stored);
  }
  // Text that neither form parses throws, naming the column and the text.
  if (!civil) throw ErpError("field '" + std::string(column) + "' holds no date: " + v.bytes);
  return wire::toWireDate(*civil);
}

Bytes EmbeddedResultSet::blob(std::string_view column) const {
  const tsql::SqlValue& v = value(column);
  // A blob gives its bytes as they are; any other kind gives its text form.
  const std::string bytes = v.kind == tsql::SqlValue::Kind::Blob ? v.bytes : v.asText();
  return Bytes(bytes.begin(), bytes.end());
}

std::string EmbeddedResultSet::firstText() const {
  return valueAt(0).asText();
}

bool EmbeddedResultSet::firstIsNull() const {
  return valueAt(0).isNull();
}

std::optional<std::size_t> EmbeddedResultSet::position(std::string_view column) const {
  return index_.find(column);
}

std::int64_t EmbeddedResultSet::integerAt(std::size_t column) const {
  return valueAt(column).asInteger();
}

double EmbeddedResultSet::numberAt(std::size_t column) const {
  return valueAt(column).asReal();
}

double EmbeddedResultSet::dateTimeAt(std::size_t column) const {
  // The name only feeds the error text, and a position past the columns gives an empty name.
  return dateOf(valueAt(column), column < columns_.size() ? columns_[column].name : "");
}

void EmbeddedResultSet::textAt(std::size_t column, std::string& out) const {
  const tsql::SqlValue& v = valueAt(column);
  // Text and blob bytes are copied into the existing buffer of out; other kinds go through
  // asText().
  if (v.kind == tsql::SqlValue::Kind::Text || v.kind == tsql::SqlValue::Kind::Blob) {
    out.assign(v.bytes);
  } else {
    out = v.asText();
  }
}

}  // namespace zt::erp
