// Printing after a save, off-screen: the print dialog's faces, the e-invoice question, the job
// the print server receives for a document and a voucher, and failures that leave the saved
// document as it was.
#include "mobile/app/print_flow.h"

#include <QTest>
#include <fstream>
#include <memory>

#include "common/invoice_print_job.h"
#include "keyboard.h"
#include "mobile/app/collection_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/print_setup_form.h"
#include "mobile/app/warehouse_voucher_form.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/printing/print_job_server.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/pty_printer.h"

namespace zt::mobile::app::test {
namespace {

using printing::test::closedPort;
using printing::test::PrintJobServer;

class PrintFlowTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The rows give two stocks at VAT 18 and 8 with VAT not included, one unit each, two customers
    // (8 flagged EFATURACARI) and two warehouses. The user's warehouse 4 is the DEPO printed on
    // jobs.
    createOpenDatabase();
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL) VALUES "
        "(1, 'S1', 'Çay 1 kg', 18, 0), (2, 'S2', 'Peynir', 8, 0)");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, "
        "ALISFIYATI1, CARPAN) VALUES (11, 1, '8690001', 'ADET', 100, 80, 1), "
        "(12, 2, '12345', 'KG', 50, 40, 1)");
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIYATGRUBU, BAKIYE, EFATURACARI, "
        "DELETED) VALUES (7, 'C7', 'Kardeşler Ltd.', 1, 250, 0, 0), "
        "(8, 'C8', 'E-Fatura A.Ş.', 1, 0, 1, 0)");
    exec("INSERT INTO TBLDEPOLAR (KARTNO, ACIKLAMA) VALUES (4, 'Araç 34'), (5, 'Şube')");
    session().login.UserRights.PERSONELID = 3;
    session().login.UserRights.DEPOID = 4;
    session().login.UserDisplayName = "Ayşe Yılmaz";
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }

  // The settings are read when printing, so they may change between saves.
  void settings(const std::string& serverKeys) {
    // Each call rewrites the whole file with one [SERVER] section holding only the given keys.
    std::ofstream(settingsFilePath(home())) << "[SERVER]\n" << serverKeys;
  }

  // The customer is built without reading TBLCARI: only 7 gets the balance of 250, and any other
  // number gets the name and zero balance of customer 8.
  ops::TMusteri customer(std::int32_t kartno) {
    ops::TMusteri c;
    c.KartNo = kartno;
    c.FirmaAdi = kartno == 7 ? "Kardeşler Ltd." : "E-Fatura A.Ş.";
    c.Bakiye = kartno == 7 ? 250 : 0;
    return c;
  }

  // Writes a document of two lines and presses "Kaydet"; `dialog` answers the print dialog.
  QDialog::DialogCode saveDocument(int kind, std::int32_t customerKartno,
                                   std::function<void(TprnSetupFrm&)> dialog) {
    TfaturaFrm form(session(), kind, customer(customerKartno));
    showActive(form);
    // With cbFast ticked, each barcode followed by Enter must add exactly one line, as the check
    // below expects.
    form.cbFast()->setChecked(true);
    for (const QString& code : {QStringLiteral("8690001"), QStringLiteral("12345")}) {
      form.barkod()->EditControl()->setFocus();
      typeText(code);
      pressEnter();
    }
    EXPECT_EQ(form.stokList()->topLevelItemCount(), 2);
    form.belgeNo()->setText(QStringLiteral("A-1"));
    // The flag is reset so that it reports only on this save.
    dialogShown = false;
    // A watcher whose dialog never came stays behind; it must not answer a later dialog.
    auto watching = std::make_shared<bool>(true);
    // The watcher holds the shared flag, not a copy of it, so clearing it after the save silences
    // this watcher.
    whenShown<TprnSetupFrm>([this, dialog, watching](TprnSetupFrm& shown) {
      if (!*watching) return;
      dialogShown = true;
      dialog(shown);
    });
    // The save, any question and the print dialog all run inside this click. That is why
    // dialogShown can be checked as soon as it returns.
    form.kaydetBtn()->click();
    *watching = false;
    // This is the document form's result, which stays Accepted whatever happens in printing.
    return static_cast<QDialog::DialogCode>(form.result());
  }

  bool dialogShown = false;
};

