/*
 * Holds the column list and every row in memory. Because of that, rowCount() is known at once, and
 * the positional readers are overridden to index a row directly instead of going through column
 * names.
 */
#pragma once
// The rows of one statement run by the embedded engine, read whole when the statement ran.
#include <vector>

#include "server/erpdb/column_index.h"
#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_value.h"

namespace zt::erp {

class EmbeddedResultSet : public ResultSet {
 public:
  using Row = std::vector<tsql::SqlValue>;

  EmbeddedResultSet(std::vector<ColumnInfo> columns, std::vector<Row> rows);

  bool next() override;
  const std::vector<ColumnInfo>& columns() const override { return columns_; }
  // Known without reading, because every row was read before construction.
  std::optional<std::size_t> rowCount() const override { return rows_.size(); }
  bool isNull(std::string_view column) const override;
  std::string text(std::string_view column) const override;
  std::int64_t integer(std::string_view column) const override;
  double number(std::string_view column) const override;
  double dateTime(std::string_view column) const override;
  Bytes blob(std::string_view column) const override;
  std::string firstText() const override;
  bool firstIsNull() const override;

  std::optional<std::size_t> position(std::string_view column) const override;
  std::int64_t integerAt(std::size_t column) const override;
  double numberAt(std::size_t column) const override;
  double dateTimeAt(std::size_t column) const override;
  void textAt(std::size_t column, std::string& out) const override;

 private:
  const tsql::SqlValue& value(std::string_view column) const;
  const tsql::SqlValue& valueAt(std::size_t index) const;
  double dateOf(const tsql::SqlValue& value, std::string_view column) const;

  std::vector<ColumnInfo> columns_;
  // Maps column names to positions and is built from columns_ at construction.
  ColumnIndex index_;
  std::vector<Row> rows_;
  std::size_t row_ = 0;  // 1-based position; 0 before the first row
};

}  // namespace zt::erp
