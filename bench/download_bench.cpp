// Benchmark of the synchronisation server on a demo ZENTARO ERP (embedded engine):
//  1. the full paged download of GETSTOK, GETBIRIM and GETCARI through the real server over
//     loopback, beside reading the same rows straight from the SQLite file with one prepared
//     statement each (the ratio is the figure);
//  2. the posting rate of 20-line sales invoices (READSATFAT) through the server, and the
//     embedded engine's cost for such an invoice beside the cost of the very SQLite statements it
//     ran, recorded while it posted and replayed straight on a copy of the database taken before.
// Usage: download_bench [--stock N] [--customers N] [--invoices N] [--compared N] [--keep DIR]
#include <sqlite3.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "server/adapters/posting_frame.h"
#include "server/erpdb/embedded_connection.h"
#include "server/erpdb/tsql_functions.h"
#include "server/startup/demo_setup.h"
#include "server/startup/server_runtime.h"
#include "support/test_client.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU seconds of the whole process (server and client threads): a figure that other programs
// on the machine do not stretch.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class Record>
std::size_t downloadAll(zt::test::TestClient& client, const char* command,
                        std::int32_t Record::*key) {
  std::size_t total = 0;
  std::string lastKey = "-1";
  for (;;) {
    client.sendLine(command);
    client.sendLine(lastKey);
    const auto records = zt::wire::readRecords<Record>(client.readReply());
    if (records.empty()) return total;
    total += records.size();
    lastKey = std::to_string(records.back().*key);
  }
}

struct Straight {
  std::size_t rows = 0;
  std::size_t bytes = 0;
};

// Reads every column of every row, the way an exporter must at the least.
Straight readStraight(sqlite3* db, const char* sql, Straight sum) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    return sum;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      sum.bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
    }
    ++sum.rows;
  }
  sqlite3_finalize(statement);
  return sum;
}

zt::Bytes invoice(int number, int stockCards) {
  zt::wire::TradeDocumentBlock document;
  document.header.BELGENO = "BENCH-" + std::to_string(number);
  document.header.CARIID = 1 + number % 50;
  document.header.KARTNO = number;
  for (int i = 0; i < 20; ++i) {
    zt::wire::TFaturaSatirRec line;
    line.FATURAID = number;
    line.STOKID = 1 + (number * 20 + i) % stockCards;
    line.MIKTARI = 1 + i % 3;
    line.FIYATI = 12.5;
    document.lines.push_back(line);
  }
  zt::Bytes block;
  zt::wire::appendBlock(block, document);
  return block;
}

// The engine's own statements around each T-SQL statement (its savepoints) and its schema
// look-ups are not part of the work: a program using SQLite straight would not run them.
bool engineOverhead(const std::string& sql) {
  return sql.rfind("SAVEPOINT zt_statement", 0) == 0 || sql.rfind("RELEASE zt_statement", 0) == 0 ||
         sql.rfind("PRAGMA", 0) == 0;
}

bool copyDatabase(sqlite3* from, const std::filesystem::path& to) {
  sqlite3* target = nullptr;
  bool copied = false;
  if (sqlite3_open(to.c_str(), &target) == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", from, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
  }
  sqlite3_close(target);
  return copied;
}

// Replays `statements` on the database file `file`; seconds taken, or a negative figure when one
// fails.
double replay(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return -1;
  zt::erp::tsql::registerFunctions(db);  // the views call the engine's T-SQL functions
  const auto start = Clock::now();
  for (const std::string& sql : statements) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "replay failed: %s\n  in: %.200s\n", error ? error : "?", sql.c_str());
      sqlite3_free(error);
      sqlite3_close(db);
      return -1;
    }
  }
  const double seconds = secondsSince(start);
  sqlite3_close(db);
  return seconds;
}

