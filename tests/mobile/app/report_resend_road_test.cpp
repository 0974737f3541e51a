// "Gönder" on a report against a real server: a sales invoice written on the terminal reaches the
// ERP, is marked to be sent again from "Raporlar", and the next upload cycle sends it once more;
// the server knows it already and the ERP still holds it once.
#include <QTest>

#include "keyboard.h"
#include "mobile/app/document_form.h"
#include "mobile/app/report_forms.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "mobile/operations/customer.h"
#include "print_dialog_answer.h"
#include "screen_fixture.h"
#include "server/core/upload_inbox.h"
#include "support/demo_server.h"

namespace zt::mobile::app::test {
namespace {

// Each test gets a demo server with 12 stock cards and 4 customers. The local database is fully
// rebuilt from it, and the boxes from that rebuild are cleared so they do not count against the
// test.
class ReportResendRoadTest : public ScreenTest {
 protected:
  void SetUp() override {
    writeSettings("[SERVER]\nIP=127.0.0.1\nICIP=127.0.0.1\nPort=" + std::to_string(server.port()) +
                  "\n");
    // ASSERT in SetUp stops the test if the rebuild fails.
    ASSERT_TRUE(runFullRebuild(dm()));
    dm().openStandardDatabase();
    boxes.clear();
    session().login.UserRights.DEPOID = 1;
    session().login.UserRights.PERSONELID = 1;
    session().login.UserDisplayName = "Ayşe Yılmaz";
  }

  std::int64_t localValue(const std::string& sql) { return dm().db().scalarInteger(sql); }
  std::string localText(const std::string& sql) { return dm().db().scalarText(sql); }

  zt::test::DemoServer server{{.stockCards = 12, .customers = 4, .programType = 6}};
};

TEST_F(ReportResendRoadTest, AnInvoiceSentAgainIsADuplicateThatIsNotPostedTwice) {
  const std::int64_t customerNo =
      localValue("SELECT KARTNO FROM TBLCARI WHERE DELETED = 0 ORDER BY KARTNO LIMIT 1");
  const std::optional<ops::TMusteri> customer = ops::readCustomer(dm().db(), customerNo, 0);
  ASSERT_TRUE(customer);
  const QString barcode = QString::fromStdString(
      localText("SELECT BARKOD FROM TBLBIRIMLEREX WHERE COALESCE(BARKOD, '') <> '' ORDER BY "
                "KARTNO LIMIT 1"));
  {
    TfaturaFrm invoice(session(), 0, *customer);
    showActive(invoice);
    invoice.cbFast()->setChecked(true);
    invoice.barkod()->EditControl()->setFocus();
    typeText(barcode);
    pressEnter();
    ASSERT_EQ(invoice.stokList()->topLevelItemCount(), 1);
    invoice.belgeNo()->setText(QStringLiteral("RPT-1"));
    // The print dialog's answer is set before "Kaydet", so the dialog that opens on saving is
    // cancelled.
    answerPrintDialog(PrintAnswer::Cancel);
    invoice.kaydetBtn()->click();
    ASSERT_EQ(invoice.result(), QDialog::Accepted);
  }
  const std::string erpCount = "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'RPT-1'";

  // One UploadCycle call runs a single upload pass directly.
  TSendThread upload(dm(), UploadTiming{{}, {}, {}});
  UploadReport report = upload.UploadCycle();
  ASSERT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // After the first cycle the ERP holds the invoice once and the local copy is marked integrated
  // (ENTEGRE = 1).
  ASSERT_EQ(zt::test::settled([&] { return server.erpValue(erpCount); }, 1), 1);
  ASSERT_EQ(localValue("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'RPT-1'"), 1);

  // Kind 3 lists this sales invoice, already marked "E".
  TztRaporForm form(session(), 3);
  showActive(form);
  ASSERT_EQ(form.rLV()->topLevelItemCount(), 1);
  EXPECT_EQ(form.rLV()->topLevelItem(0)->text(0), QStringLiteral("RPT-1"));
  EXPECT_EQ(form.rLV()->topLevelItem(0)->text(3), QStringLiteral("E"));
  // The form must be active before the key presses, so Space reaches the focused list and then the
  // button.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.rLV()->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Space, QStringLiteral(" "));
  form.gonderBtn()->setFocus();
  press(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(localValue("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'RPT-1'"), 0);
  // The report is closed before the second cycle runs.
  form.accept();

  report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // Only the re-marked invoice is sent. The server files it as a duplicate READSATFAT, one
  // READSATFAT stays posted, and the ERP still counts one RPT-1.
  EXPECT_EQ(report.sent, 1);
  EXPECT_EQ(localValue("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE BELGENO = 'RPT-1'"), 1);
  const auto duplicates = server.inbox().list(core::InboxState::Duplicate);
  ASSERT_EQ(duplicates.size(), 1u);
  EXPECT_EQ(duplicates[0].command, "READSATFAT");
  std::size_t postedInvoices = 0;
  for (const core::InboxEntry& entry : server.inbox().list(core::InboxState::Posted)) {
    postedInvoices += entry.command == "READSATFAT";
  }
  EXPECT_EQ(postedInvoices, 1u);
  EXPECT_EQ(server.erpValue(erpCount), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

}  // namespace
}  // namespace zt::mobile::app::test
