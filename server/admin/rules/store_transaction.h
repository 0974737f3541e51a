#pragma once
// One write transaction on the settings store: rolled back unless committed, so a change of
// several statements reaches a terminal's download whole or not at all.
#include "server/core/settings_store.h"

namespace zt::admin {

class StoreTransaction {
 public:
  // Takes the write lock at once (BEGIN IMMEDIATE); throws std::runtime_error when it cannot.
  explicit StoreTransaction(core::TsqliteDM& store);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  void commit();

 private:
  core::TsqliteDM& store_;
  bool open_ = true;
};

}  // namespace zt::admin
