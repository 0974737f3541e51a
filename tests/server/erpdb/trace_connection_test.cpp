/*
 * Tests the tracing wrapper that sits around another ERP connection and appends one entry per call
 * to a trace file. Each entry is a header line with timestamp, action, duration in milliseconds
 * and outcome. For SQL calls the header is followed by the statement's lines and a blank line. The
 * tests drive a SQLite-backed double, or a subclass of it that fails and echoes, then read the
 * file back. They check the entries, that the password never appears, that entries from several
 * threads stay whole, and that an unwritable trace is reported once through a callback while calls
 * still run.
 */
#include "server/erpdb/trace_connection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "server/erpdb/odbc_result_set.h"
#include "support/sqlite_erp_double.h"
#include "support/test_paths.h"

namespace zt::erp {
namespace {

// A distinctive password, so that any copy of it in the trace can be found with a plain search.
constexpr const char* kPassword = "Gizli-Parola-99";

// Reads the whole file in binary mode so that its bytes, line endings included, come back as
// written.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// getline drops the piece after a final newline, so text ending in a newline gives no extra empty
// line, while a blank separator line still comes out as an empty string.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// "2026-12-14 05:41:02.123 | <action> | <n> ms | <outcome>"
void expectHeader(const std::string& line, const std::string& action, const std::string& outcome) {
  // Group 1 captures the action and group 2 the outcome. The timestamp and millisecond count are
  // checked only for their shape, since their values vary from run to run.
  static const std::regex header(
      R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \| (.*) \| \d+ ms \| (.*)$)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(line, match, header)) << line;
  EXPECT_EQ(match[1].str(), action) << line;
  EXPECT_EQ(match[2].str(), outcome) << line;
}

class TracingConnectionTest : public testing::Test {
 protected:
  TracingConnectionTest() {
    // The double is kept as a raw pointer before ownership moves into the tracer, so the test can
    // still tell it to fail.
    auto inner = std::make_unique<test::SqliteErpDouble>(dir_.path() / "erp.db");
    double_ = inner.get();
    connection_ = std::make_unique<TracingConnection>(std::move(inner), tracePath());
  }

  std::filesystem::path tracePath() const { return dir_.path() / "ERPTRACE.LOG"; }

  test::TempDir dir_;
  test::SqliteErpDouble* double_ = nullptr;
  std::unique_ptr<TracingConnection> connection_;
};

TEST_F(TracingConnectionTest, EachCallIsTracedWithTimeDurationOutcomeAndText) {
  connection_->connect({"erp.local", "ZENTARO", "sa", kPassword});
  // A two-line statement: each of its lines is written on its own line, followed by a blank line.
  connection_->execute("CREATE TABLE T (ID INTEGER);\nINSERT INTO T VALUES (1);");
  auto result = connection_->open("SELECT ID FROM T");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("ID"), 1);  // results pass through unchanged
  // From here on, any statement containing BOOM fails in the double, which produces a FAILED
  // entry.
  double_->failWhenContains("BOOM");
  EXPECT_THROW(connection_->execute("UPDATE T SET ID = 2 -- BOOM\n"), ErpError);
  connection_->startTransaction();
  EXPECT_TRUE(connection_->inTransaction());
  connection_->rollback();
  connection_->startTransaction();
  connection_->commit();

  const std::string trace = readFile(tracePath());
  EXPECT_EQ(trace.find(kPassword), std::string::npos);
  const std::vector<std::string> l = lines(trace);
  // 15 lines in total. That is 1 for connect, 4 for the two-line execute, 3 for open and 3 for the
  // failed execute. The four transaction calls add 1 each, since they carry no SQL.
  ASSERT_EQ(l.size(), 15u) << trace;
  expectHeader(l[0], "connect server=erp.local database=ZENTARO user=sa", "OK");
  expectHeader(l[1], "execute", "OK");
  EXPECT_EQ(l[2], "CREATE TABLE T (ID INTEGER);");
  EXPECT_EQ(l[3], "INSERT INTO T VALUES (1);");
  EXPECT_EQ(l[4], "");
  expectHeader(l[5], "open", "OK");
  EXPECT_EQ(l[6], "SELECT ID FROM T");
  EXPECT_EQ(l[7], "");
  expectHeader(l[8], "execute", "FAILED: forced failure on 'BOOM'");
  // The statement's own trailing newline adds no second blank line, so the entry is still three
  // lines.
  EXPECT_EQ(l[9], "UPDATE T SET ID = 2 -- BOOM");
  EXPECT_EQ(l[10], "");
  expectHeader(l[11], "start transaction", "OK");
  expectHeader(l[12], "rollback", "OK");
  expectHeader(l[13], "start transaction", "OK");
  expectHeader(l[14], "commit", "OK");
}

