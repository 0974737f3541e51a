// The server process killed with SIGKILL in the middle of a long posting (a demo with many stock
// cards, whose totals every invoice recomputes): the ERP holds either the whole invoice with its
// row of posted uploads or nothing of it, and the restart posts it exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "common/document_blocks.h"
#include "common/wire_date.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/upload_posting.h"
#include "support/server_process.h"
#include "support/test_client.h"
#include "support/test_paths.h"

namespace zt::faults {
namespace {

using test::ErpReader;
using test::ServerProcess;

constexpr int kStockCards = 30000;
constexpr int kLines = 60;
// ZT_KILL_RUNS sets more kills for a longer run by hand.
int killRuns() {
  const char* runs = std::getenv("ZT_KILL_RUNS");
  return runs ? std::max(1, std::atoi(runs)) : 4;
}

Bytes invoice(ErpReader& erp, const std::string& belgeNo) {
  const double today = wire::toWireDate({2026, 3, 14, 0, 0, 0, 0});
  wire::TradeDocumentBlock document;
  document.header.CARIID = 1;
  document.header.BELGENO = belgeNo;
  document.header.TARIH = today;
  document.header.VADE = today;
  document.header.KAYITTARIHI = today;
  document.header.DEPOID = 1;
  document.header.PERSONELID = 1;
  document.header.AY = 3;
  document.header.YIL = 2026;
  for (int card = 1; card <= kLines; ++card) {
    wire::TFaturaSatirRec line;
    line.STOKID = card;
    line.BIRIMID = static_cast<std::int32_t>(
        erp.count("Select ANABIRIM From TBLSTOKLAR Where KARTNO = " + std::to_string(card)));
    line.MIKTARI = 1;
    line.FIYATI = 5;
    document.header.TUTARI += 5;
    document.lines.push_back(line);
  }
  Bytes block;
  wire::appendBlock(block, document);
  return block;
}

// What the ERP holds of invoice `belgeNo`: its headers, lines and rows of posted uploads.
struct Held {
  std::int64_t headers = 0;
  std::int64_t lines = 0;
  std::int64_t markers = 0;
};

Held heldOf(const std::filesystem::path& home, const std::string& belgeNo) {
  ErpReader erp(home);
  Held held;
  held.headers =
      erp.count("Select Count(*) From TBLSATFATBASLIK Where BELGENO = '" + belgeNo + "'");
  held.lines = erp.count(
      "Select Count(*) From TBLSATFATHAREKET Where FATURAID In (Select KARTNO From "
      "TBLSATFATBASLIK Where BELGENO = '" + belgeNo + "')");
  held.markers = erp.count(std::string("Select Count(*) From ") + protocol::kPostedUploadsTable);
  return held;
}

// The period file's rollback journal exists while a write transaction is under way.
bool writing(const std::filesystem::path& home) {
  return std::filesystem::exists(home / "erp" / "ZENTARO_001_2026.db-journal");
}

TEST(PostingKill, AKillInTheMiddleOfAPostingLeavesAllOrNothingAndTheRestartPostsItOnce) {
  test::TempDir home;
  ServerProcess server(home.path(), kStockCards, 20);
  ASSERT_TRUE(server.start()) << server.output();
  std::mt19937 random(20261214);
  const int kills = killRuns();
  int killedWhileWriting = 0;
  int wholeAfterKill = 0;

  for (int run = 0; run < kills; ++run) {
    const std::string belgeNo = "KILL-" + std::to_string(run);
    const std::int64_t markersBefore = heldOf(home.path(), belgeNo).markers;
    Bytes block;
    {
      ErpReader erp(home.path());
      block = invoice(erp, belgeNo);
    }
    test::TestClient client(server.port());
    client.sendLine("READSATFAT");
    client.sendBlock(block);
    ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
    // Into the posting's transaction, then a little further at random.
    for (int i = 0; i < 5000 && !writing(home.path()); ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (writing(home.path())) ++killedWhileWriting;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 120));
    server.kill9();
    client.close();

    const Held afterKill = heldOf(home.path(), belgeNo);
    const bool whole = afterKill.headers == 1 && afterKill.lines == kLines &&
                       afterKill.markers == markersBefore + 1;
    const bool nothing =
        afterKill.headers == 0 && afterKill.lines == 0 && afterKill.markers == markersBefore;
    if (whole) ++wholeAfterKill;
    EXPECT_TRUE(whole || nothing) << "run " << run << ": " << afterKill.headers << " headers, "
                                  << afterKill.lines << " lines, "
                                  << afterKill.markers - markersBefore << " new markers";

    ASSERT_TRUE(server.start()) << server.output();
    const Held afterRestart = heldOf(home.path(), belgeNo);
    EXPECT_EQ(afterRestart.headers, 1) << "run " << run;
    EXPECT_EQ(afterRestart.lines, kLines) << "run " << run;
    EXPECT_EQ(afterRestart.markers, markersBefore + 1) << "run " << run;
  }
  std::cout << kills << " kills, " << killedWhileWriting << " inside the posting's transaction, "
            << wholeAfterKill << " after its commit\n";
  // Most kills must have struck inside a posting, or the test proves little.
  EXPECT_GE(killedWhileWriting, kills / 2);

  core::UploadInbox inbox(home.path());
  EXPECT_EQ(inbox.list(core::InboxState::Posted).size(), static_cast<std::size_t>(kills));
  EXPECT_TRUE(inbox.list(core::InboxState::Stored).empty());
  EXPECT_TRUE(inbox.list(core::InboxState::Failed).empty());
  EXPECT_EQ(server.stop(), 0) << server.output();
}

}  // namespace
}  // namespace zt::faults
