// Benchmark of the terminal's full data update (`ztmobile --update`, the administrator rebuild)
// from a demo ZENTARO ERP served by `ztuniserver --headless`, beside inserting the same rows into
// a fresh SQLite file with one prepared statement per table in one transaction. The ratio of
// the two times is the figure; the peak memory of the terminal process is the second.
// Usage: terminal_update_bench [--stock N] [--customers N] [--keep DIR]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/ini_file.h"
#include "common/number_text.h"
#include "mobile/core/local_schema.h"
#include "server/startup/demo_setup.h"
#include "support/test_paths.h"

// The environment of this process, handed to each child started by spawn so the server and
// terminal see the same variables.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Starts args[0] as a path to an executable, with no PATH search, and returns its pid at once
// without waiting. The child's stdout goes to `out` and its stderr to `out` plus ".err`", both
// truncated first. Throws when the process cannot be started.
pid_t spawn(const std::vector<std::string>& args, const fs::path& out) {
  std::vector<char*> argv;
  // posix_spawn takes non-const char pointers; the strings stay owned by `args`, which outlives
  // the call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child is opened onto `out`, so main can poll that file for the server's
  // "listening on" line.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (out.string() + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + args[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A port that is free now: the kernel picks it for a socket that is closed again at once.
int freePort() {
  // Binding to port 0 on loopback makes the kernel choose a port, and getsockname reads back which
  // one.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  // The port comes back in network byte order; ntohs turns it into the host number.
  return ntohs(address.sin_port);
}

// Whole file as one string; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// SQLITE_DONE and SQLITE_ROW count as success too, so one helper serves open, prepare, exec and
// sqlite3_step alike; any other code throws with the connection's message and the step named by
// `what`.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

// One table's column names and its rows, each row's values in the same order as `columns`.
struct TableRows {
  std::string name;
  std::vector<std::string> columns;
  // Each value comes from sqlite3_value_dup and must be released with sqlite3_value_free, which
  // main does after the baseline has bound them.
  std::vector<std::vector<sqlite3_value*>> rows;  // duplicated values, freed at the end
};

// Every row of every table of the terminal database, in memory.
std::vector<TableRows> readEveryRow(const fs::path& file, std::size_t& total) {
  sqlite3* db = nullptr;
  check(sqlite3_open(file.c_str(), &db), db, "open");
  std::vector<TableRows> tables;
  for (const auto& table : zt::mobile::localTables()) {
    TableRows t{std::string(table.name), {}, {}};
    for (const auto& c : table.columns) {
      // ID is left out here, so the baseline inserts the same columns without it.
      if (c.name != "ID") t.columns.emplace_back(c.name);
    }
    std::string sql = "SELECT ";
    // For columns A and B of table T this builds "SELECT A, B FROM T".
    for (std::size_t i = 0; i < t.columns.size(); ++i) sql += (i ? ", " : "") + t.columns[i];
    sql += " FROM " + t.name;
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare");
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& row = t.rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // A column value is valid only until the next step, so it is duplicated to keep it after
        // finalize.
        row.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
      }
    }
    sqlite3_finalize(st);
    // `total` is added to, not set, so the caller starts it at zero.
    total += t.rows.size();
    tables.push_back(std::move(t));
  }
  sqlite3_close(db);
  return tables;
}

