// The database lock during an upload: a screen saves while a kind waits for the server, and what
// it saved meanwhile is neither marked by that exchange nor missed by a renumbering.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "script_reads.h"
#include "support/scripted_server.h"
#include "upload_fixture.h"

namespace zt::mobile::upload_test {
namespace {

using namespace std::chrono_literals;
using test::scriptReadLine;
using test::scriptWriteLength;

// A server that takes one item, tells the test its block is in, and answers only when the test
// lets it: until then the terminal's kind is waiting for the echo.
class HeldExchange {
 public:
  using Answer = std::function<void(asio::ip::tcp::socket&, const Bytes& block)>;

  explicit HeldExchange(Answer answer)
      : server_([this, answer = std::move(answer)](asio::ip::tcp::socket& s) {
          if (scriptReadLine(s) == "READSAYIM") scriptReadLine(s);  // the count name
          const Bytes block = scriptReadBlock(s);
          arrived_.set_value();
          answerAllowed_.wait();
          answer(s, block);
          scriptReadLine(s);  // until the terminal disconnects
        }) {}
  ~HeldExchange() { allowAnswer(); }
  HeldExchange(const HeldExchange&) = delete;
  HeldExchange& operator=(const HeldExchange&) = delete;

  std::uint16_t port() const { return server_.port(); }
  // False when no block came (the bound keeps a broken upload from hanging the test).
  bool blockArrived() { return blockArrived_.wait_for(30s) == std::future_status::ready; }
  void allowAnswer() {
    if (answered_) return;
    answered_ = true;
    allow_.set_value();
  }

 private:
  std::promise<void> arrived_;
  std::future<void> blockArrived_ = arrived_.get_future();
  std::promise<void> allow_;
  std::future<void> answerAllowed_ = allow_.get_future();
  bool answered_ = false;
  test::ScriptedServer server_;  // last: its script uses the members above
};

void echo(asio::ip::tcp::socket& s, const Bytes& block) {
  scriptWriteLength(s, static_cast<std::int64_t>(block.size()));
}

// What a screen does when it saves: one unit of work under the lock.
void saveAsAScreen(Terminal& terminal, const std::function<void(Terminal&)>& write) {
  LocalDatabase& db = terminal.db();
  const auto guard = db.lock();
  db.startTransaction();
  write(terminal);
  db.commit();
}

void insertCount(Terminal& terminal, int quantity) {
  terminal.exec("INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF-1', 1, " +
                formatInteger(quantity) + ", 0)");
}

struct LockCase {
  const char* name;
  std::function<void(Terminal&)> unsent;          // written before the cycle
  HeldExchange::Answer answer;                    // the server's answer to the one item
  std::function<void(Terminal&)> savedMeanwhile;  // saved while the answer is held
  std::vector<std::pair<std::string, std::int64_t>> expected;  // query, value afterwards
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<LockCase> lockCases() {
  return {
      {"Invoice",
       [](Terminal& t) { insertDocument(t, "SATFAT", 1, "GIDEN"); },
       echo,
       [](Terminal& t) { insertDocument(t, "SATFAT", 2, "SIRADA"); },
       {{"Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'GIDEN'", 1},
        {"Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'SIRADA'", 0}}},
      // The count screen goes on under the same name: the row it adds was not in the block.
      {"CountUnderTheSameName",
       [](Terminal& t) {
         insertUnit(t, 1, 1, "8690000000011");
         insertCount(t, 4);
       },
       echo,
       [](Terminal& t) { insertCount(t, 7); },
       {{"Select ENTEGRE From TBLSAYIM Where MIKTAR = 4", 1},
        {"Select ENTEGRE From TBLSAYIM Where MIKTAR = 7", 0}}},
      // A line put on the new card while it is out takes the server's numbers with the others.
      {"NewStockCard",
       [](Terminal& t) {
         t.exec(
             "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM) VALUES (-1, 'N-1', "
             "'Yeni', 18, -2)");
         t.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI) VALUES (-2, -1, 'ADET')");
         t.exec(
             "INSERT INTO TBLDEPOKABULHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (7, -1, "
             "-2, 1)");
       },
       [](asio::ip::tcp::socket& s, const Bytes& block) {
         echo(s, block);
         scriptWriteLength(s, 41);
         scriptWriteLength(s, 97);
       },
       [](Terminal& t) {
         t.exec(
             "INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (8, -1, -2, "
             "3)");
       },
       {{"Select KARTNO From TBLSTOKLAR", 41},
        {"Select STOKID From TBLDEPOKABULHAREKET", 41},
        {"Select STOKID From TBLSATFATHAREKET", 41},
        {"Select BIRIMID From TBLSATFATHAREKET", 97}}},
  };
}

class UploadLockTest : public testing::TestWithParam<LockCase> {};

TEST_P(UploadLockTest, AScreenSavesWhileTheKindWaitsForTheServer) {
  const LockCase& c = GetParam();
  HeldExchange server(c.answer);
  // Never reached here; were the lock held across the exchange, the screen's save would wait
  // for this time-out and the item would end unsent.
  ConnectionLimits limits;
  limits.readTimeout = 20s;
  Terminal terminal(server.port(), limits);
  c.unsent(terminal);

  auto cycle = std::async(std::launch::async, [&] { return terminal.cycle(); });
  ASSERT_TRUE(server.blockArrived());
  // The server answers only after this save: the item can only go out if the save did not wait
  // for the exchange.
  saveAsAScreen(terminal, c.savedMeanwhile);
  server.allowAnswer();
  const UploadReport report = cycle.get();

  EXPECT_EQ(report.sent, 1);
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  for (const auto& [sql, value] : c.expected) EXPECT_EQ(terminal.value(sql), value) << sql;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UploadLockTest, testing::ValuesIn(lockCases()),
                         [](const testing::TestParamInfo<LockCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zt::mobile::upload_test
