// Uploads go through the inbox: stored before the echo, posted once, failures kept, duplicates
// recognised, unfinished uploads posted after a restart. The bytes on the wire are unchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "protocol_helpers.h"
#include "support/demo_server.h"
#include "server/protocol/upload_posting.h"

namespace zt::test {
namespace {

using core::InboxState;

std::vector<core::InboxEntry> entries(RunningServer& server) {
  return server.handler().inbox().list();
}

void sendInvoice(RunningServer& server, const Bytes& block) {
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  client.sendBlock(block);
  ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  client.sendLine("GETPRGTYPE");  // the posting is finished once the next command is answered
  client.readLine();
  client.readLine();
}

TEST(InboxUploads, TheSameInvoiceSentAgainIsEchoedButPostedOnce) {
  RunningServer server;
  const Bytes block = tradeDocument("F-1", 3, 2);
  sendInvoice(server, block);
  sendInvoice(server, block);  // the terminal missed the first echo and sends it again
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE Where BELGENO = 'F-1'"), 1);
  const auto all = entries(server);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].state, InboxState::Posted);
  EXPECT_EQ(all[1].state, InboxState::Duplicate);
  EXPECT_EQ(all[1].duplicateOf, all[0].id);
  EXPECT_EQ(count(server, std::string("Select Count(*) From ") + protocol::kPostedUploadsTable),
            1);
}

TEST(InboxUploads, AFailedPostingIsKeptWithItsErrorAndCanBePostedAgain) {
  RunningServer server;
  server.erp().failWhenContains("TBLBELGESATIR");
  sendInvoice(server, tradeDocument("F-2", 3, 1));
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 0);
  auto failed = server.handler().inbox().list(InboxState::Failed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].error.find("TBLBELGESATIR"), std::string::npos);

  // Sent again while it is failed: still not posted a second time (no retry loop on the ERP).
  sendInvoice(server, tradeDocument("F-2", 3, 1));
  EXPECT_EQ(server.handler().inbox().list(InboxState::Duplicate).size(), 1u);

  server.erp().clearFailures();  // the operator fixed the cause
  const auto outcome = protocol::repostFailedUpload(server.shared(), server.handler().inbox(),
                                                    server.settings(), failed[0].id);
  EXPECT_TRUE(outcome.posted);
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE Where BELGENO = 'F-2'"), 1);
  EXPECT_EQ(server.handler().inbox().entry(failed[0].id)->state, InboxState::Posted);
  EXPECT_THROW(protocol::repostFailedUpload(server.shared(), server.handler().inbox(),
                                            server.settings(), failed[0].id),
               core::InboxError);  // posted entries are not posted again
}

TEST(InboxUploads, AnUploadWhoseEchoCannotBeSentIsStillPosted) {
  RunningServer server;
  const Bytes block = tradeDocument("F-3", 3, 3);
  {
    TestClient client = server.connect();
    client.sendLine("READSATFAT");
    client.sendBlock(block);
    client.close();  // gone before the echo
  }
  EXPECT_EQ(settled([&] {
              return count(server, "Select Count(*) From TBLBELGE Where BELGENO = 'F-3'");
            }, 1),
            1);
  expectServedNormally(server);
}

TEST(InboxUploads, ANewStockCardSentAgainGetsTheSameNumbersWithoutASecondCard) {
  RunningServer server;
  wire::TYeniStokRec card;
  card.STOKKODU = "YENI-9";
  Bytes block;
  wire::appendRecord(block, card);
  std::int64_t numbers[2][2] = {};
  for (auto& pair : numbers) {
    TestClient client = server.connect();
    client.sendLine("READYENISTOK");
    client.sendBlock(block);
    EXPECT_EQ(client.readLength(), 936);
    pair[0] = client.readLength();
    pair[1] = client.readLength();
  }
  EXPECT_EQ(numbers[0][0], numbers[1][0]);
  EXPECT_EQ(numbers[0][1], numbers[1][1]);
  EXPECT_EQ(count(server, "Select Count(*) From TBLSTOKLAR Where STOKKODU = 'YENI-9'"), 1);
}

