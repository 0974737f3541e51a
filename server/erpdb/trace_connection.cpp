/*
 * Wraps another ErpConnection and records each call in a TraceFile. Every public method passes its
 * work to traced() as a lambda that calls inner_. traced() times the call, builds one header line
 * plus the SQL text for SQL calls, appends that entry, and then returns the result or rethrows the
 * error from inner_.
 */
#include "server/erpdb/trace_connection.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <type_traits>

#include "common/number_text.h"
#include "common/wire_date.h"
#include "server/erpdb/redaction.h"

namespace zt::erp {
namespace {

std::string timestamp(const wire::CivilDateTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return buf;
}

// Error texts may span lines; the header keeps them on one.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// No result, or a result that does not know its row count, is logged as plain OK. A count of 12
// gives "OK, 12 rows" and a count of 1 gives "OK, 1 row".
std::string outcomeOf(const std::unique_ptr<ResultSet>& result) {
  const auto rows = result ? result->rowCount() : std::nullopt;
  if (!rows) return "OK";
  return "OK, " + formatInteger(static_cast<std::int64_t>(*rows)) + (*rows == 1 ? " row" : " rows");
}

}  // namespace

TracingConnection::TracingConnection(std::unique_ptr<ErpConnection> inner,
                                     std::filesystem::path traceFile,
                                     TraceFile::ProblemSink onProblem)
    : inner_(std::move(inner)), file_(std::move(traceFile), std::move(onProblem)) {}

template <typename Call>
auto TracingConnection::traced(std::string_view action, const std::string* sql, Call&& call) {
  // The header uses wall-clock time, while the duration uses a steady clock so a clock change
  // cannot make it negative.
  const wire::CivilDateTime startedAt = wire::nowLocal();
  const auto started = std::chrono::steady_clock::now();
  const auto write = [&](const std::string& outcome) {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::string entry = timestamp(startedAt) + " | " + std::string(action) + " | " +
                        formatInteger(took.count()) + " ms | " + outcome + "\n";
    if (sql) {
      entry += *sql;
      // The SQL always ends in a newline and is followed by one empty line, which separates
      // entries.
      if (sql->empty() || sql->back() != '\n') entry += '\n';
      entry += '\n';
    }
    file_.append(entry);
  };
  try {
    // A call that returns nothing is logged as OK. A call that returns a result is logged with its
    // row count, and the result is passed on.
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      write("OK");
    } else {
      auto result = call();
      write(outcomeOf(result));
      return result;
    }
  } catch (const std::exception& e) {
    // The password is masked before line breaks are flattened, and the exception is rethrown
    // unchanged; only the traced copy of its text is redacted.
    write("FAILED: " + oneLine(redacted(e.what(), password_)));
    throw;
  } catch (...) {
    write("FAILED");
    throw;
  }
}

void TracingConnection::connect(const ConnectParams& params) {
  // Stored before the call so that a failing connect already has its error text redacted.
  password_ = params.password;
  const std::string action =
      "connect server=" + params.server + " database=" + params.database + " user=" + params.user;
  // oneLine stops a server, database or user name that contains a line break from splitting the
  // header.
  traced(oneLine(action), nullptr, [&] { inner_->connect(params); });
}

void TracingConnection::disconnect() {
  traced("disconnect", nullptr, [&] { inner_->disconnect(); });
}

std::unique_ptr<ResultSet> TracingConnection::open(const std::string& sql) {
  return traced("open", &sql, [&] { return inner_->open(sql); });
}

std::unique_ptr<ResultSet> TracingConnection::query(const std::string& sql,
                                                    const std::vector<SqlParameter>& parameters) {
  // The text as prepared; the values travel apart from it and are not traced.
  const std::string action =
      "query with " + formatInteger(static_cast<std::int64_t>(parameters.size())) + " parameters";
  return traced(action, &sql, [&] { return inner_->query(sql, parameters); });
}

void TracingConnection::execute(const std::string& batch) {
  traced("execute", &batch, [&] { inner_->execute(batch); });
}

void TracingConnection::startTransaction() {
  traced("start transaction", nullptr, [&] { inner_->startTransaction(); });
}

void TracingConnection::commit() {
  traced("commit", nullptr, [&] { inner_->commit(); });
}

void TracingConnection::rollback() {
  traced("rollback", nullptr, [&] { inner_->rollback(); });
}

}  // namespace zt::erp
