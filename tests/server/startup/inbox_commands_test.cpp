// The operator's inbox commands against the real server on a demo ZENTARO ERP: a document that
// failed for a missing stock card is listed, and posted once the card exists.
#include <gtest/gtest.h>

#include <sstream>

#include "common/record_blocks.h"
#include "common/wire_records.h"
#include "server/startup/inbox_commands.h"
#include "support/demo_server.h"
#include "support/test_client.h"

namespace zt::startup {
namespace {

// Runs one inbox command on the given program folder and returns what it printed. Its exit code
// comes back through `code`, so each check can look at both.
std::string run(const std::filesystem::path& home, std::vector<std::string> args, int& code) {
  std::ostringstream out;
  code = runInboxCommand(home, args, out);
  return out.str();
}

TEST(InboxCommands, FailedUploadIsListedAndPostedAgainAfterTheCauseIsFixed) {
  test::DemoServer server({.stockCards = 5, .customers = 3});
  wire::TradeDocumentBlock invoice;
  invoice.header.BELGENO = "EKSIK-1";
  invoice.header.CARIID = 1;
  invoice.header.KARTNO = 1;
  invoice.header.DEPOID = 1;
  wire::TFaturaSatirRec line;
  line.FATURAID = 1;
  line.STOKID = 999999;  // no such stock card in the ERP
  line.BIRIMID = 1;
  line.MIKTARI = 2;
  line.FIYATI = 10;
  invoice.lines.push_back(line);
  Bytes block;
  // The invoice is serialized as one wire block. The server echoes its length after reading it,
  // and that echo is compared with the block's size.
  wire::appendBlock(block, invoice);
  {
    test::TestClient client(server.port());
    client.sendLine("READSATFAT");
    client.sendBlock(block);
    EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
    // Reading both reply lines of a further command keeps the connection open until the server has
    // answered after the upload.
    client.sendLine("GETPRGTYPE");
    client.readLine();
    client.readLine();
  }
  int code = -1;
  // The default listing must show the failed READSATFAT upload, the stock id that caused it, and a
  // count of one.
  std::string listed = run(server.home(), {"list"}, code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(listed.find("READSATFAT  failed"), std::string::npos) << listed;
  EXPECT_NE(listed.find("999999"), std::string::npos) << listed;
  EXPECT_NE(listed.find("1 upload(s)"), std::string::npos);

  // Still missing: the repost fails again and says why.
  EXPECT_NE(run(server.home(), {"repost", "all"}, code).find("failed again"), std::string::npos);
  EXPECT_EQ(code, 1);

  // Adding the card with KARTNO 999999 removes the cause. The next repost then posts the invoice
  // once, and the default list falls to zero uploads while "list posted" shows it.
  server.erp().execute(
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV) VALUES (999999, 'YENI', 'Yeni', 18)");
  EXPECT_NE(run(server.home(), {"repost", "all"}, code).find(" posted"), std::string::npos);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'EKSIK-1'"), 1);
  EXPECT_NE(run(server.home(), {"list"}, code).find("0 upload(s)"), std::string::npos);
  EXPECT_NE(run(server.home(), {"list", "posted"}, code).find("READSATFAT  posted"),
            std::string::npos);
}

// Malformed arguments all exit with 2, while `show` of an id that does not exist in an empty
// folder exits with 1, as a failure rather than a usage error.
TEST(InboxCommands, UsageErrorsGiveTwo) {
  test::TempDir home;
  int code = -1;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"list", "sideways"}, {"repost"}, {"repost", "x1"},
        {"delete", "1"}}) {
    run(home.path(), args, code);
    EXPECT_EQ(code, 2);
  }
  run(home.path(), {"show", "5"}, code);
  EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace zt::startup
