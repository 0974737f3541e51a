#pragma once
// The server's one adapter and the lock that serialises its use: a command holds the lock
// from its first adapter call to its last (an upload from the start of its transaction to the
// commit or rollback). The administration screens take the same lock.
#include <mutex>
#include <stdexcept>

#include "server/adapters/universal_data_mod.h"

namespace zt::protocol {

class SharedAdapter {
 public:
  // `adapter` may be null: a server without a configured ERP still answers the commands that
  // need no ERP; the others fail.
  explicit SharedAdapter(adapters::TztUniversalDataMod* adapter) : adapter_(adapter) {}

  // Exclusive use of the adapter for as long as the object lives.
  class Use {
   public:
    explicit Use(SharedAdapter& shared) : lock_(shared.mutex_), adapter_(shared.adapter_) {
      if (!adapter_) throw std::runtime_error("no ERP adapter is configured");
    }
    adapters::TztUniversalDataMod* operator->() const { return adapter_; }
    adapters::TztUniversalDataMod& operator*() const { return *adapter_; }

   private:
    std::unique_lock<std::mutex> lock_;
    adapters::TztUniversalDataMod* adapter_;
  };

  Use use() { return Use(*this); }
  bool configured() const { return adapter_ != nullptr; }

 private:
  std::mutex mutex_;
  adapters::TztUniversalDataMod* adapter_;
};

}  // namespace zt::protocol