// Posts `count` invoices straight through the adapter (no network, no upload inbox), as the
// server posts each one, while recording the SQLite statements the engine runs; then replays
// those on a copy of the database taken before, and prints both costs.
void compareEngineWithSqlite(zt::startup::ServerRuntime& runtime,
                             const std::filesystem::path& periodFile,
                             const std::filesystem::path& home, int first, int count,
                             int stockCards) {
  auto adapter = runtime.adapter()->use();
  auto* engine = dynamic_cast<zt::erp::EmbeddedConnection*>(&adapter->conn());
  if (!engine) {
    std::printf("engine / SQLite: the ERP connection is not the embedded engine\n");
    return;
  }
  const std::filesystem::path copy = home / "replay.db";
  {
    sqlite3* source = nullptr;
    sqlite3_open_v2(periodFile.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    const bool copied = copyDatabase(source, copy);
    sqlite3_close(source);
    if (!copied) {
      std::printf("engine / SQLite: the database could not be copied\n");
      return;
    }
  }
  std::vector<std::string> statements;
  std::size_t overhead = 0;
  engine->observeStatements([&](const std::string& sql) {
    if (engineOverhead(sql)) {
      ++overhead;
    } else {
      statements.push_back(sql);
    }
  });
  const auto start = Clock::now();
  for (int n = first; n < first + count; ++n) {
    const zt::Bytes block = invoice(n, stockCards);
    zt::adapters::PostingFrame frame(*adapter);
    adapter->ReadFatura(zt::adapters::TFaturaTip::ftSatis, block);
    frame.commit();
  }
  const double engineSeconds = secondsSince(start);
  engine->observeStatements({});
  const double sqliteSeconds = replay(copy, statements);
  std::filesystem::remove(copy);
  if (sqliteSeconds <= 0) return;
  std::printf(
      "engine posting %d invoices: %.3f s (%.1f invoices/s); the same %zu SQLite "
      "statements straight: %.3f s (engine's savepoints and look-ups left out: %zu)\n",
      count, engineSeconds, count / engineSeconds, statements.size(), sqliteSeconds, overhead);
  std::printf("ratio engine / SQLite per invoice: %.2f\n", engineSeconds / sqliteSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures appear as they are measured
  zt::startup::DemoOptions demo;
  demo.stockCards = 100000;
  demo.customers = 50000;
  // Each posting recomputes the totals of every stock card and customer, as ZENTARO does.
  int invoices = 20;
  int compared = 5;
  std::filesystem::path home = std::filesystem::temp_directory_path() / "zt-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const int value = static_cast<int>(zt::parseWholeNumber(argv[i + 1]).value_or(0));
    if (arg == "--stock") demo.stockCards = value;
    if (arg == "--customers") demo.customers = value;
    if (arg == "--invoices") invoices = value;
    if (arg == "--compared") compared = value;
    if (arg == "--keep") home = argv[i + 1];
  }
  {
    asio::io_context io;  // a free port for this run
    asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
    demo.port = probe.local_endpoint().port();
  }
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);

  auto start = Clock::now();
  zt::startup::makeDemoHome(home, demo);
  std::printf("demo ERP: %d stock cards, %d customers made in %.1f s\n", demo.stockCards,
              demo.customers, secondsSince(start));

  zt::startup::ServerRuntime runtime(home, {});
  runtime.start("127.0.0.1");
  zt::test::TestClient client(runtime.port(), std::chrono::minutes(5));

  start = Clock::now();
  double cpu = processCpuSeconds();
  const std::size_t stocks = downloadAll(client, "GETSTOK", &zt::wire::TStokRec::KARTNO);
  const std::size_t units = downloadAll(client, "GETBIRIM", &zt::wire::TBirimRec::EXTERNALDBIND);
  const std::size_t customers = downloadAll(client, "GETCARI", &zt::wire::TCariRec::KARTNO);
  const double server = secondsSince(start);
  const double serverCpu = processCpuSeconds() - cpu;

  const zt::IniFile ini(home / "ZENTARO.DAT");
  std::filesystem::path periodFile;
  for (const auto& entry : std::filesystem::directory_iterator(home / "erp")) {
    if (entry.path().filename().string() != ini.readString("DATABASE", "DATABASE", "") + ".db") {
      periodFile = entry.path();
    }
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(periodFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  start = Clock::now();
  cpu = processCpuSeconds();
  Straight straight;
  straight =
      readStraight(db, "SELECT * FROM TBLSTOKLAR WHERE DELETED = 0 ORDER BY KARTNO", straight);
  straight = readStraight(db, "SELECT * FROM TBLBIRIMLEREX ORDER BY KARTNO", straight);
  straight = readStraight(db, "SELECT * FROM TBLCARI WHERE DELETED = 0 ORDER BY KARTNO", straight);
  const double baseline = secondsSince(start);
  const double baselineCpu = processCpuSeconds() - cpu;
  sqlite3_close(db);

  std::printf(
      "paged download through the server: %zu stock cards, %zu units, %zu customers "
      "in %.2f s\n",
      stocks, units, customers, server);
  std::printf("same rows read straight from SQLite (%zu rows, %.1f MB of values): %.2f s\n",
              straight.rows, static_cast<double>(straight.bytes) / 1e6, baseline);
  std::printf("ratio server / straight: %.1f\n", baseline > 0 ? server / baseline : 0.0);
  std::printf("CPU seconds (server and client threads / straight read): %.2f / %.2f, ratio %.1f\n",
              serverCpu, baselineCpu, baselineCpu > 0 ? serverCpu / baselineCpu : 0.0);

  start = Clock::now();
  for (int n = 1; n <= invoices; ++n) {
    const zt::Bytes block = invoice(n, demo.stockCards);
    client.sendLine("READSATFAT");
    client.sendBlock(block);
    client.readLength();
  }
  client.sendLine("GETPRGTYPE");  // a round trip: the last posting has finished
  client.readLine();
  client.readLine();
  const double posting = secondsSince(start);
  std::printf("posted %d sales invoices of 20 lines in %.2f s: %.1f invoices/s\n", invoices,
              posting, invoices / posting);
  if (compared > 0) {
    compareEngineWithSqlite(runtime, periodFile, home, invoices + 1, compared, demo.stockCards);
  }
  runtime.stop();
  return 0;
}
