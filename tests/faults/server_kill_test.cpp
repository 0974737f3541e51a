// The server process killed with SIGKILL while terminals upload and it posts; started again on
// the same folder, it posts what it had stored, and the terminals carry on until all is sent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "fault_terminal.h"
#include "reconciliation.h"
#include "server/core/upload_inbox.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace zt::faults {
namespace {

constexpr int kTerminals = 4;
constexpr int kRoundsPerTerminal = 5;  // three documents each

std::size_t inboxEntries(const std::filesystem::path& home) {
  if (!std::filesystem::exists(home / core::UploadInbox::kFileName)) return 0;
  core::UploadInbox inbox(home);
  return inbox.list().size();
}

TEST(ServerKill, TerminalsLoseNothingAndPostNothingTwiceAcrossAKill) {
  test::TempDir home;
  test::ServerProcess server(home.path(), 40, 20);
  ASSERT_TRUE(server.start()) << server.output();

  std::vector<std::unique_ptr<FaultTerminal>> terminals;
  for (int i = 0; i < kTerminals; ++i) {
    auto terminal = std::make_unique<FaultTerminal>("K" + std::to_string(i), server.port());
    for (int round = 0; round < kRoundsPerTerminal; ++round) terminal->writeMixed();
    terminals.push_back(std::move(terminal));
  }

  // Each terminal cycles until all is sent; cycles while the server is down just fail.
  std::vector<std::thread> uploads;
  for (auto& terminal : terminals) {
    uploads.emplace_back([&t = *terminal] {
      for (int i = 0; i < 400 && t.unsent() > 0; ++i) {
        t.cycle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }

  // Kill it once uploads are arriving, while most are still to come.
  for (int i = 0; i < 600 && inboxEntries(home.path()) < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  server.kill9();
  const std::size_t storedBeforeKill = inboxEntries(home.path());
  ASSERT_TRUE(server.start()) << server.output();
  for (std::thread& upload : uploads) upload.join();

  std::vector<mobile::LocalDatabase*> databases;
  for (auto& terminal : terminals) {
    EXPECT_EQ(terminal->unsent(), 0) << terminal->name();
    databases.push_back(&terminal->db());
  }
  test::ErpReader erp(home.path());
  const Reconciliation r = reconcile(
      databases, [&](const std::string& sql) { return erp.count(sql); }, home.path());
  EXPECT_EQ(r.acknowledged, kTerminals * kRoundsPerTerminal * 3) << describe(r);
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_TRUE(r.postedTwice.empty()) << describe(r);
  EXPECT_TRUE(r.failed.empty()) << describe(r);
  EXPECT_EQ(r.storedInInbox, 0) << describe(r);
  EXPECT_GT(storedBeforeKill, 0u);
  EXPECT_EQ(server.stop(), 0) << server.output();
}

}  // namespace
}  // namespace zt::faults
