#pragma once
// Writing many demo rows through the ERP connection as plain T-SQL: multi-row INSERT ... VALUES
// statements of a few hundred rows each, one transaction per table.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

// The values of one row as T-SQL literals, in column order.
class DemoRow {
 public:
  DemoRow& text(std::string_view value);  // N'...' with quotes doubled
  DemoRow& integer(std::int64_t value);
  DemoRow& number(double value);       // shortest form, "." as separator
  DemoRow& date(double wireDate);      // 'dd.mm.yyyy' (read under DateFormat DMY)
  DemoRow& dateTime(double wireDate);  // 'dd.mm.yyyy hh:nn:ss'
  DemoRow& null();
  const std::string& sql() const { return sql_; }

 private:
  void add(std::string_view literal);
  std::string sql_;
};

// 0x... binary literal of `bytes` (0x for none).
std::string sqlBinary(ByteView bytes);

// One explicit transaction on the connection: committed by commit(), rolled back when the object
// goes away without it (a failure on the way).
class DemoTransaction {
 public:
  explicit DemoTransaction(erp::ErpConnection& connection);
  ~DemoTransaction();
  DemoTransaction(const DemoTransaction&) = delete;
  DemoTransaction& operator=(const DemoTransaction&) = delete;
  void commit();

 private:
  erp::ErpConnection& connection_;
  bool open_ = true;
};

// Collects rows for one table and sends them as INSERT statements of `rowsPerInsert` rows;
// finish() sends the rest. Failures propagate the connection's ErpError. Rows not yet sent when
// the writer goes away without finish() are dropped.
class DemoTableWriter {
 public:
  DemoTableWriter(erp::ErpConnection& connection, std::string_view table, std::string_view columns,
                  int rowsPerInsert);
  DemoTableWriter(const DemoTableWriter&) = delete;
  DemoTableWriter& operator=(const DemoTableWriter&) = delete;

  void add(const DemoRow& row);
  void finish();

 private:
  void flush();

  erp::ErpConnection& connection_;
  std::string insertHead_;
  int rowsPerInsert_;
  std::string pending_;
  int pendingRows_ = 0;
};

}  // namespace zt::adapters
