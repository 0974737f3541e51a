#pragma once
// An ERP connection that writes everything it sends to the ERP into a trace file, so support
// staff can see exactly what ran, when, for how long and with what outcome.
//
// Entry layout (local time, duration in whole milliseconds):
//   2026-12-14 05:41:02.123 | open | 3 ms | OK, 12 rows
//   <the SQL text exactly as sent>
//   <empty line>
// Connecting, disconnecting and transaction steps are one header line each; connecting names the
// server, database and user, never the password. Failures read "FAILED: <error on one line>".
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/trace_file.h"

namespace zt::erp {

class TracingConnection : public ErpConnection {
 public:
  // Every call is passed to `inner` and then traced into `traceFile`; results and errors of
  // `inner` come back unchanged. Problems writing the trace go to `onProblem` (once).
  TracingConnection(std::unique_ptr<ErpConnection> inner, std::filesystem::path traceFile,
                    TraceFile::ProblemSink onProblem = {});

  void connect(const ConnectParams& params) override;
  bool connected() const override { return inner_->connected(); }
  void disconnect() override;
  std::unique_ptr<ResultSet> open(const std::string& sql) override;
  void execute(const std::string& batch) override;
  std::unique_ptr<ResultSet> query(const std::string& sql,
                                   const std::vector<SqlParameter>& parameters) override;
  void startTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return inner_->inTransaction(); }

 private:
  // Runs `call`, traces it as `action` (with `sql` when given) and passes on what it throws.
  template <typename Call>
  auto traced(std::string_view action, const std::string* sql, Call&& call);

  std::unique_ptr<ErpConnection> inner_;
  TraceFile file_;
  std::string password_;  // only to keep it out of traced error texts
};

}  // namespace zt::erp
