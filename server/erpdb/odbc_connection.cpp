/*
 * Runs SQL over one ODBC connection handle that lives under the environment allocated in the
 * constructor. connect opens dbc_ from the connection string and keeps it only after login
 * succeeds. Each open, query or execute allocates its own statement handle, which is freed before
 * the call returns. firstResult skips results without columns, reads the first one with columns
 * into memory through readOdbcResult and drains the rest, so errors of later statements still
 * throw. inTransaction_ records whether autocommit is off: startTransaction sets it, commit,
 * rollback and disconnect end it.
 */
#include "server/erpdb/odbc_connection.h"

#include <cstdint>

#include "server/erpdb/odbc_parameters.h"
#include "server/erpdb/odbc_result_reader.h"
#include "server/erpdb/redaction.h"

namespace zt::erp {
namespace {

// ODBC takes integer attribute values in the pointer argument itself, so the number is cast rather
// than pointed to.
SQLPOINTER integerAttribute(std::intptr_t value) {
  return reinterpret_cast<SQLPOINTER>(value);
}

// Moves to the next result of the batch; false when there is none. Errors of later statements of
// a batch surface here.
bool nextResult(const OdbcHandle& statement) {
  // SQL_NO_DATA is tested before checkOdbc, so reaching the end of the batch returns false instead
  // of throwing.
  const SQLRETURN rc = SQLMoreResults(statement.get());
  if (rc == SQL_NO_DATA) return false;
  checkOdbc(rc, statement, "the batch failed");
  return true;
}

// Loops until SQLMoreResults reports no further result. An error in any remaining statement throws
// from nextResult, so callers never return normally from a batch that failed part-way.
void drainResults(const OdbcHandle& statement) {
  while (nextResult(statement)) {
  }
}

// A count of 0 marks a row count or a statement without a result set, which firstResult passes
// over.
bool hasColumns(const OdbcHandle& statement) {
  SQLSMALLINT count = 0;
  checkOdbc(SQLNumResultCols(statement.get(), &count), statement, "cannot count result columns");
  return count > 0;
}

}  // namespace

OdbcConnection::OdbcConnection(OdbcOptions options)
    : options_(std::move(options)), env_(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
  // The ODBC version has to be set on the environment before a connection handle is allocated
  // under it, which is why it happens here, once, ahead of any connect.
  checkOdbc(SQLSetEnvAttr(env_.get(), SQL_ATTR_ODBC_VERSION, integerAttribute(SQL_OV_ODBC3), 0),
            env_, "ODBC 3 is not available");
}

OdbcConnection::~OdbcConnection() {
  disconnect();
}

void OdbcConnection::connect(const ConnectParams& params) {
  // Dropping the old connection first means a failure below leaves the object disconnected, not
  // attached to the previous server.
  disconnect();
  // The new handle stays local until login succeeds. On a throw it is freed on the way out and
  // dbc_ remains empty.
  OdbcHandle dbc(SQL_HANDLE_DBC, env_.get());
  // Both time-outs bound the login: drivers differ in which one they apply to the TCP connect.
  const auto timeout = integerAttribute(options_.loginTimeoutSeconds);
  // The return codes are not checked, so a driver that rejects one of these attributes still gets
  // its connect attempt.
  SQLSetConnectAttr(dbc.get(), SQL_ATTR_LOGIN_TIMEOUT, timeout, SQL_IS_UINTEGER);
  SQLSetConnectAttr(dbc.get(), SQL_ATTR_CONNECTION_TIMEOUT, timeout, SQL_IS_UINTEGER);
  std::vector<SQLWCHAR> text = toSqlWide(buildOdbcConnectionString(options_, params));
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc = SQLDriverConnectW(dbc.get(), nullptr, text.data(), SQL_NTS, nullptr, 0,
                                         &outLength, SQL_DRIVER_NOPROMPT);
  if (!odbcSucceeded(rc)) {
    std::string diagnostics = odbcDiagnostics(dbc);
    // The driver can report no diagnostic records. The whole message, including server, database
    // and diagnostics, goes through redacted together with the password.
    if (diagnostics.empty()) diagnostics = "the driver gave no reason";
    throw ErpError(redacted("cannot connect to " + params.server + " (database " + params.database +
                                "): " + diagnostics,
                            params.password));
  }
  dbc_ = std::move(dbc);
  // A new connection starts with autocommit on, so no transaction is open.
  inTransaction_ = false;
}

void OdbcConnection::disconnect() {
  if (!dbc_) return;
  // The rollback result is ignored so that disconnect cannot throw. The handle is freed whether or
  // not the rollback worked.
  if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK);
  inTransaction_ = false;
  SQLDisconnect(dbc_.get());
  dbc_.reset();
}

void OdbcConnection::requireConnection() const {
  if (!dbc_) throw ErpError("not connected to the ERP database");
}

