// Benchmark of the synchronisation server on a demo ZENTARO ERP (embedded engine):
//  1. the full paged download of GETSTOK, GETBIRIM and GETCARI through the real server over
//     loopback, beside reading the same rows straight from the SQLite file with one prepared
//     statement each (the ratio is the figure);
//  2. the posting rate of 20-line sales invoices (READSATFAT).
// Usage: download_bench [--stock N] [--customers N] [--invoices N] [--keep DIR]
#include <sqlite3.h>

#include <asio.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "common/ini_file.h"
#include "server/startup/demo_setup.h"
#include "server/startup/server_runtime.h"
#include "support/test_client.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures appear as they are measured
  zt::startup::DemoOptions demo;
  demo.stockCards = 100000;
  demo.customers = 50000;
  // Each posting recomputes the totals of every stock card and customer, as ZENTARO does.
  int invoices = 20;
  std::filesystem::path home = std::filesystem::temp_directory_path() / "zt-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const int value = static_cast<int>(zt::parseWholeNumber(argv[i + 1]).value_or(0));
    if (arg == "--stock") demo.stockCards = value;
    if (arg == "--customers") demo.customers = value;
    if (arg == "--invoices") invoices = value;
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
  const std::size_t stocks = downloadAll(client, "GETSTOK", &zt::wire::TStokRec::KARTNO);
  const std::size_t units = downloadAll(client, "GETBIRIM", &zt::wire::TBirimRec::EXTERNALDBIND);
  const std::size_t customers = downloadAll(client, "GETCARI", &zt::wire::TCariRec::KARTNO);
  const double server = secondsSince(start);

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
  Straight straight;
  straight = readStraight(db, "SELECT * FROM TBLSTOKLAR WHERE DELETED = 0 ORDER BY KARTNO", straight);
  straight = readStraight(db, "SELECT * FROM TBLBIRIMLEREX ORDER BY KARTNO", straight);
  straight = readStraight(db, "SELECT * FROM TBLCARI WHERE DELETED = 0 ORDER BY KARTNO", straight);
  const double baseline = secondsSince(start);
  sqlite3_close(db);

  std::printf("paged download through the server: %zu stock cards, %zu units, %zu customers "
              "in %.2f s\n", stocks, units, customers, server);
  std::printf("same rows read straight from SQLite (%zu rows, %.1f MB of values): %.2f s\n",
              straight.rows, static_cast<double>(straight.bytes) / 1e6, baseline);
  std::printf("ratio server / straight: %.1f\n", baseline > 0 ? server / baseline : 0.0);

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
  runtime.stop();
  return 0;
}
