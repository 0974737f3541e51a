#include "server/erpdb/statement_savepoint.h"

#include <sqlite3.h>

#include "server/erpdb/erp_connection.h"

namespace zt::erp {
namespace {

void run(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw ErpError(sqlite3_errmsg(db));
  }
}

// For undoing: a step that fails leaves the state that the checks after it look at.
void attempt(sqlite3* db, const char* sql) {
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool transactionOpen(sqlite3* db) {
  return sqlite3_get_autocommit(db) == 0;
}

}  // namespace

StatementSavepoint::StatementSavepoint(sqlite3* db, const bool& xactAbort)
    : db_(db), xactAbort_(xactAbort), explicitTransaction_(transactionOpen(db)) {
  run(db_, "SAVEPOINT zt_statement");
}

void StatementSavepoint::keep() {
  run(db_, "RELEASE zt_statement");  // outside a transaction this is the statement's commit
  kept_ = true;
}

StatementSavepoint::~StatementSavepoint() {
  if (kept_) return;
  // Some errors (disk full, I/O) make SQLite roll back the whole transaction by itself.
  if (!transactionOpen(db_)) return;
  if (explicitTransaction_ && xactAbort_) {
    attempt(db_, "ROLLBACK");
    return;
  }
  attempt(db_, "ROLLBACK TO zt_statement");
  attempt(db_, "RELEASE zt_statement");
  // Outside a transaction nothing may stay open, even when the release above failed.
  if (!explicitTransaction_ && transactionOpen(db_)) attempt(db_, "ROLLBACK");
}

}  // namespace zt::erp