TEST_F(PrintFlowTest, ASavedInvoiceGoesToThePrintServerAsTheDialogSays) {
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");

  // Kind 0 for customer 7.
  const auto result = saveDocument(0, 7, [&](TprnSetupFrm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yazıcı Seçenekleri"));
    EXPECT_EQ(dialog.addressLabel()->text(), QStringLiteral("Printer IP"));
    // The address field is prefilled from PRINTERIP in the settings.
    EXPECT_EQ(dialog.printIPEdit()->text(), QString::fromStdString(server.address()));
    // Without BLUETOOTHPRINTER the design and collection choices stay hidden.
    EXPECT_FALSE(dialog.dizaynCombo()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.tahsilatBtn()->isVisibleTo(&dialog));
    // Enter in the address field prints.
    EXPECT_EQ(dialog.focusWidget(), dialog.printIPEdit()->EditControl());
    pressEnter();
  });

  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  const auto job = server.job();
  ASSERT_TRUE(job);
  // The first text line carries the command; the record follows in the block.
  EXPECT_EQ(job->lines.front(), "PRINTFATURA\r\n");
  const auto printed = wire::readInvoicePrintJob(job->block);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->customer.FIRMAKODU, "C7");
  // The balance after the document: 250 + 100 * 1.18 + 50 * 1.08.
  EXPECT_FLOAT_EQ(printed->customer.BAKIYE, 422.0f);
  EXPECT_EQ(printed->header.BELGENO, "A-1");
  EXPECT_EQ(printed->header.KULLANICI, "Ayşe Yılmaz");
  EXPECT_EQ(printed->header.DEPO, "Araç 34");
  // Net 100 + 50 plus VAT 18 + 4 gives 172.
  EXPECT_FLOAT_EQ(printed->header.NETTOPLAM + printed->header.KDVT, 172.0f);
  EXPECT_GT(printed->header.SAAT, printed->header.TARIH);  // the moment of printing
  ASSERT_EQ(printed->lines.size(), 2u);
  EXPECT_EQ(printed->lines[0].STOKKODU, "S1");
  EXPECT_EQ(printed->lines[0].BARKOD, "8690001");
  EXPECT_EQ(printed->lines[1].CINSI, "Peynir");
  EXPECT_FLOAT_EQ(printed->vat[0].KDV, 18.0f);
  EXPECT_FLOAT_EQ(printed->vat[1].KDV, 8.0f);
}

TEST_F(PrintFlowTest, AnEInvoiceCustomerIsAskedFirstAndNoMeansNoPrint) {
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  confirmAnswer = false;
  // Answering no to the question skips the dialog and any connection, yet the document is still
  // saved.
  EXPECT_EQ(saveDocument(0, 8, [](TprnSetupFrm& dialog) { dialog.reject(); }), QDialog::Accepted);
  EXPECT_FALSE(dialogShown);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].asks);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("E-Fatura Müşterisine\r\nFatura Yazdırılamaz.\r\n\r\n"
                                          "Yinede Yazdırmak İstiyor musunuz?"));
  EXPECT_FALSE(server.connected());

  boxes.clear();
  confirmAnswer = true;
  EXPECT_EQ(saveDocument(0, 8, [](TprnSetupFrm& dialog) { dialog.yazdirBtn()->click(); }),
            QDialog::Accepted);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(server.job());
  // Both saves for customer 8 are stored, including the one that was not printed.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE CARIID = 8"), 2);
}

TEST_F(PrintFlowTest, APrintServerThatIsDownIsShownAndTheDocumentStaysSaved) {
  // Nothing listens on the port, so printing must fail after a kind 4 document is written to the
  // TBLSATFATIADE tables.
  settings("PRINTERIP=127.0.0.1:" + std::to_string(closedPort()) + "\n");
  EXPECT_EQ(saveDocument(4, 7, [](TprnSetupFrm& dialog) { dialog.yazdirBtn()->click(); }),
            QDialog::Accepted);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  // Only the start of the message is fixed; more text may follow it.
  EXPECT_TRUE(boxes[0].text.startsWith(
      QStringLiteral("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n")))
      << boxes[0].text.toStdString();
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATIADEBASLIK"), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATIADEHAREKET"), 2);
}

TEST_F(PrintFlowTest, CancellingTheDialogPrintsNothing) {
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  // Escape closes the print dialog, so nothing is sent and no message appears.
  EXPECT_EQ(saveDocument(0, 7, [](TprnSetupFrm&) { press(Qt::Key_Escape); }), QDialog::Accepted);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(server.connected());
}

TEST_F(PrintFlowTest, OrdersHaveNoPrintServerCommandSoNoDialogIsShown) {
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  // With kind 6 the flow must not show the dialog or connect to the server.
  EXPECT_EQ(saveDocument(6, 7, [](TprnSetupFrm& dialog) { dialog.reject(); }), QDialog::Accepted);
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(server.connected());
}