// A driver that repeats the login, password included, in its error text, and reports row counts.
class EchoingDouble : public test::SqliteErpDouble {
 public:
  using SqliteErpDouble::SqliteErpDouble;
  void connect(const ConnectParams& params) override {
    // The error text repeats the password and contains a line break. The expected outcome below
    // shows the password masked as *** and the two lines joined by a blank.
    throw ErpError("login failed for " + params.user + "/" + params.password + "\nat server");
  }
  std::unique_ptr<ResultSet> open(const std::string&) override {
    // Three rows of one column, so that the open entry can report a row count.
    std::vector<std::vector<OdbcValue>> rows(3, std::vector<OdbcValue>{std::int64_t{1}});
    return std::make_unique<OdbcResultSet>(std::vector<ColumnInfo>{{"N"}}, std::move(rows));
  }
};

TEST_F(TracingConnectionTest, PasswordNeverReachesTheTraceAndRowCountsDo) {
  TracingConnection connection(std::make_unique<EchoingDouble>(dir_.path() / "echo.db"),
                               tracePath());
  EXPECT_THROW(connection.connect({"erp.local", "ZENTARO", "sa", kPassword}), ErpError);
  // The row count of 3 is that of the result EchoingDouble built.
  EXPECT_EQ(connection.open("SELECT N FROM X")->rowCount(), 3u);

  const std::string trace = readFile(tracePath());
  EXPECT_EQ(trace.find(kPassword), std::string::npos) << trace;
  const std::vector<std::string> l = lines(trace);
  ASSERT_GE(l.size(), 2u);
  expectHeader(l[0], "connect server=erp.local database=ZENTARO user=sa",
               "FAILED: login failed for sa/*** at server");
  expectHeader(l[1], "open", "OK, 3 rows");
}

TEST_F(TracingConnectionTest, ConcurrentEntriesDoNotInterleave) {
  constexpr int kThreads = 4;
  constexpr int kCalls = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread owns its connection and its own database file, but all of them write to the same
    // trace path.
    threads.emplace_back([&, t] {
      // One connection per thread, as the server's connections share one trace file.
      TracingConnection connection(
          std::make_unique<test::SqliteErpDouble>(dir_.path() / ("erp" + std::to_string(t))),
          tracePath());
      for (int i = 0; i < kCalls; ++i) {
        // Each statement spans two lines, so every entry is four lines: header, two SQL lines and
        // a blank.
        connection.execute("SELECT " + std::to_string(t) + " AS T,\n  " + std::to_string(i) +
                           " AS I");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::vector<std::string> l = lines(readFile(tracePath()));
  // 4 threads times 40 calls times 4 lines is 640 lines. Any interleaving would break the
  // four-line grouping checked below.
  ASSERT_EQ(l.size(), static_cast<std::size_t>(kThreads * kCalls * 4));
  std::set<std::string> seen;
  static const std::regex first(R"(^SELECT (\d+) AS T,$)");
  static const std::regex second(R"(^  (\d+) AS I$)");
  for (std::size_t at = 0; at < l.size(); at += 4) {
    expectHeader(l[at], "execute", "OK");
    std::smatch t, i;
    ASSERT_TRUE(std::regex_match(l[at + 1], t, first)) << l[at + 1];
    ASSERT_TRUE(std::regex_match(l[at + 2], i, second)) << l[at + 2];
    EXPECT_EQ(l[at + 3], "");
    // Collecting thread/call pairs shows that each of the 160 calls got its own whole entry.
    seen.insert(t[1].str() + "/" + i[1].str());
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kCalls));
}

TEST_F(TracingConnectionTest, UnwritableTraceIsReportedOnceAndCallsStillWork) {
  std::vector<std::string> problems;
  // The parent folder does not exist, so the trace file cannot be opened. The third argument
  // collects each problem message.
  TracingConnection connection(
      std::make_unique<test::SqliteErpDouble>(dir_.path() / "erp.db"),
      dir_.path() / "missing-folder" / "ERPTRACE.LOG",
      [&problems](const std::string& message) { problems.push_back(message); });
  connection.execute("CREATE TABLE T (ID INTEGER)");
  connection.execute("INSERT INTO T VALUES (7)");
  auto result = connection.open("SELECT ID FROM T");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("ID"), 7);
  // Three calls were made but there is only one report, and it names the file.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("ERPTRACE.LOG"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace zt::erp
