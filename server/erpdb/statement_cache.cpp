/*
 * A least-recently-used cache of prepared statements: entries_ is kept in order of use and byKey_
 * points into it. std::list iterators stay valid when splice moves a node, so the map needs no
 * update on a hit.
 */
#include "server/erpdb/statement_cache.h"

#include <sqlite3.h>

namespace zt::erp {

// A capacity of 0 is raised to 1 so add() always has room for the new entry.
StatementCache::StatementCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

StatementCache::~StatementCache() {
  clear();
}

StatementCache::Entry* StatementCache::find(const std::string& key) {
  const auto found = byKey_.find(key);
  if (found == byKey_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->second;
}

StatementCache::Entry& StatementCache::add(const std::string& key, tsql::Translated translated,
                                           sqlite3_stmt* statement) {
  // An old entry under the same key is removed first so it does not count against the capacity.
  remove(key);
  while (entries_.size() >= capacity_) {
    sqlite3_finalize(entries_.back().second.statement);
    byKey_.erase(entries_.back().first);
    entries_.pop_back();
  }
  entries_.emplace_front(key, Entry{std::move(translated), statement});
  byKey_[key] = entries_.begin();
  return entries_.front().second;
}

void StatementCache::remove(const std::string& key) {
  const auto found = byKey_.find(key);
  if (found == byKey_.end()) return;
  sqlite3_finalize(found->second->second.statement);
  entries_.erase(found->second);
  byKey_.erase(found);
}

void StatementCache::clear() {
  for (auto& [key, entry] : entries_) sqlite3_finalize(entry.statement);
  entries_.clear();
  byKey_.clear();
}

}  // namespace zt::erp