TEST(InboxUploads, UnfinishedUploadsArePostedAtStartUpUnlessTheErpHasThem) {
  RunningServer server;
  auto& inbox = server.handler().inbox();
  // One the server posted and committed just before it died (its row is in the ERP) ...
  const auto done = inbox.store("READSATFAT", "", "t", tradeDocument("F-4", 3, 1)).id;
  const auto doneEntry = inbox.entry(done);
  server.adapter().conn().execute("Insert Into TBLBELGE (TIP, CARIID, BELGENO) Values (0, 3, "
                                  "'F-4');\nInsert Into " +
                                  std::string(protocol::kPostedUploadsTable) +
                                  " (INBOXID, HASH) Values (" + std::to_string(done) + ", '" +
                                  doneEntry->hash + "')");
  // ... and one it had only stored.
  const auto pending = inbox.store("READSATFAT", "", "t", tradeDocument("F-5", 3, 1)).id;

  EXPECT_EQ(server.handler().postUnfinishedUploads(), 2);
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE Where BELGENO = 'F-4'"), 1);
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE Where BELGENO = 'F-5'"), 1);
  EXPECT_EQ(inbox.entry(done)->state, InboxState::Posted);
  EXPECT_EQ(inbox.entry(pending)->state, InboxState::Posted);
  EXPECT_EQ(server.handler().postUnfinishedUploads(), 0);
}

// A new stock card the server posted just before it died: the restart takes its numbers from
// the ERP's row of posted uploads, and the terminal's resend gets them.
TEST(InboxUploads, ANewStockCardPostedBeforeTheServerDiedKeepsItsNumbers) {
  RunningServer server;
  auto& inbox = server.handler().inbox();
  wire::TYeniStokRec card;
  card.STOKKODU = "YENI-7";
  Bytes block;
  wire::appendRecord(block, card);
  const auto id =
      inbox.store("READYENISTOK", "", "t", block, core::DuplicateRule::UnlessFailed).id;
  server.adapter().conn().execute(std::string("Insert Into ") + protocol::kPostedUploadsTable +
                                  " (INBOXID, HASH, SONUC) Values (" + std::to_string(id) +
                                  ", '" + inbox.entry(id)->hash + "', '41 77')");
  EXPECT_EQ(server.handler().postUnfinishedUploads(), 1);
  EXPECT_EQ(inbox.entry(id)->state, InboxState::Posted);
  EXPECT_EQ(inbox.entry(id)->result, "41 77");

  TestClient client = server.connect();
  client.sendLine("READYENISTOK");
  client.sendBlock(block);
  ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  EXPECT_EQ(client.readLength(), 41);
  EXPECT_EQ(client.readLength(), 77);
  EXPECT_EQ(count(server, "Select Count(*) From TBLSTOKLAR Where STOKKODU = 'YENI-7'"), 0);
}

// An adapter that, like the ZENTARO adapter, posts through ExecQuery, which inside the posting
// frame writes a failing batch to HATALI.SQL and raises it.
class ExecQueryDataMod : public TestDataMod {
 public:
  using TestDataMod::TestDataMod;
  void ReadFatura(adapters::TFaturaTip, ByteView) override {
    ExecQuery("Insert Into TBLBELGE (TIP, CARIID, BELGENO) Values (0, 1, 'X');\n"
              "Insert Into TBLNOSUCHTABLE (A) Values (1)",
              false);
  }
};

TEST(InboxUploads, AFailureTheAdapterHandledItselfStillMarksTheUploadFailed) {
  TempDir home;
  ExecQueryDataMod adapter(std::make_unique<SqliteErpDouble>(home.path() / "erp.db"),
                           home.path());
  protocol::SharedAdapter shared(&adapter);
  core::UploadInbox inbox(home.path());
  const auto id = inbox.store("READSATFAT", "", "t", tradeDocument("F-6", 1, 1)).id;
  const auto outcome =
      protocol::postStoredUpload(shared, inbox, core::ServerSettings{}, *inbox.entry(id));
  EXPECT_FALSE(outcome.posted);
  const auto entry = inbox.entry(id);
  EXPECT_EQ(entry->state, InboxState::Failed);
  EXPECT_NE(entry->error.find("TBLNOSUCHTABLE"), std::string::npos);
  EXPECT_NE(entry->failedBatch.find("Insert Into TBLNOSUCHTABLE"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(home.path() / "HATALI.SQL"));
  EXPECT_EQ(adapter.GetDBValue("Select Count(*) From TBLBELGE", std::int64_t{-1}), 0);
  EXPECT_EQ(adapter.GetDBValue(std::string("Select Count(*) From ") +
                                   protocol::kPostedUploadsTable,
                               std::int64_t{-1}),
            0);  // the marker went with the rollback
}

}  // namespace
}  // namespace zt::test
