#pragma once
// Prepared SQLite statements of the embedded engine kept from batch to batch, by statement shape
// (tsql_shape.h), so that a query asked again with other values is neither translated nor
// prepared again. Bounded: the least recently used statement goes when the cache is full.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "server/erpdb/tsql_translator.h"

struct sqlite3_stmt;

namespace zt::erp {

class StatementCache {
 public:
  struct Entry {
    tsql::Translated translated;
    sqlite3_stmt* statement = nullptr;  // owned by the cache
  };

  static constexpr std::size_t kDefaultCapacity = 64;

  explicit StatementCache(std::size_t capacity = kDefaultCapacity);
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The entry kept under `key`, now the most recently used; null when there is none.
  Entry* find(const std::string& key);
  // Keeps `statement` under `key` (the cache finalizes it from now on), replacing an entry of
  // the same key and dropping the least recently used one when full.
  Entry& add(const std::string& key, tsql::Translated translated, sqlite3_stmt* statement);
  void remove(const std::string& key);
  // Finalizes every kept statement: call before the connection closes and whenever the schema
  // that the translations read may have changed.
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  using Order = std::list<std::pair<std::string, Entry>>;  // most recently used first

  std::size_t capacity_;
  Order entries_;
  std::unordered_map<std::string, Order::iterator> byKey_;
};

}  // namespace zt::erp
