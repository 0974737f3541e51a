#include "server/erpdb/schema_cache.h"

#include <sqlite3.h>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_lexer.h"
#include "server/erpdb/tsql_translator.h"

namespace zt::erp {
namespace {

// Finalizes a one-off statement however columns() leaves, including when it throws;
// sqlite3_finalize on null does nothing.
struct StatementHandle {
  sqlite3_stmt* statement = nullptr;
  ~StatementHandle() { sqlite3_finalize(statement); }
};

}  // namespace

SchemaCache::~SchemaCache() {
  release();
}

void SchemaCache::release() {
  sqlite3_finalize(cookieQuery_);
  cookieQuery_ = nullptr;
  cookieDb_ = nullptr;
  clear();
}

void SchemaCache::clear() {
  tables_.clear();
  cookie_.reset();
}

bool SchemaCache::refresh(sqlite3* db) {
  // A different connection needs its own prepared statement, so the old one is finalized and
  // everything kept is dropped.
  if (cookieDb_ != db) {
    release();
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &cookieQuery_, nullptr) != SQLITE_OK) {
      throw ErpError(std::string("the schema version cannot be read: ") + sqlite3_errmsg(db));
    }
    cookieDb_ = db;
  }
  const int rc = sqlite3_step(cookieQuery_);
  const std::int64_t cookie = rc == SQLITE_ROW ? sqlite3_column_int64(cookieQuery_, 0) : 0;
  // The statement is reset right after the step so it does not stay active between batches.
  sqlite3_reset(cookieQuery_);
  if (rc != SQLITE_ROW) {
    // Forgetting the cookie makes the next successful refresh report a change.
    clear();
    throw ErpError(std::string("the schema version cannot be read: ") + sqlite3_errmsg(db));
  }
  // An empty cookie_ never equals a value, so the first refresh after construction or clear()
  // returns true.
  if (cookie_ == cookie) return false;
  tables_.clear();
  cookie_ = cookie;
  return true;
}

std::optional<SchemaCache::Columns> SchemaCache::columns(sqlite3* db, const std::string& table) {
  const std::string key = tsql::upperAscii(table);
  // Stored nullopt answers are returned too, so a missing table is not looked up again until the
  // schema changes.
  if (const auto known = tables_.find(key); known != tables_.end()) return known->second;
  StatementHandle handle;
  const std::string sql = "PRAGMA table_info(" + tsql::quoteName(table) + ")";
  // A database that is busy or locked is not a missing table: say so instead of guessing.
  const auto unreadable = [&] {
    return ErpError("the columns of " + table + " cannot be read: " + sqlite3_errmsg(db));
  };
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &handle.statement, nullptr) != SQLITE_OK) {
    throw unreadable();
  }
  Columns list;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(handle.statement)) == SQLITE_ROW) {
    // table_info puts the column name in field 1 and the declared type in field 2.
    const auto* name = sqlite3_column_text(handle.statement, 1);
    const auto* type = sqlite3_column_text(handle.statement, 2);
    list.emplace_back(tsql::upperAscii(name ? reinterpret_cast<const char*>(name) : ""),
                      type ? reinterpret_cast<const char*>(type) : "");
  }
  if (rc != SQLITE_DONE) throw unreadable();
  std::optional<Columns> found;
  // SQLite returns no rows for an unknown table, so an empty list is stored as nullopt.
  if (!list.empty()) found = std::move(list);
  tables_[key] = found;
  return found;
}

}  // namespace zt::erp
