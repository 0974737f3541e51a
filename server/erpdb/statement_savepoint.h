#pragma once
// One T-SQL statement of a batch under its own SQLite savepoint, so that the statement (which
// may translate into several SQLite statements) takes effect whole or not at all, with
// SQL Server's rules for what a failure undoes:
// - no explicit transaction open (autocommit): keep() commits the statement on its own; a
//   failed statement is undone and the statements before it stay committed;
// - inside an explicit transaction: keep() commits nothing; a failed statement is undone alone,
//   or with XACT_ABORT ON the whole transaction is rolled back.
struct sqlite3;

namespace zt::erp {

class StatementSavepoint {
 public:
  // Opens the savepoint; throws ErpError when SQLite refuses. `xactAbort` is read when the
  // statement fails, so a change made by the statement itself counts.
  StatementSavepoint(sqlite3* db, const bool& xactAbort);
  // Undoes the statement as described above unless keep() succeeded; never throws.
  ~StatementSavepoint();
  StatementSavepoint(const StatementSavepoint&) = delete;
  StatementSavepoint& operator=(const StatementSavepoint&) = delete;

  // Ends the statement keeping its work. Throws ErpError when the commit fails (a lock held by
  // another connection); the destructor then undoes the statement.
  void keep();

 private:
  sqlite3* db_;
  const bool& xactAbort_;
  bool explicitTransaction_;
  bool kept_ = false;
};

}  // namespace zt::erp
