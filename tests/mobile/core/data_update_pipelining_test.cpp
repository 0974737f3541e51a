// The paged steps ask for the next page before inserting the one they hold, so the server's work
// and the terminal's inserts overlap; a failure at any point of that still leaves the tables as
// the update rules say (the menu's step rolled back, the rebuild's whole file empty).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "common/master_records.h"
#include "common/number_text.h"
#include "fake_download_server.h"
#include "update_terminal.h"

namespace zt::mobile::update_test {
namespace {

constexpr std::size_t kPage = 128;

// The page of stock cards after key `after`: keys 1 to 128, 129 to 256, ...
std::vector<wire::TStokRec> stockPage(std::int64_t after) {
  std::vector<wire::TStokRec> page;
  const std::int64_t first = after < 0 ? 1 : after + 1;
  for (std::size_t i = 0; i < kPage; ++i) {
    wire::TStokRec rec;
    rec.KARTNO = static_cast<std::int32_t>(first + static_cast<std::int64_t>(i));
    rec.CINSI = "Stok " + formatInteger(rec.KARTNO);
    page.push_back(rec);
  }
  return page;
}

// A flag the server's thread raises and a SQL function of the terminal's connection waits for
// (a few seconds at most, so a terminal that never asks fails instead of hanging).
class Signal {
 public:
  void raise() {
    std::lock_guard lock(mutex_);
    raised_ = true;
    changed_.notify_all();
  }
  bool waitRaised() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return raised_; });
  }

  // REQUESTSEEN(): 1 once the signal was raised, 0 when the wait ran out.
  void installOn(sqlite3* db) {
    sqlite3_create_function(
        db, "REQUESTSEEN", 0, SQLITE_UTF8, this,
        [](sqlite3_context* context, int, sqlite3_value**) {
          auto* self = static_cast<Signal*>(sqlite3_user_data(context));
          sqlite3_result_int(context, self->waitRaised() ? 1 : 0);
        },
        nullptr, nullptr);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

TEST(DataUpdatePipelining, TheNextPageIsAskedForBeforeThisOneIsInserted) {
  FakeDownloadServer server;
  Signal secondRequest;
  server.on("GETSTOK", [&secondRequest](FakeSession& s) {
    const std::int64_t last = std::stoll(s.readLine());
    if (last == static_cast<std::int64_t>(kPage)) secondRequest.raise();
    s.reply(last < static_cast<std::int64_t>(2 * kPage) ? blockOf(stockPage(last)) : Bytes{});
  });
  UpdateTerminal terminal(server.port());
  secondRequest.installOn(terminal.db().handle());
  // The last row of the first page is stored only once the second page was asked for.
  terminal.exec(
      "CREATE TRIGGER askedFirst BEFORE INSERT ON TBLSTOKLAR WHEN NEW.KARTNO = " +
      formatInteger(kPage) +
      " BEGIN SELECT CASE WHEN REQUESTSEEN() = 0 THEN RAISE(ABORT, 'inserted before the next "
      "page was asked for') END; END");

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), static_cast<std::int64_t>(2 * kPage));
  EXPECT_EQ(server.argumentsOf("GETSTOK"), (std::vector<std::string>{"-1", "128", "256"}));
}

// Two whole pages, then the connection dropped when the third is asked for.
void hangUpAfterTwoPages(FakeDownloadServer& server) {
  server.programType("4");
  server.on("GETSTOK", [](FakeSession& s) {
    const std::int64_t last = std::stoll(s.readLine());
    if (last >= static_cast<std::int64_t>(2 * kPage)) {
      s.hangUp();
      return;
    }
    s.reply(blockOf(stockPage(last)));
  });
}

bool shownWithTitle(const RecordingFeedback& feedback, std::string_view title,
                    std::string_view part) {
  for (const auto& [t, text] : feedback.messages()) {
    if (t == title && text.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(DataUpdatePipelining, ServerGoneAfterTheSecondPageLeavesTheMenuStepsOldRows) {
  FakeDownloadServer server;
  hangUpAfterTwoPages(server);
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO, CINSI) VALUES(1, 'Eski Stok')");

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", ""));
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(CINSI) FROM TBLSTOKLAR"), "Eski Stok");
  EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), 4);  // the step before stays
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_FALSE(server.received("GETBIRIM"));
}

TEST(DataUpdatePipelining, ServerGoneAfterTheSecondPageLeavesTheRebuiltFileEmpty) {
  FakeDownloadServer server;
  hangUpAfterTwoPages(server);
  UpdateTerminal terminal(server.port());

  EXPECT_ANY_THROW(runFullRebuild(terminal.dm()));

  EXPECT_FALSE(terminal.db().connected());
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 0);
  EXPECT_EQ(terminal.rows("TBLAYARLAR"), 0);
}

TEST(DataUpdatePipelining, AnInsertFailingOnTheSecondPageRollsBackTheWholeStep) {
  FakeDownloadServer server;
  server.programType("4");
  server.on("GETSTOK", [](FakeSession& s) {
    const std::int64_t last = std::stoll(s.readLine());
    s.reply(last < static_cast<std::int64_t>(3 * kPage) ? blockOf(stockPage(last)) : Bytes{});
  });
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO, CINSI) VALUES(1, 'Eski Stok')");
  terminal.exec(
      "CREATE TRIGGER full BEFORE INSERT ON TBLSTOKLAR WHEN NEW.KARTNO = 200 "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", "database or disk is full"));
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(CINSI) FROM TBLSTOKLAR"), "Eski Stok");
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_FALSE(server.received("GETBIRIM"));
  EXPECT_FALSE(terminal.feedback().sawStatus("İşlem Tamamlandı"));
}

}  // namespace
}  // namespace zt::mobile::update_test
