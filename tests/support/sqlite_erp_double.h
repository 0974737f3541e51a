#pragma once
// A test double of the ERP connection over a SQLite file, for tests that cannot have a SQL
// Server. It runs the adapters' T-SQL after a few fixed rewrites (listed in the .cpp) so that
// simple statements work, records every statement it is given, and can be told to fail. Like
// SQL Server it runs a batch statement by statement (a failure leaves the statements before it
// done) and honours SET XACT_ABORT ON (an error rolls the whole transaction back).
// The embedded T-SQL engine, not this double, is what the server runs in production.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "server/erpdb/erp_connection.h"

struct sqlite3;

namespace zt::test {

class SqliteErpDouble : public erp::ErpConnection {
 public:
  // `file` is created when missing. The connection is open right away (connect() reopens).
  explicit SqliteErpDouble(std::filesystem::path file);
  ~SqliteErpDouble() override;

  void connect(const erp::ConnectParams& params) override;
  bool connected() const override { return db_ != nullptr; }
  void disconnect() override;
  std::unique_ptr<erp::ResultSet> open(const std::string& sql) override;
  void execute(const std::string& batch) override;
  void startTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override;

  // Every open() and execute() text, as given (before rewriting).
  std::vector<std::string> log() const;
  void clearLog();
  // Any later statement whose text contains `fragment` throws ErpError when its turn comes,
  // after the statements of the batch before it have run (also BEGIN TRANSACTION, COMMIT and
  // CONNECT <database>).
  void failWhenContains(std::string fragment);
  void clearFailures();
  // The last connect() parameters.
  erp::ConnectParams lastConnect() const;

  // The T-SQL-to-SQLite rewrite that the double applies (exposed for its own test).
  static std::string rewrite(const std::string& tsql);

 private:
  void checkFailure(const std::string& sql);
  void openFile();
  std::unique_ptr<erp::ResultSet> run(const std::string& sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  std::vector<std::string> failures_;
  bool xactAbort_ = false;
  erp::ConnectParams lastConnect_;
};

}  // namespace zt::test
