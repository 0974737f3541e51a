/*
 * Opens one SQLite file per database name inside a folder and runs each batch through a fresh
 * EmbeddedBatch that shares the connection's session settings and caches. connect() resolves and
 * checks the file, opens it without SQLite's per-call mutex, registers the T-SQL functions, and
 * only then adopts the handle, resets the session and reinstalls any statement observer.
 * disconnect() releases the kept statements before closing, so the caches never outlive the
 * handle. Transactions map to plain BEGIN, COMMIT and ROLLBACK, and SQLite's autocommit flag is
 * the only record of whether one is open.
 */
#include "server/erpdb/embedded_connection.h"

#include <sqlite3.h>

#include <system_error>

#include "server/erpdb/embedded_batch.h"
#include "server/erpdb/embedded_result_set.h"
#include "server/erpdb/tsql_functions.h"
#include "server/erpdb/tsql_lexer.h"

namespace zt::erp {
namespace {

// How long SQLite retries a locked file, in milliseconds, before a statement fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Accepts 1 to 128 ASCII letters, digits, '_' or '-', so no '.', '/' or '\' can reach the file
// name built from it; "Sales_2" passes and "../x" fails at '.'.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// sqlite3_trace_v2 callback: `context` is the address of the connection's observer_ and `text` is
// the unexpanded SQL. Every path returns 0.
int traceStatement(unsigned type, void* context, void* statement, void* text) {
  if (type != SQLITE_TRACE_STMT) return 0;
  // Statements of triggers come as "-- " comments: their outer statement was reported.
  const char* unexpanded = static_cast<const char*>(text);
  if (unexpanded && unexpanded[0] == '-' && unexpanded[1] == '-') return 0;
  // Prefers the text with bound values written in, falls back to the raw text when expansion
  // yields null, and uses an empty string when both are null.
  char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  const std::string sql = expanded ? expanded : (unexpanded ? unexpanded : "");
  sqlite3_free(expanded);
  (*static_cast<EmbeddedConnection::StatementObserver*>(context))(sql);
  return 0;
}

}  // namespace

// Releases the kept statements before the handle closes, through disconnect().
EmbeddedConnection::~EmbeddedConnection() {
  disconnect();
}

std::filesystem::path EmbeddedConnection::databaseFile(const std::filesystem::path& folder,
                                                       const std::string& name) {
  // The name becomes a file name: nothing in it may lead out of the folder.
  if (!validName(name)) {
    throw ErpError("invalid database name '" + name +
                   "': only letters, digits, '_' and '-' are allowed");
  }
  // The exact-case file is tried first, e.g. folder/Sales.db for "Sales"; the scan below runs only
  // when that file is missing.
  const std::filesystem::path exact = folder / (name + ".db");
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  // Database names are case-insensitive, file names are not.
  const std::string wanted = tsql::upperAscii(name + ".db");
  // Returns the first entry met whose upper-cased name matches, e.g. SALES.DB for "sales". A
  // folder that cannot be read sets `error` and yields no entries.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (tsql::upperAscii(entry.path().filename().string()) == wanted) return entry.path();
  }
  // With no match the exact path is returned even though it does not exist, so callers can create
  // it or report it missing.
  return exact;
}

void EmbeddedConnection::createDatabase(const std::filesystem::path& folder,
                                        const std::string& name) {
  // Because databaseFile also finds a file with different case, "sales" is refused when SALES.db
  // already exists.
  const std::filesystem::path file = databaseFile(folder, name);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    throw ErpError("database '" + name + "' already exists");
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // An empty file is not written until a page is: make it a real database at once.
  const int written =
      rc == SQLITE_OK ? sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) : rc;
  // The message is read before the close below, which accepts a null handle; db is null only when
  // SQLite could not allocate one.
  const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close(db);
  if (rc != SQLITE_OK || written != SQLITE_OK) {
    throw ErpError("cannot create database '" + name + "': " + message);
  }
}