// The baseline: the same rows into a fresh file of the same schema, one prepared statement per
// table, one transaction, then the same indexes.
double insertBaseline(const fs::path& file, const std::vector<TableRows>& tables) {
  // A file left by an earlier run is removed, so the schema is created on an empty database.
  fs::remove(file);
  sqlite3* db = nullptr;
  check(sqlite3_open(file.c_str(), &db), db, "open");
  // Tables are created before the timer starts; only the inserts and the indexes are timed.
  for (const auto& sql : zt::mobile::createTableStatements()) {
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "create");
  }
  const auto start = Clock::now();
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  for (const auto& t : tables) {
    // No statement is prepared for a table without rows.
    if (t.rows.empty()) continue;
    std::string sql = "INSERT INTO " + t.name + "(";
    std::string marks;
    // For columns KARTNO and ADI this gives "INSERT INTO T(KARTNO, ADI) VALUES(?, ?)".
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      sql += (i ? ", " : "") + t.columns[i];
      marks += i ? ", ?" : "?";
    }
    sql += ") VALUES(" + marks + ")";
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "prepare");
    for (const auto& row : t.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Bind positions start at 1; values line up with the columns because both follow the order
        // of t.columns.
        sqlite3_bind_value(st, static_cast<int>(i + 1), row[i]);
      }
      check(sqlite3_step(st), db, "insert");
      // Reset lets the same prepared statement step again; the next row's binds replace these
      // values.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  // Indexes are built in a second transaction, after every row is committed.
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  for (const auto& sql : zt::mobile::createIndexStatements()) {
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "index");
  }
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  const double seconds = secondsSince(start);
  sqlite3_close(db);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  zt::startup::DemoOptions demo;
  demo.stockCards = 100000;
  demo.customers = 50000;
  demo.port = 0;
  fs::path keep;
  // Options are read in name/value pairs; unknown names are ignored, and a value that is not a
  // whole number becomes 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const int value = static_cast<int>(zt::parseWholeNumber(argv[i + 1]).value_or(0));
    if (arg == "--stock") demo.stockCards = value;
    if (arg == "--customers") demo.customers = value;
    if (arg == "--keep") keep = argv[i + 1];
  }
  zt::test::TempDir scratch;
  // With --keep the files go to that directory; otherwise they go to the scratch directory.
  const fs::path root = keep.empty() ? scratch.path() : keep;
  const fs::path serverHome = root / "server";
  const fs::path terminalHome = root / "terminal";
  fs::create_directories(serverHome);
  fs::create_directories(terminalHome);
  const fs::path bin = zt::test::binDir();

  auto start = Clock::now();
  // The port is chosen before makeDemoHome so the demo home is written with it.
  const int port = freePort();
  demo.port = port;
  zt::startup::makeDemoHome(serverHome, demo);
  {
    // Customers are downloaded only for program types 2, 5 and 6.
    zt::IniFile ini(serverHome / "ZENTARO.DAT");
    ini.writeInteger("GENEL", "PROGRAMTIPI", 6);
    ini.save();
  }
  std::printf("demo ERP: %d stock cards, %d customers, made in %.1f s\n", demo.stockCards,
              demo.customers, secondsSince(start));

  const pid_t server = spawn({(bin / "ztuniserver").string(), "--home", serverHome.string(),
                              "--headless"},
                             root / "server.out");
  // Polls for up to 600 times 100 ms, about a minute; if the line never appears, the run goes on
  // anyway.
  for (int i = 0; i < 600 && readAll(root / "server.out").find("listening on") == std::string::npos;
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ofstream(terminalHome / "ztmobile.cfg")
      << "[SERVER]\nIP=127.0.0.1\nPort=" << port << "\n";

  start = Clock::now();
  const pid_t terminal = spawn({(bin / "ztmobile").string(), "--home", terminalHome.string(),
                                "--update"},
                               root / "terminal.out");
  int status = 0;
  rusage usage{};
  // wait4 both reaps the terminal and fills `usage` with that child's own CPU time and peak
  // memory.
  wait4(terminal, &status, 0, &usage);
  const double updateSeconds = secondsSince(start);
  // The server is stopped and reaped before the baseline runs, so it takes no CPU during the
  // baseline.
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  // Fails unless the terminal exited normally with code 0; both of its output files are printed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the update failed:\n%s%s\n", readAll(root / "terminal.out").c_str(),
                 readAll(root / "terminal.out.err").c_str());
    return 1;
  }

  std::size_t rows = 0;
  // The baseline reads the database the update just produced, so it inserts exactly those rows.
  auto tables = readEveryRow(terminalHome / "ZENTARO.DB", rows);
  const double baselineSeconds = insertBaseline(root / "baseline.db", tables);
  // Values are freed once the baseline has used them; after this only the row counts of `tables`
  // are read.
  for (auto& t : tables) {
    for (auto& row : t.rows) {
      for (auto* v : row) sqlite3_value_free(v);
    }
  }
  std::size_t stock = 0, units = 0, customers = 0;
  for (const auto& t : tables) {
    if (t.name == "TBLSTOKLAR") stock = t.rows.size();
    if (t.name == "TBLBIRIMLEREX") units = t.rows.size();
    if (t.name == "TBLCARI") customers = t.rows.size();
  }
  std::printf("rows: %zu in all (%zu stock cards, %zu units, %zu customers)\n", rows, stock, units,
              customers);
  std::printf("terminal update (download over loopback + inserts + indexes): %.2f s\n",
              updateSeconds);
  std::printf("baseline (same rows, prepared statements, one transaction + indexes): %.2f s\n",
              baselineSeconds);
  // An update of 12 s against a 3 s baseline prints 4.0.
  std::printf("ratio: %.1f\n", updateSeconds / baselineSeconds);
  // A timeval of 2 s and 500000 µs gives 2.5 s.
  const auto cpu = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  std::printf("terminal process CPU time: %.2f s (the rest of the wall time is the server)\n",
              cpu(usage.ru_utime) + cpu(usage.ru_stime));
  // On Linux ru_maxrss is in kilobytes, so 204800 prints as 200.0 MB.
  std::printf("terminal peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
