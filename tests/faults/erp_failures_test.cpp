// Postings the ERP refuses: the terminal has its echo (the upload is safe in the inbox), the
// ERP holds nothing of the document, and the failure is in the inbox for the operator, who can
// post it once the cause is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "fault_terminal.h"
#include "reconciliation.h"
#include "server/core/upload_inbox.h"
#include "support/demo_server.h"
#include "support/server_process.h"

namespace zt::faults {
namespace {

using test::runServerCommand;

constexpr int kMissingStockCard = 99999;

class ErpFailureTest : public testing::Test {
 protected:
  Reconciliation reconcileTerminal() {
    return reconcile(
        {&terminal_.db()}, [&](const std::string& sql) { return server_.erpValue(sql); },
        server_.home());
  }
  std::string inboxList() {
    std::string out;
    EXPECT_EQ(runServerCommand({"--home", server_.home().string(), "--inbox", "list"}, &out), 0);
    return out;
  }

  test::DemoServer server_;
  FaultTerminal terminal_{"E", server_.port()};
};

TEST_F(ErpFailureTest, ALineOnAMissingStockCardFailsVisiblyAndAloneInTheInbox) {
  const std::string good = terminal_.writeInvoice();
  const std::string bad = terminal_.writeInvoice(kMissingStockCard);
  const std::string collection = terminal_.writeCollection();

  EXPECT_EQ(terminal_.cycleUntilSent(), 0);

  const Reconciliation r = reconcileTerminal();
  EXPECT_EQ(r.acknowledged, 3) << describe(r);
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_TRUE(r.postedTwice.empty()) << describe(r);
  EXPECT_EQ(r.failed, std::vector<std::string>{bad}) << describe(r);
  EXPECT_NE(inboxList().find("READSATFAT  failed"), std::string::npos) << inboxList();
  // The failure was rolled back whole: no line of the refused invoice is left behind.
  EXPECT_EQ(server_.erpValue("Select Count(*) From TBLSATFATHAREKET Where STOKID = " +
                             std::to_string(kMissingStockCard)),
            0);
}

// Another connection's exclusive lock on the period database, held until release().
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::filesystem::path& serverHome) {
    sqlite3_open((serverHome / "erp" / "ZENTARO_001_2026.db").c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveLock() {
    release();
    sqlite3_close(db_);
  }
  bool locked() const { return locked_; }
  void release() {
    if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    locked_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// The first failed inbox entry once there is one (thirty seconds at most).
std::optional<core::InboxEntry> firstFailure(const std::filesystem::path& serverHome) {
  core::UploadInbox inbox(serverHome);
  for (int i = 0; i < 300; ++i) {
    const auto failed = inbox.list(core::InboxState::Failed);
    if (!failed.empty()) return failed.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// The lock is held beyond the engine's busy time-out; the posting fails, later postings work
// again once it is gone, and the operator's repost posts the failed one once.
TEST_F(ErpFailureTest, ALockedErpDatabaseFailsThePostingUntilTheOperatorRepostsIt) {
  ExclusiveLock lock(server_.home());
  ASSERT_TRUE(lock.locked());
  const std::string invoice = terminal_.writeInvoice();
  EXPECT_EQ(terminal_.cycleUntilSent(), 0);  // the echo comes before the posting
  ASSERT_TRUE(firstFailure(server_.home()));
  lock.release();

  Reconciliation r = reconcileTerminal();
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_EQ(r.failed, std::vector<std::string>{invoice}) << describe(r);
  EXPECT_NE(inboxList().find("READSATFAT  failed"), std::string::npos) << inboxList();

  const std::string later = terminal_.writeCollection();
  EXPECT_EQ(terminal_.cycleUntilSent(), 0);
  r = reconcileTerminal();
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_EQ(r.failed, std::vector<std::string>{invoice}) << describe(r);

  server_.stop();
  std::string out;
  EXPECT_EQ(runServerCommand({"--home", server_.home().string(), "--inbox", "repost", "all"}, &out),
            0)
      << out;
  r = reconcileTerminal();
  EXPECT_EQ(r.acknowledged, 2) << describe(r);
  EXPECT_TRUE(r.failed.empty()) << describe(r);
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_TRUE(r.postedTwice.empty()) << describe(r);
  // A second repost finds nothing left to post.
  EXPECT_EQ(runServerCommand({"--home", server_.home().string(), "--inbox", "repost", "all"}, &out),
            0);
  EXPECT_NE(out.find("no failed uploads"), std::string::npos) << out;
}

// Disabled: the embedded engine reads a table's columns with a statement whose busy failure it
// takes for "no such table", so the operator reads "invalid object name 'TBLZTGELENBLOK'" for
// a posting that only met a locked database.
TEST_F(ErpFailureTest, ALockedErpDatabaseIsReportedAsLocked) {
  ExclusiveLock lock(server_.home());
  ASSERT_TRUE(lock.locked());
  terminal_.writeInvoice();
  EXPECT_EQ(terminal_.cycleUntilSent(), 0);
  const auto failure = firstFailure(server_.home());
  lock.release();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error.find("invalid object name"), std::string::npos) << failure->error;
  EXPECT_NE(failure->error.find("locked"), std::string::npos) << failure->error;
}

}  // namespace
}  // namespace zt::faults
