#pragma once
// A query on the adapter's ERP connection: its SQL text and, while open, its rows.
#include <memory>
#include <string>

#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

class ErpQuery {
 public:
  std::string sql;

  bool active() const { return rows_ != nullptr; }
  // The open rows, positioned on the first row (if any) when opened through the adapter.
  // Throws erp::ErpError when the query is closed, as reading a closed dataset does.
  erp::ResultSet& rows();
  // True when the query is open and positioned on a row.
  bool hasRow() const { return rows_ != nullptr && onRow_; }
  bool next();

  void attach(std::unique_ptr<erp::ResultSet> rows);
  void close();

 private:
  std::unique_ptr<erp::ResultSet> rows_;
  bool onRow_ = false;
};

}  // namespace zt::adapters