OdbcHandle OdbcConnection::runBatch(const std::string& sql) {
  requireConnection();
  OdbcHandle statement(SQL_HANDLE_STMT, dbc_.get());
  std::vector<SQLWCHAR> text = toSqlWide(sql);
  // The length excludes the NUL that toSqlWide appends, hence size() - 1.
  const SQLRETURN rc =
      SQLExecDirectW(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size() - 1));
  // SQL_NO_DATA: a first statement that touched no rows; the batch goes on.
  if (rc != SQL_NO_DATA) checkOdbc(rc, statement, "the batch failed");
  // The handle comes back positioned on the first result. firstResult or drainResults has to
  // consume it before it is freed.
  return statement;
}

std::unique_ptr<ResultSet> OdbcConnection::open(const std::string& sql) {
  return firstResult(runBatch(sql));
}

std::unique_ptr<ResultSet> OdbcConnection::query(const std::string& sql,
                                                 const std::vector<SqlParameter>& parameters) {
  requireConnection();
  OdbcHandle statement(SQL_HANDLE_STMT, dbc_.get());
  std::vector<SQLWCHAR> text = toSqlWide(sql);
  checkOdbc(SQLPrepareW(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size() - 1)),
            statement, "the query could not be prepared");
  SQLSMALLINT markers = 0;
  checkOdbc(SQLNumParams(statement.get(), &markers), statement, "cannot count the parameters");
  // A count mismatch is refused before anything is bound. For "SELECT ? + ?" with one value,
  // markers is 2 and size is 1, so this throws instead of executing with an unbound marker.
  if (static_cast<std::size_t>(markers) != parameters.size()) {
    throw ErpError("the statement has " + std::to_string(markers) + " parameter markers and " +
                   std::to_string(parameters.size()) + " values were given");
  }
  // The bound buffers are read at SQLExecute, so they live until it returned.
  const OdbcParameterBuffers buffers = bindOdbcParameters(statement, parameters);
  const SQLRETURN rc = SQLExecute(statement.get());
  // SQL_NO_DATA here means a searched UPDATE or DELETE that touched no rows, which is not an
  // error.
  if (rc != SQL_NO_DATA) checkOdbc(rc, statement, "the query failed");
  return firstResult(statement);
}

std::unique_ptr<ResultSet> OdbcConnection::firstResult(const OdbcHandle& statement) {
  // Checks the current result before advancing. For "UPDATE ...; SELECT ...", the update's row
  // count has no columns, the loop moves on, and the SELECT is read and returned.
  do {
    if (hasColumns(statement)) {
      std::unique_ptr<ResultSet> result = readOdbcResult(statement);
      drainResults(statement);
      return result;
    }
  } while (nextResult(statement));
  // None of the results had columns, so the caller gets a result set with no columns and no rows.
  return std::make_unique<OdbcResultSet>();
}

void OdbcConnection::execute(const std::string& batch) {
  // The handle is kept in a local so that it lives while the remaining results are drained.
  const OdbcHandle statement = runBatch(batch);
  drainResults(statement);
}

void OdbcConnection::startTransaction() {
  requireConnection();
  // Nested transactions are refused rather than silently merged into the open one.
  if (inTransaction_) throw ErpError("a transaction is already open");
  checkOdbc(SQLSetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT, integerAttribute(SQL_AUTOCOMMIT_OFF),
                              SQL_IS_UINTEGER),
            dbc_, "cannot start a transaction");
  inTransaction_ = true;
}

void OdbcConnection::endTransaction(SQLSMALLINT completion) {
  // If SQLEndTran fails, the throw skips both lines below. inTransaction_ stays true and
  // autocommit stays off, so the caller can still roll back.
  checkOdbc(SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), completion), dbc_,
            completion == SQL_COMMIT ? "commit failed" : "rollback failed");
  // Cleared before autocommit is re-enabled because the transaction has already ended. A failure
  // in the next step must not leave the flag claiming otherwise.
  inTransaction_ = false;
  checkOdbc(SQLSetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT, integerAttribute(SQL_AUTOCOMMIT_ON),
                              SQL_IS_UINTEGER),
            dbc_, "cannot switch autocommit back on");
}

void OdbcConnection::commit() {
  // Without an open transaction, commit does nothing, and so does rollback below.
  if (!inTransaction_) return;
  endTransaction(SQL_COMMIT);
}

void OdbcConnection::rollback() {
  if (!inTransaction_) return;
  try {
    endTransaction(SQL_ROLLBACK);
  } catch (const ErpError&) {
    // Neither leaving autocommit off nor switching it on (which would commit) is safe now; ending
    // the session makes the server roll the transaction back.
    disconnect();
    // The original error is rethrown after disconnect, so the caller learns why the rollback
    // failed and finds the object disconnected.
    throw;
  }
}

}  // namespace zt::erp
