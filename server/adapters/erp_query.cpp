/*
 * Holds an ERP result set and whether it stands on a row. attach and next move it forward and
 * record the outcome; close drops both.
 */
#include "server/adapters/erp_query.h"

namespace zt::adapters {

erp::ResultSet& ErpQuery::rows() {
  if (!rows_) throw erp::ErpError("query is not open: " + sql);
  return *rows_;
}

bool ErpQuery::next() {
  onRow_ = rows_ != nullptr && rows_->next();
  return onRow_;
}

void ErpQuery::attach(std::unique_ptr<erp::ResultSet> rows) {
  rows_ = std::move(rows);
  onRow_ = rows_ != nullptr && rows_->next();
}

void ErpQuery::close() {
  rows_.reset();
  onRow_ = false;
}

}  // namespace zt::adapters
