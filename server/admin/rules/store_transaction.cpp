#include "server/admin/rules/store_transaction.h"

#include <exception>

namespace zt::admin {

StoreTransaction::StoreTransaction(core::TsqliteDM& store) : store_(store) {
  store_.execute("BEGIN IMMEDIATE");
}

StoreTransaction::~StoreTransaction() {
  if (!open_) return;
  try {
    store_.execute("ROLLBACK");
  } catch (const std::exception&) {
    // SQLite has rolled back already when the failure ended the transaction itself.
  }
}

void StoreTransaction::commit() {
  store_.execute("COMMIT");
  open_ = false;
}

}  // namespace zt::admin
