#pragma once
// A result set held wholly in memory: the ODBC connection reads every row before open() returns,
// so the connection is free for the next statement without MARS.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/bytes.h"
#include "common/wire_date.h"
#include "server/erpdb/column_index.h"
#include "server/erpdb/erp_connection.h"

namespace zt::erp {

// One field value as read from the driver; std::monostate is NULL.
using OdbcValue =
    std::variant<std::monostate, std::int64_t, double, std::string, Bytes, wire::CivilDateTime>;

class OdbcResultSet : public ResultSet {
 public:
  OdbcResultSet() = default;
  OdbcResultSet(std::vector<ColumnInfo> columns, std::vector<std::vector<OdbcValue>> rows);

  bool next() override;
  const std::vector<ColumnInfo>& columns() const override { return columns_; }
  std::optional<std::size_t> rowCount() const override { return rows_.size(); }

  // Columns are found by name without regard to case, as SQL Server names them. Values convert
  // between kinds where that has a meaning: numbers read as text in shortest form with '.',
  // date-times read as text "dd.mm.yyyy hh:nn:ss" (the time left out at midnight), numeric text
  // reads as a number.
  bool isNull(std::string_view column) const override;
  std::string text(std::string_view column) const override;
  std::int64_t integer(std::string_view column) const override;
  double number(std::string_view column) const override;
  double dateTime(std::string_view column) const override;
  Bytes blob(std::string_view column) const override;
  std::string firstText() const override;
  bool firstIsNull() const override;

 private:
  const std::vector<OdbcValue>& row() const;
  const OdbcValue& value(std::string_view column) const;

  std::vector<ColumnInfo> columns_;
  ColumnIndex index_;
  std::vector<std::vector<OdbcValue>> rows_;
  std::ptrdiff_t current_ = -1;
};

}  // namespace zt::erp
