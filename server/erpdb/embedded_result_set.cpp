#include "server/erpdb/embedded_result_set.h"

#include "server/erpdb/tsql_lexer.h"

namespace zt::erp {

EmbeddedResultSet::EmbeddedResultSet(std::vector<ColumnInfo> columns, std::vector<Row> rows)
    : columns_(std::move(columns)), index_(columns_), rows_(std::move(rows)) {}

bool EmbeddedResultSet::next() {
  if (row_ < rows_.size())
    ++row_;
  else
    row_ = rows_.size() + 1;
  return row_ <= rows_.size();
}

const tsql::SqlValue& EmbeddedResultSet::valueAt(std::size_t index) const {
  if (row_ == 0 || row_ > rows_.size()) throw ErpError("no current row");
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
  const tsql::SqlValue& v = value(column);
  if (v.isNull()) return 0;
  if (v.kind != tsql::SqlValue::Kind::Text) return v.asReal();
  const auto stored = tsql::storedDateFromText(v.bytes);
  const auto civil = stored ? tsql::civilFromStoredDate(*stored) : std::nullopt;
  if (!civil) throw ErpError("field '" + std::string(column) + "' holds no date: " + v.bytes);
  return wire::toWireDate(*civil);
}

Bytes EmbeddedResultSet::blob(std::string_view column) const {
  const tsql::SqlValue& v = value(column);
  const std::string bytes = v.kind == tsql::SqlValue::Kind::Blob ? v.bytes : v.asText();
  return Bytes(bytes.begin(), bytes.end());
}

std::string EmbeddedResultSet::firstText() const {
  return valueAt(0).asText();
}

bool EmbeddedResultSet::firstIsNull() const {
  return valueAt(0).isNull();
}

}  // namespace zt::erp
