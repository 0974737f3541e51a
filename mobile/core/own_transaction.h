#pragma once
// A save that is whole or not at all: run under the connection's lock in a transaction of its
// own. Work another user of the connection left open is committed first (it is not this save's
// to undo); then every statement of `work` commits together, or on any exception all of them
// are rolled back and the exception goes on.
#include <type_traits>
#include <utility>

#include "mobile/core/local_database.h"

namespace zt::mobile {

template <typename Work>
auto inOwnTransaction(LocalDatabase& db, Work&& work) {
  auto guard = db.lock();
  db.commit();
  db.startTransaction();
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      std::forward<Work>(work)();
      db.commit();
    } else {
      auto result = std::forward<Work>(work)();
      db.commit();
      return result;
    }
  } catch (...) {
    db.rollback();
    throw;
  }
}

}  // namespace zt::mobile
