#pragma once
// The ERP connection over SQLite files: one file "<folder>/<NAME>.db" per database, running
// the T-SQL that the adapters write through the translator (the subset is listed in
// TSQL_SUBSET.md). ConnectParams.server names the folder and .database the database; user and
// password are not used. Atomicity follows SQL Server, so that tests see what a real server does:
// each T-SQL statement of an execute()/open() batch takes effect whole or not at all; outside an
// explicit transaction each statement commits when it ends, and a failing statement stops the
// batch with the statements before it committed; inside startTransaction() nothing commits
// before commit(), and a failing statement is undone alone (the transaction stays open) or, after
// SET XACT_ABORT ON, rolls back the whole transaction. The ErpError names the failing statement;
// the connection stays usable. SET XACT_ABORT lasts until changed or until connect().
// SELECTs keep their translation and prepared statement from batch to batch, by shape
// (tsql_shape.h); all that is kept is dropped as soon as any connection changes the schema.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "server/erpdb/embedded_session.h"
#include "server/erpdb/engine_caches.h"
#include "server/erpdb/erp_connection.h"

struct sqlite3;

namespace zt::erp {

class EmbeddedConnection : public ErpConnection {
 public:
  EmbeddedConnection() = default;
  ~EmbeddedConnection() override;
  EmbeddedConnection(const EmbeddedConnection&) = delete;
  EmbeddedConnection& operator=(const EmbeddedConnection&) = delete;

  // Throws ErpError for a name that is not letters, digits, '_' and '-' and for a database
  // whose file does not exist (connect never creates one).
  void connect(const ConnectParams& params) override;
  bool connected() const override { return db_ != nullptr; }
  void disconnect() override;

  std::unique_ptr<ResultSet> open(const std::string& sql) override;
  void execute(const std::string& batch) override;
  // Each value becomes a variable of the batch that its marker names (sqlite3_bind underneath).
  std::unique_ptr<ResultSet> query(const std::string& sql,
                                   const std::vector<SqlParameter>& parameters) override;

  void startTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;

  // Calls `observer` with the text of every SQLite statement the engine starts from now on
  // (bound values written in), for measuring the engine against SQLite itself; an empty
  // function stops it. Kept over connect() and disconnect().
  using StatementObserver = std::function<void(const std::string& sql)>;
  void observeStatements(StatementObserver observer);

  // Creates the empty database file `name` in `folder`; ErpError when it exists already or the
  // name is not valid.
  static void createDatabase(const std::filesystem::path& folder, const std::string& name);
  // The file of database `name` in `folder`, after checking the name.
  static std::filesystem::path databaseFile(const std::filesystem::path& folder,
                                            const std::string& name);

 private:
  std::unique_ptr<ResultSet> run(const std::string& sql, bool wantRows,
                                 const std::vector<SqlParameter>& parameters = {});
  void exec(const char* sql);
  void installObserver();

  sqlite3* db_ = nullptr;
  std::filesystem::path folder_;
  std::string database_;
  SessionSettings session_;
  EngineCaches caches_;
  StatementObserver observer_;
};

}  // namespace zt::erp