void EmbeddedConnection::connect(const ConnectParams& params) {
  // The earlier handle and its kept statements go first, so a failed connect leaves the connection
  // disconnected.
  disconnect();
  if (params.server.empty()) {
    throw ErpError("no database folder given (the SERVER setting names it)");
  }
  const std::filesystem::path file = databaseFile(params.server, params.database);
  std::error_code error;
  // Gives the "does not exist" message instead of SQLite's open error, and also refuses a
  // directory of that name.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw ErpError("database '" + params.database + "' does not exist");
  }
  sqlite3* db = nullptr;
  // One thread at a time uses a connection (its callers serialise every use), so SQLite's own
  // locking of each call is not needed.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw ErpError("cannot open database '" + params.database + "': " + message);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  try {
    tsql::registerFunctions(db);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  // Only a fully set-up handle is adopted, and the observer is installed on it before any batch
  // runs.
  db_ = db;
  installObserver();
  folder_ = params.server;
  database_ = params.database;
  // Session settings such as XACT_ABORT start from their defaults on every connect.
  session_ = SessionSettings{};
}

void EmbeddedConnection::disconnect() {
  if (!db_) return;
  // The kept prepared statements belong to db_ and are finalized first; otherwise sqlite3_close_v2
  // keeps the handle alive while any of them remains.
  caches_.release();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void EmbeddedConnection::observeStatements(StatementObserver observer) {
  observer_ = std::move(observer);
  // Takes effect at once when connected; otherwise connect() installs it.
  installObserver();
}

void EmbeddedConnection::installObserver() {
  if (!db_) return;
  if (observer_) {
    // The callback gets the address of observer_, which lives as long as this object, so replacing
    // the function never leaves a stale pointer behind.
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, traceStatement, &observer_);
  } else {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  }
}

void EmbeddedConnection::exec(const char* sql) {
  if (!db_) throw ErpError("not connected");
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw ErpError(sqlite3_errmsg(db_));
  }
}

std::unique_ptr<ResultSet> EmbeddedConnection::run(const std::string& sql, bool wantRows,
                                                   const std::vector<SqlParameter>& parameters) {
  if (!db_) throw ErpError("not connected");
  std::unique_ptr<ResultSet> rows;
  try {
    // A new batch for each call: its variables last only for this batch, while session_ and
    // caches_ carry over.
    EmbeddedBatch batch(db_, folder_, database_, session_, caches_);
    rows = batch.run(sql, parameters);  // each statement keeps or undoes its own work
  } catch (const ErpError&) {
    throw;
  } catch (const std::exception& error) {
    throw ErpError(error.what());
  }
  // open() and query() never return null: a batch without rows gives an empty result with no
  // columns, on which next() returns false.
  if (wantRows && !rows)
    rows = std::make_unique<EmbeddedResultSet>(std::vector<ColumnInfo>{},
                                               std::vector<EmbeddedResultSet::Row>{});
  return rows;
}

std::unique_ptr<ResultSet> EmbeddedConnection::open(const std::string& sql) {
  return run(sql, true);
}

std::unique_ptr<ResultSet> EmbeddedConnection::query(const std::string& sql,
                                                     const std::vector<SqlParameter>& parameters) {
  return run(sql, true, parameters);
}

void EmbeddedConnection::execute(const std::string& batch) {
  run(batch, false);
}

void EmbeddedConnection::startTransaction() {
  if (inTransaction()) throw ErpError("a transaction is already open");
  exec("BEGIN");
}

void EmbeddedConnection::commit() {
  // With no transaction open, COMMIT and ROLLBACK are skipped rather than left to raise SQLite's
  // error.
  if (inTransaction()) exec("COMMIT");
}

void EmbeddedConnection::rollback() {
  if (inTransaction()) exec("ROLLBACK");
}

bool EmbeddedConnection::inTransaction() const {
  // SQLite turns autocommit off while a transaction is open.
  return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

}  // namespace zt::erp
