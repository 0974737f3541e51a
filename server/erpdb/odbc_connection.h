#pragma once
// The ERP connection to SQL Server through unixODBC (FreeTDS's driver by default).
//
// Every result set is read completely into memory and its statement handle freed before open()
// returns, so the single connection can run the next statement at once; no MARS is needed (FreeTDS
// does not offer it reliably). Text travels as UTF-16 in both directions (SQLExecDirectW,
// SQL_C_WCHAR), so Turkish letters survive whatever code page the server's columns use.
#include <memory>
#include <string>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/odbc_connection_string.h"
#include "server/erpdb/odbc_handle.h"

namespace zt::erp {

class OdbcConnection : public ErpConnection {
 public:
  explicit OdbcConnection(OdbcOptions options = {});
  ~OdbcConnection() override;
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // Drops any open connection first. Fails within options.loginTimeoutSeconds when the server
  // cannot be reached; the ErpError carries the driver's states and messages, never the password.
  // After a failure the object is disconnected and may try again.
  void connect(const ConnectParams& params) override;
  bool connected() const override { return static_cast<bool>(dbc_); }
  // Rolls back an open transaction, then closes the connection. Never throws.
  void disconnect() override;

  // Runs the batch in one SQLExecDirect; results without columns (row counts) are skipped and the
  // first result set with columns is returned. A batch that yields none gives an empty result.
  // An error anywhere in the batch, also after the returned result set, throws ErpError.
  std::unique_ptr<ResultSet> open(const std::string& sql) override;
  // Runs the batch in one SQLExecDirect and consumes every result it produces.
  void execute(const std::string& batch) override;
  // Prepares `sql`, binds each value with SQLBindParameter and executes it; results as open().
  std::unique_ptr<ResultSet> query(const std::string& sql,
                                   const std::vector<SqlParameter>& parameters) override;

  // Autocommit is on outside transactions; a transaction turns it off until commit or rollback.
  void startTransaction() override;
  // A failed commit leaves the transaction open so that the caller can roll it back.
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return inTransaction_; }

 private:
  OdbcHandle runBatch(const std::string& sql);
  std::unique_ptr<ResultSet> firstResult(const OdbcHandle& statement);
  void endTransaction(SQLSMALLINT completion);
  void requireConnection() const;

  OdbcOptions options_;
  OdbcHandle env_;
  OdbcHandle dbc_;  // allocated only while connected
  bool inTransaction_ = false;
};

}  // namespace zt::erp
