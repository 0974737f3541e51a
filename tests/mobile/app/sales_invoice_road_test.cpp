// The road of a sales invoice on the real screens, by keyboard alone: log in, "Satış Faturası"
// from the main menu, the customer dialog, two barcodes and a weighed barcode scanned, "Kaydet";
// then one upload cycle brings it into the ERP of a real server.
#include <QMenu>

#include "keyboard.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/login_form.h"
#include "mobile/app/main_form.h"
#include "mobile/app/print_setup_form.h"
#include "mobile/app/terminal_program.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/demo_server.h"

namespace zt::mobile::app::test {
namespace {

// Runs `act` once `window` is the active window (the keys go to its focus then).
void whenActive(QWidget& window, std::function<void()> act) {
  window.activateWindow();
  whenReady([&window] { return QApplication::activeWindow() == &window; }, std::move(act));
}

class SalesInvoiceRoadTest : public ScreenTest {
 protected:
  void SetUp() override {
    // A scale code for the first unit: weighed barcodes carry it as their item code.
    server.erp().execute("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (1, '12345')");
    writeSettings("[SERVER]\nIP=127.0.0.1\nICIP=127.0.0.1\nPort=" + std::to_string(server.port()) +
                  "\n");
    ASSERT_TRUE(runFullRebuild(dm()));
    dm().openStandardDatabase();
    boxes.clear();  // the update's own report
  }

  std::string localText(const std::string& sql) { return dm().db().scalarText(sql); }
  std::int64_t localValue(const std::string& sql) { return dm().db().scalarInteger(sql); }

  zt::test::DemoServer server{{.stockCards = 12, .customers = 4, .programType = 6}};
};

TEST_F(SalesInvoiceRoadTest, KeyboardInvoiceReachesTheErpOnceWithAllItsLines) {
  const QString first =
      QString::fromStdString(localText("SELECT BARKOD FROM TBLBIRIMLEREX WHERE KARTNO = 2"));
  const QString second =
      QString::fromStdString(localText("SELECT BARKOD FROM TBLBIRIMLEREX WHERE KARTNO = 3"));
  std::int64_t customerNo = 0;
  bool sawDocument = false;

  whenShown<TloginFrm>([&](TloginFrm& login) {
    whenActive(login, [] {
      typeLine(QStringLiteral("ayse"));
      typeLine(QStringLiteral("1234"));
    });
  });
  whenShown<TztMainForm>([&](TztMainForm& menu) {
    whenShown<TmusteriSecFrm>([&](TmusteriSecFrm& chooser) {
      whenActive(chooser, [&] {
        pressEnter();  // "Tüm Liste": every customer of the user's region
        ASSERT_GT(chooser.firmaCombo()->count(), 0);
        customerNo = chooser.firmaCombo()->currentData().toLongLong();
        pressEnter();  // takes the first one
      });
    });
    whenShown<TfaturaFrm>([&](TfaturaFrm& form) {
      sawDocument = true;
      whenActive(form, [&] {
        typeLine(first);
        typeLine(QStringLiteral("3"));  // the quantity, its "1" selected
        typeLine(second);
        pressEnter();                               // quantity 1
        typeLine(QStringLiteral("2712345012348"));  // 1.234 of the first unit, added at once
        EXPECT_EQ(form.stokList()->topLevelItemCount(), 3);
        tabTo(form.belgeNo()->EditControl());
        typeText(QStringLiteral("ROAD-1"));
        tabTo(form.kaydetBtn());
        // No print server in this road: the print dialog is left with Escape.
        whenShown<TprnSetupFrm>([](TprnSetupFrm&) { press(Qt::Key_Escape); });
        press(Qt::Key_Space);
        whenReady([] { return QApplication::activeModalWidget() == nullptr; },
                  [this, &menu] {
                    confirmAnswer = true;
                    menu.exitItem()->trigger();
                  });
      });
    });
    whenActive(menu, [&menu] {
      tabTo(menu.faturaBtn());
      press(Qt::Key_Space);
      whenShown<QMenu>([&menu](QMenu& popup) {
        popup.setActiveAction(menu.action("cmdSatis"));
        press(Qt::Key_Return);
      });
    });
  });
  EXPECT_EQ(runScreens(session()), 0);
  ASSERT_TRUE(sawDocument);
  for (const ShownBox& box : boxes) {
    if (box.asks) continue;  // the exit question
    ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
  }

  ASSERT_EQ(
      localValue("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'ROAD-1' AND CARIID = " +
                 std::to_string(customerNo)),
      1);
  EXPECT_EQ(localValue("SELECT COUNT(*) FROM TBLSATFATHAREKET"), 3);
  EXPECT_EQ(localValue("SELECT MIKTARI * 1000 FROM TBLSATFATHAREKET WHERE SIRANO = 2"), 1234);
  EXPECT_EQ(localValue("SELECT MIKTARI FROM TBLSATFATHAREKET WHERE SIRANO = 0"), 3);

  TSendThread upload(dm(), UploadTiming{{}, {}, {}});
  EXPECT_TRUE(upload.UploadCycle().ok());
  const std::string erpLines =
      "SELECT COUNT(*) FROM TBLSATFATHAREKET H JOIN TBLSATFATBASLIK B ON H.FATURAID = B.KARTNO "
      "WHERE B.BELGENO = 'ROAD-1'";
  EXPECT_EQ(zt::test::settled([&] { return server.erpValue(erpLines); }, 3), 3);
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'ROAD-1'"), 1);
}

}  // namespace
}  // namespace zt::mobile::app::test