TEST_F(PrintFlowTest, TheHandheldChoicesAreForTradeDocumentsWithTheHandheldPrinter) {
  struct Case {
    const char* keys;
    printing::PrintCaller caller;
    const char* label;
    bool choices;
  };
  // "Printer Port" replaces "Printer IP" whenever BLUETOOTHPRINTER is set. The extra choices
  // appear only for a trade document with that printer.
  const Case cases[] = {
      {"PRINTERIP=10.0.0.5\n", printing::PrintCaller::TradeDocument, "Printer IP", false},
      {"PRINTERIP=/dev/rfcomm0\nBLUETOOTHPRINTER=1\n", printing::PrintCaller::TradeDocument,
       "Printer Port", true},
      {"PRINTERIP=/dev/rfcomm0\nBLUETOOTHPRINTER=1\n", printing::PrintCaller::WarehouseVoucher,
       "Printer Port", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    settings(c.keys);
    TprnSetupFrm dialog(session(), c.caller, customer(7));
    EXPECT_EQ(dialog.addressLabel()->text(), QString::fromUtf8(c.label));
    for (QWidget* choice :
         {static_cast<QWidget*>(dialog.dizaynCombo()), static_cast<QWidget*>(dialog.bakiyeYazdir()),
          static_cast<QWidget*>(dialog.tahsilatBtn())}) {
      EXPECT_EQ(choice->isVisibleTo(&dialog), c.choices) << choice->objectName().toStdString();
    }
    const QStringList designs = {"Fatura", "İade Faturası", "İrsaliye", "Sipariş", "Fiş"};
    ASSERT_EQ(dialog.dizaynCombo()->count(), designs.size());
    for (int n = 0; n < designs.size(); ++n)
      EXPECT_EQ(dialog.dizaynCombo()->itemText(n), designs[n]);
    EXPECT_TRUE(dialog.bakiyeYazdir()->isChecked());
    // Without the choices the design is 0 and the balance is printed, whatever the hidden
    // widgets hold.
    dialog.dizaynCombo()->setCurrentIndex(2);
    dialog.bakiyeYazdir()->setChecked(false);
    const printing::PrintChoice chosen = dialog.choice();
    EXPECT_EQ(chosen.design, c.choices ? 2 : 0);
    EXPECT_EQ(chosen.withBalance, !c.choices);
  }
}

TEST_F(PrintFlowTest, TahsilatInTheDialogTakesACollectionFromTheSameCustomer) {
  // The port does not exist; this test only opens the collection form and never prints.
  settings("PRINTERIP=/dev/zt-no-printer\nBLUETOOTHPRINTER=1\n");
  TprnSetupFrm dialog(session(), printing::PrintCaller::TradeDocument, customer(7));
  showActive(dialog);
  bool collected = false;
  whenShown<TtahsilatFrm>([&](TtahsilatFrm& form) {
    collected = form.firmaAdi()->text() == QStringLiteral("Kardeşler Ltd.");
    form.done(QDialog::Rejected);
  });
  dialog.tahsilatBtn()->setFocus();
  // Space on the focused button opens the collection form, and rejecting it must return to the
  // still visible dialog.
  press(Qt::Key_Space);
  EXPECT_TRUE(collected);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PrintFlowTest, AVoucherGoesToTheAddressTypedInTheDialog) {
  PrintJobServer server(3);
  // The configured port is closed, so the job can reach the server only through the address typed
  // in the dialog.
  settings("PRINTERIP=127.0.0.1:" + std::to_string(closedPort()) + "\nBLUETOOTHPRINTER=1\n");
  exec(
      "INSERT INTO TBLDEPOHAREKETBASLIK (KARTNO, DEPOID, GIRDEPOID, PERSONELID, ENTEGRE) "
      "VALUES (1, 4, 5, 3, 0)");
  exec("INSERT INTO TBLDEPOHAREKETHAREKET (FATURAID, BIRIMID, MIKTARI) VALUES (1, 11, 3)");
  ops::SavedVoucher saved;
  saved.kind = 0;
  saved.kartno = 1;
  saved.depoId = 4;
  saved.girDepoId = 5;
  whenShown<TprnSetupFrm>([&](TprnSetupFrm& dialog) {
    EXPECT_EQ(dialog.addressLabel()->text(), QStringLiteral("Printer Port"));
    EXPECT_FALSE(dialog.dizaynCombo()->isVisibleTo(&dialog));
    // selectAll makes the typed address replace the prefilled one.
    dialog.printIPEdit()->EditControl()->selectAll();
    typeText(QString::fromStdString(server.address()));
    pressEnter();
  });
  printSavedVoucher(session(), saved, nullptr);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines[0], "PRINTDEPOHAREKET\r\n");
  // The wire lines carry the names with Turkish letters folded to ASCII, e.g. "Şube" becomes
  // "Sube".
  EXPECT_EQ(job->lines[1], "Sube\r\n");     // receiving
  EXPECT_EQ(job->lines[2], "Arac 34\r\n");  // sending
  EXPECT_EQ(job->lines[3], "Ayse Yilmaz\r\n");
  EXPECT_EQ(job->block.size(), 420u);
}

