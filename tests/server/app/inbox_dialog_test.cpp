// The operator's screen of failed uploads, off-screen, over a real server and its inbox.
#include "server/app/inbox_dialog.h"

#include <gtest/gtest.h>

#include "common/record_blocks.h"
#include "server/protocol/upload_posting.h"
#include "support/offscreen_qt.h"
#include "support/server_fixture.h"

namespace zt::app {
namespace {

TEST(InboxDialog, ListsFailedUploadsAndPostsThemAgainOnceTheCauseIsFixed) {
  test::RunningServer server;
  // The ERP double rejects any statement containing TBLBELGESATIR. The upload below therefore
  // fails at the ERP and stays in the server's inbox.
  server.erp().failWhenContains("TBLBELGESATIR");
  wire::TradeDocumentBlock invoice;
  invoice.header.BELGENO = "F-77";
  invoice.lines.resize(1);
  Bytes block;
  wire::appendBlock(block, invoice);
  {
    test::TestClient client = server.connect();
    client.sendLine("READSATFAT");
    client.sendBlock(block);
    client.readLength();
    client.sendLine("GETPRGTYPE");
    client.readLine();
  }

  // The callback returns an empty string when the repost was posted and the ERP's error text
  // otherwise. The dialog reads these two outcomes from it.
  InboxDialog dialog(server.handler().inbox(), [&](std::int64_t id) {
    const auto outcome = protocol::repostFailedUpload(server.shared(), server.handler().inbox(),
                                                      server.settings(), id);
    return outcome.posted ? std::string() : outcome.error;
  });
  ASSERT_EQ(dialog.table()->rowCount(), 1);
  EXPECT_EQ(dialog.table()->item(0, 3)->text(), QStringLiteral("READSATFAT"));
  EXPECT_TRUE(dialog.table()->item(0, 5)->text().contains(QStringLiteral("TBLBELGESATIR")));

  EXPECT_EQ(dialog.repostSelected(), 0);  // the cause is still there
  ASSERT_EQ(dialog.table()->rowCount(), 1);
  // A failed repost leaves the row in place, and column 4 now reads 2, after the first upload and
  // this repost.
  EXPECT_EQ(dialog.table()->item(0, 4)->text(), QStringLiteral("2"));

  server.erp().clearFailures();
  // Once the failure is cleared, the repost succeeds and the row leaves the inbox. The document
  // then appears in TBLBELGE exactly once.
  EXPECT_EQ(dialog.repostSelected(), 1);
  EXPECT_EQ(dialog.table()->rowCount(), 0);
  EXPECT_EQ(server.adapter().GetDBValue("Select Count(*) From TBLBELGE Where BELGENO = 'F-77'",
                                        std::int64_t{-1}),
            1);
}

}  // namespace
}  // namespace zt::app
