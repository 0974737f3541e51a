// The demo's road of a sales invoice: update, invoice written on the terminal, one upload cycle,
// and the invoice in the ERP with its lines.
#include "mobile/operations/demo_invoice.h"

#include <gtest/gtest.h>

#include "mobile/core/send_thread.h"
#include "mobile/core/update_terminal.h"
#include "support/demo_server.h"

namespace zt::mobile::update_test {
namespace {

// The full rebuild loads 12 stock cards and 4 customers. writeDemoSalesInvoice with 3 writes three
// TBLSATFATHAREKET rows for the header. One UploadCycle must then set ENTEGRE to 1, and the ERP
// must hold three lines joined to a header with the same BELGENO.
TEST(DemoInvoice, ReachesTheErpWithItsLinesAfterOneUploadCycle) {
  test::DemoServer server({.stockCards = 12, .customers = 4, .programType = 6});
  UpdateTerminal terminal(server.port());
  ASSERT_TRUE(runFullRebuild(terminal.dm()));
  terminal.dm().openStandardDatabase();

  const WrittenInvoice invoice = writeDemoSalesInvoice(terminal.dm(), 3);
  EXPECT_EQ(invoice.lines, 3);
  EXPECT_GT(invoice.total, 0);
  EXPECT_EQ(terminal.value("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = " +
                           std::to_string(invoice.kartno)),
            3);

  TSendThread upload(terminal.dm(), UploadTiming{{}, {}, {}});
  EXPECT_TRUE(upload.UploadCycle().ok());
  EXPECT_EQ(terminal.value("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = " +
                           std::to_string(invoice.kartno)),
            1);
  const std::string lines =
      "SELECT COUNT(*) FROM TBLSATFATHAREKET H JOIN TBLSATFATBASLIK B ON H.FATURAID = B.KARTNO "
      "WHERE B.BELGENO = '" +
      invoice.belgeNo + "'";
  EXPECT_EQ(test::settled([&] { return server.erpValue(lines); }, 3), 3);
}

// Every customer is set to BAKIYE 0 and RISKLIMITI 1, except the highest KARTNO, which gets
// RISKLIMITI 0. The invoice is expected on that card, the only one it lands on under these limits.
TEST(DemoInvoice, GoesToACustomerItDoesNotPushOverTheRiskLimit) {
  test::DemoServer server({.stockCards = 12, .customers = 4, .programType = 6});
  UpdateTerminal terminal(server.port());
  ASSERT_TRUE(runFullRebuild(terminal.dm()));
  terminal.dm().openStandardDatabase();
  const std::int64_t open = terminal.value("SELECT MAX(KARTNO) FROM TBLCARI");
  terminal.dm().db().execute("UPDATE TBLCARI SET BAKIYE = 0, RISKLIMITI = 1");
  terminal.dm().db().execute("UPDATE TBLCARI SET RISKLIMITI = 0 WHERE KARTNO = " +
                             std::to_string(open));

  const WrittenInvoice invoice = writeDemoSalesInvoice(terminal.dm(), 2);
  EXPECT_EQ(terminal.value("SELECT CARIID FROM TBLSATFATBASLIK WHERE KARTNO = " +
                           std::to_string(invoice.kartno)),
            open);
}

// A freshly created database has no TBLCARI rows. Writing must throw runtime_error and leave
// TBLSATFATBASLIK empty, so no header row stays behind from the refused attempt.
TEST(DemoInvoice, TerminalWithoutCustomersIsRefused) {
  test::TempDir home;
  SilentFeedback feedback;
  TztDM dm(home.path(), feedback);
  CreateDatabase(dm.databasePath());
  dm.openStandardDatabase();
  EXPECT_THROW(writeDemoSalesInvoice(dm, 2), std::runtime_error);
  EXPECT_EQ(dm.db().scalarInteger("SELECT COUNT(*) FROM TBLSATFATBASLIK"), 0);
}

}  // namespace
}  // namespace zt::mobile::update_test