TEST_F(PrintFlowTest, TheHandheldPrinterPrintsTheDesignChosenByKeyboardWithoutTheBalance) {
  zt::test::PtyPrinter printer;
  settings("PRINTERIP=" + printer.port() + "\nBLUETOOTHPRINTER=1\n");
  // Design 2 ("İrsaliye"): 6 rows of 40, the customer on row 0, the lines from row 1, the total
  // on row 4 and the balance on row 5. Design 0 has a page of its own, so a wrong pick shows.
  exec(
      "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES "
      "(0, 0, '(3)'), (0, 1, '(20)'), "
      "(2, 0, '(6)'), (2, 1, '(40)'), (2, 2, '(3)'), (2, 4, '(1,0,30,0)'), "
      "(2, 14, '(1,1,20,0)'), (2, 34, 'Toplam:(1,4,10,2)'), (2, 37, 'Bakiye:(1,5,10,2)')");

  const auto result = saveDocument(2, 7, [](TprnSetupFrm& dialog) {
    EXPECT_EQ(dialog.addressLabel()->text(), QStringLiteral("Printer Port"));
    dialog.dizaynCombo()->setFocus();
    // Two Down presses move from "Fatura" at index 0 to "İrsaliye" at index 2.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(dialog.dizaynCombo()->currentText(), QStringLiteral("İrsaliye"));
    dialog.bakiyeYazdir()->setFocus();
    // Space unticks "Bakiye Yazdır", so row 5 must stay blank.
    press(Qt::Key_Space);
    EXPECT_FALSE(dialog.bakiyeYazdir()->isChecked());
    dialog.yazdirBtn()->setFocus();
    press(Qt::Key_Space);
  });

  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  // Each row is 40 characters plus CR LF, so six rows come to 252 bytes.
  const std::string bytes = printer.received(6 * 42);
  ASSERT_EQ(bytes.size(), 6u * 42) << bytes;
  const auto row = [&](int n) { return bytes.substr(static_cast<std::size_t>(n) * 42, 42); };
  const std::string blank(39, ' ');
  // Customer 7's name with its Turkish letter folded to ASCII, padded to fill the row.
  EXPECT_EQ(row(0), "Kardesler Ltd." + std::string(25, ' ') + " \r\n");
  EXPECT_EQ(row(1).substr(0, 20), "Cay 1 kg            ");
  EXPECT_EQ(row(2).substr(0, 20), "Peynir              ");
  EXPECT_EQ(row(3), blank + " \r\n");
  // The total of 172 is right-aligned in ten columns with two decimals.
  EXPECT_EQ(row(4).substr(0, 20), "   Toplam:    172.00");
  EXPECT_EQ(row(5), blank + " \r\n");  // "Bakiye Yazdır" unticked
  // The kind 2 document is stored in TBLSATIRSBASLIK even though it went to the handheld printer.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATIRSBASLIK"), 1);
}

TEST_F(PrintFlowTest, AHandheldPortThatIsMissingIsShownOncePerPageAndTheDocumentStaysSaved) {
  settings("PRINTERIP=/dev/zt-no-such-printer\nBLUETOOTHPRINTER=1\n");
  exec(
      "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 0, '(4)'), (0, 1, '(20)'), "
      "(0, 2, '(4)'), (0, 14, '(1,0,10,0)')");
  // The port is missing and the page holds a single line item, so exactly one error box is
  // expected and the invoice stays saved.
  EXPECT_EQ(saveDocument(0, 7, [](TprnSetupFrm& dialog) { dialog.yazdirBtn()->click(); }),
            QDialog::Accepted);
  ASSERT_EQ(boxes.size(), 1u);  // one page, one message
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("PORT AÇILAMADI"));
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK"), 1);
}

}  // namespace
}  // namespace zt::mobile::app::test
