// "Raporlar" and "Entegre Bilgisi" off-screen, by keyboard: the rows and totals of a report,
// reprints to a loopback print server (and its failure), and the buttons without a selected row.
#include "mobile/app/report_forms.h"

#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>

#include "common/invoice_print_job.h"
#include "keyboard.h"
#include "mobile/app/collection_form.h"
#include "mobile/app/print_setup_form.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/printing/print_job_server.h"
#include "print_dialog_answer.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/pty_printer.h"

namespace zt::mobile::app::test {
namespace {

using printing::test::closedPort;
using printing::test::PrintJobServer;

// Fixture data shared by every report test: customer 7 with balance 250, warehouses 1 and 3, staff
// member 4, and three stock items, each with one unit. The logged-in user may list customers and
// belongs to warehouse 1.
class ReportFormsTest : public ScreenTest {
 protected:
  void SetUp() override {
    createOpenDatabase();
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIYATGRUBU, BAKIYE, EFATURACARI, "
        "DELETED) VALUES (7, 'C7', 'Kardeşler Ltd.', 1, 250, 0, 0)");
    exec("INSERT INTO TBLDEPOLAR (KARTNO, ACIKLAMA) VALUES (1, 'Merkez Depo'), (3, 'Araç 3')");
    exec("INSERT INTO TBLPERSONEL (KARTNO, AD, SOYAD) VALUES (4, 'Mehmet', 'Kaya')");
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV) VALUES (1, 'S1', 'Çay', 18), "
        "(2, 'S2', 'Peynir', 8), (3, 'S3', 'Ekmek', 1)");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, CARPAN) "
        "VALUES (11, 1, '8690011', 'ADET', 100, 1), (21, 2, '8690021', 'KG', 50, 1), "
        "(31, 3, '8690031', 'ADET', 10, 1)");
    // This display name is what a reprint prints as the user, rather than the staff member stored
    // on the document.
    session().login.UserDisplayName = "Ayşe Yılmaz";
    session().login.UserRights.CARILISTELEME = 1;
    session().login.UserRights.DEPOID = 1;
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }
  // Read when printing, so they may be written after the data module exists.
  void settings(const std::string& serverKeys) {
    // The temporary stream truncates the file, so each call replaces the whole settings file with
    // just this SERVER section.
    std::ofstream(settingsFilePath(home())) << "[SERVER]\n" << serverKeys;
  }

  // Every header belongs to customer 7, warehouse 1 and staff member 4, with KDV 0. `tutari` goes
  // into the SQL as literal text, so "100.004" is stored exactly as written.
  void addHeader(const std::string& table, int kartno, const std::string& belgeNo,
                 const std::string& tutari, int entegre) {
    exec("INSERT INTO " + table +
         " (KARTNO, BELGENO, CARIID, TARIH, TUTARI, KDV, DEPOID, PERSONELID, ENTEGRE, "
         "KAYITTARIHI) VALUES (" +
         std::to_string(kartno) + ", '" + belgeNo + "', 7, '2026-03-14', " + tutari +
         ", 0, 1, 4, " + std::to_string(entegre) + ", '2026-03-14 09:26:53')");
  }

  // Sales invoice 1: three lines at 18 %, 8 % and 1 % VAT.
  void addThreeRateInvoice() {
    // Line VAT amounts: 2 × 100 at 18 % gives 36, 1 × 50 at 8 % gives 4, and 3 × 10 at 1 % gives
    // 0.3.
    addHeader("TBLSATFATBASLIK", 1, "A-1", "100.004", 1);
    exec(
        "INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, "
        "FIYATI, SIRANO) VALUES (1, 1, 11, 2, 18, 36, 100, 0), (1, 2, 21, 1, 8, 4, 50, 1), "
        "(1, 3, 31, 3, 1, 0.3, 10, 2)");
  }

  // A row past the end yields an empty string, so a missing row fails the comparison instead of
  // dereferencing null.
  static QString cell(QTreeWidget* list, int row, int column) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    return item == nullptr ? QString() : item->text(column);
  }
  // The button is pressed through focus and Space, so it acts the way a key press on the hand-held
  // would, not through click().
  static void pressButton(QPushButton* button) {
    button->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space, QStringLiteral(" "));
  }
  static void showActive(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // The first row chosen by keyboard, as on the hand-held: the list's focus makes it current,
  // Space selects it.
  static void selectFirstRow(TztRaporForm& form) {
    form.rLV()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(form.rLV()->selectedItems().size(), 1);
  }

  // Presses `button`; a dialog that opens on it is recorded and closed.
  static bool opensADialog(QPushButton* button) {
    auto opened = std::make_shared<bool>(false);
    auto pressed = std::make_shared<bool>(false);
    std::shared_ptr<std::function<void()>> watch = std::make_shared<std::function<void()>>();
    *watch = [opened, pressed, weak = std::weak_ptr<std::function<void()>>(watch)] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        *opened = true;
        modal->close();
      } else if (!*pressed) {
        if (auto again = weak.lock()) QTimer::singleShot(0, *again);
      }
    };
    QTimer::singleShot(0, *watch);
    pressButton(button);
    *pressed = true;
    QApplication::processEvents();
    return *opened;
  }
};

// A-1 is integrated and shows "E"; A-2 is not and shows "H". The total is 100.004 + 50 = 150.004,
// shown with two decimals and a decimal comma as "150,00".
TEST_F(ReportFormsTest, SalesInvoiceReportListsTheDocumentsWithMarksAndTotal) {
  addHeader("TBLSATFATBASLIK", 1, "A-1", "100.004", 1);
  addHeader("TBLSATFATBASLIK", 2, "A-2", "50", 0);
  TztRaporForm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Raporlar"));
  EXPECT_EQ(form.baslik()->text(), QStringLiteral("Satış Faturası Raporları"));
  QTreeWidget* list = form.rLV();
  const QStringList columns{"Belge Nosu", "Firma", "Tarih", "Entegre", "Tutarı"};
  ASSERT_EQ(list->columnCount(), columns.size());
  for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(list->headerItem()->text(c), columns[c]);
  EXPECT_EQ(list->columnWidth(1), 120);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  // The stored 100.004 appears as "100,00".
  const QStringList first{"A-1", "Kardeşler Ltd.", "14.03.2026", "E", "100,00"};
  for (int c = 0; c < first.size(); ++c) EXPECT_EQ(cell(list, 0, c), first[c]);
  EXPECT_EQ(cell(list, 1, 3), QStringLiteral("H"));
  EXPECT_EQ(cell(list, 1, 4), QStringLiteral("50,00"));
  EXPECT_TRUE(form.toplamLabel()->isVisible());
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("İşlemler Toplamı: 150,00"));
  EXPECT_TRUE(form.yazdirBtn()->isVisible());
}

// The second constructor argument picks the report. As the titles and rows show, no argument gives
// sales invoices, 10 gives received orders and 0 gives counts.
TEST_F(ReportFormsTest, AnOrderReportHidesItsTotalAndACountReportItsPrintButton) {
  addHeader("TBLALSIPBASLIK", 1, "S-1", "100.004", 0);
  addHeader("TBLALSIPBASLIK", 2, "S-2", "50", 0);
  exec("INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('Raf A', 11, 1, 1)");
  {
    // The braces close the order report before the count report opens.
    TztRaporForm form(session(), 10);
    showActive(form);
    EXPECT_EQ(form.baslik()->text(), QStringLiteral("Alınan Sipariş Raporları"));
    EXPECT_EQ(form.rLV()->topLevelItemCount(), 2);
    EXPECT_FALSE(form.toplamLabel()->isVisible());
    // The total is still computed while hidden.
    EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("İşlemler Toplamı: 150,00"));
  }
  TztRaporForm count(session(), 0);
  showActive(count);
  EXPECT_EQ(cell(count.rLV(), 0, 0), QStringLiteral("Raf A"));
  EXPECT_EQ(cell(count.rLV(), 0, 1), QStringLiteral("E"));
  EXPECT_FALSE(count.yazdirBtn()->isVisible());
  EXPECT_FALSE(count.toplamLabel()->isVisible());
}

TEST_F(ReportFormsTest, TabAndSpaceReachEveryButtonAndEscapeCloses) {
  addHeader("TBLSATFATBASLIK", 1, "A-1", "1", 1);
  TztRaporForm form(session());
  showActive(form);
  std::set<QWidget*> reached;
  // Twelve Tabs are more than enough to cycle through the list and the four buttons. The set
  // records every widget that held focus along the way.
  for (int presses = 0; presses < 12; ++presses) {
    press(Qt::Key_Tab);
    reached.insert(QApplication::focusWidget());
  }
  for (QPushButton* button : {form.gonderBtn(), form.yazdirBtn(), form.detayBtn(), form.kapatBtn()})
    EXPECT_TRUE(reached.count(button)) << button->text().toStdString();
  EXPECT_TRUE(reached.count(form.rLV()));

  // "Gönder" by keyboard: the row, then the button; the list keeps showing what it read.
  selectFirstRow(form);
  pressButton(form.gonderBtn());
  // "Gönder" resets ENTEGRE to 0 in the database, but the open list is not read again and still
  // shows "E", with no message box.
  EXPECT_EQ(value("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = 1"), 0);
  EXPECT_EQ(cell(form.rLV(), 0, 3), QStringLiteral("E"));
  EXPECT_TRUE(boxes.empty());

  press(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  // Escape closes the form as Rejected.
  EXPECT_EQ(form.result(), QDialog::Rejected);

  TztRaporForm again(session());
  showActive(again);
  // A new form reads the database again and now shows "H".
  EXPECT_EQ(cell(again.rLV(), 0, 3), QStringLiteral("H"));
  pressButton(again.kapatBtn());
  EXPECT_FALSE(again.isVisible());
}

TEST_F(ReportFormsTest, ButtonsWithoutASelectedRowDoNothing) {
  // The print server is configured, so any print attempt would register as a connection.
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  addThreeRateInvoice();
  TztRaporForm form(session());
  showActive(form);
  ASSERT_EQ(form.rLV()->topLevelItemCount(), 1);
  ASSERT_TRUE(form.rLV()->selectedItems().isEmpty());
  EXPECT_FALSE(opensADialog(form.gonderBtn()));
  EXPECT_FALSE(opensADialog(form.yazdirBtn()));
  EXPECT_FALSE(opensADialog(form.detayBtn()));
  // Without a selected row the document stays integrated, nothing reaches the server, no box
  // appears and the form stays open.
  EXPECT_EQ(value("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = 1"), 1);
  EXPECT_FALSE(server.connected());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(form.isVisible());

  // A row selected: "Detay" does open (the check above is not blind).
  selectFirstRow(form);
  EXPECT_TRUE(opensADialog(form.detayBtn()));
}

// Kinds 9 and 11 list the collection and the supplier order inserted here. Without
// BLUETOOTHPRINTER in the settings, "Yazdır" opens no dialog for them and sends nothing.
TEST_F(ReportFormsTest, CollectionsAndOrdersWithoutTheHandheldPrinterAreNotReprinted) {
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  exec(
      "INSERT INTO TBLCARIGIRIS (KARTNO, CARIID, TARIH, TUTARI, ENTEGRE) VALUES (1, 7, "
      "'2026-03-14', 20, 1)");
  addHeader("TBLVERSIPBASLIK", 1, "V-1", "10", 1);
  for (const int kind : {9, 11}) {
    SCOPED_TRACE(kind);
    TztRaporForm form(session(), kind);
    showActive(form);
    selectFirstRow(form);
    EXPECT_FALSE(opensADialog(form.yazdirBtn()));
  }
  EXPECT_FALSE(server.connected());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ReportFormsTest, DetayShowsTheLinesOfTheSelectedDocument) {
  addThreeRateInvoice();
  TztRaporForm form(session());
  showActive(form);
  selectFirstRow(form);
  bool shown = false;
  // The check runs while the detail dialog is shown. Escape is sent only once that dialog is the
  // active window, so it closes the detail and not the report. Row 0 is 2 × 100 = 200,00, with
  // quantities shown to three decimals.
  whenShown<TraporDetayForm>([&](TraporDetayForm& detail) {
    shown = true;
    QTreeWidget* lines = detail.satirList();
    EXPECT_EQ(lines->topLevelItemCount(), 3);
    EXPECT_EQ(cell(lines, 0, 0), QStringLiteral("Çay"));
    EXPECT_EQ(cell(lines, 0, 1), QStringLiteral("2,000 ADET"));
    EXPECT_EQ(cell(lines, 0, 2), QStringLiteral("200,00"));
    EXPECT_EQ(cell(lines, 2, 1), QStringLiteral("3,000 ADET"));
    detail.activateWindow();
    whenReady([&detail] { return QApplication::activeWindow() == &detail; },
              [] { press(Qt::Key_Escape); });
  });
  pressButton(form.detayBtn());
  // `shown` is read after the press returns, so the callback must have run during the press.
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(ReportFormsTest, AnInvoiceReprintSendsFiveVatRecordsAndHoldsNoLockOnTheWay) {
  // While the print server has the job, another user of the database must get through.
  std::future<std::int64_t> otherUser;
  bool lockFree = false;
  // The callback runs while the server holds the job. It starts a count from another thread on the
  // same database, and `lockFree` is true only if that count finishes within three seconds.
  PrintJobServer server(0, [&](std::int64_t length) {
    otherUser = std::async(std::launch::async,
                           [this] { return value("SELECT COUNT(*) FROM TBLSATFATHAREKET"); });
    lockFree = otherUser.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    return length;
  });
  settings("PRINTERIP=" + server.address() + "\n");
  addThreeRateInvoice();
  TztRaporForm form(session());
  showActive(form);
  selectFirstRow(form);
  whenShown<TprnSetupFrm>([](TprnSetupFrm& dialog) {
    // With these settings the print dialog hides "Tahsilat", and "Yazdır" is clicked at once.
    EXPECT_FALSE(dialog.tahsilatBtn()->isVisibleTo(&dialog));
    dialog.yazdirBtn()->click();
  });
  pressButton(form.yazdirBtn());
  // The streamed message is built only when the expectation fails, and then `boxes` is not empty,
  // so front() has an element.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  EXPECT_TRUE(lockFree);

  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines.front(), "PRINTFATURA\r\n");
  // Exactly five VAT records, then the three lines.
  ASSERT_EQ(job->block.size(),
            wire::kInvoicePrintJobPrefix + 3 * wire::recordSize<wire::TPrnFaturaSatirRec>);
  const auto printed = wire::readInvoicePrintJob(job->block);
  ASSERT_TRUE(printed);
  // The three line rates fill the first slots and the two unused slots stay 0. The 18 % base is 2
  // × 100 = 200.
  const float rates[] = {18, 8, 1, 0, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(printed->vat[i].KDV, rates[i]) << i;
  EXPECT_FLOAT_EQ(printed->vat[0].MATRAH, 200.0f);
  EXPECT_FLOAT_EQ(printed->vat[4].MATRAH, 0.0f);
  EXPECT_EQ(printed->lines[2].CINSI, "Ekmek");
  EXPECT_EQ(printed->header.BELGENO, "A-1");
  EXPECT_EQ(printed->header.KULLANICI, "Ayşe Yılmaz");  // who reprints, not staff member 4
  EXPECT_FLOAT_EQ(printed->customer.BAKIYE, 250.0f);
  // A reprint leaves the document's ENTEGRE flag as it was.
  EXPECT_EQ(value("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = 1"), 1);
}

TEST_F(ReportFormsTest, ADepotReceiptReprintNamesBothWarehousesAndTheCurrentUser) {
  PrintJobServer server(3);
  settings("PRINTERIP=" + server.address() + "\n");
  // A receipt from warehouse 3 into the user's warehouse 1, written by staff member 4.
  exec(
      "INSERT INTO TBLDEPOKABULBASLIK (KARTNO, DEPOID, GIRDEPOID, PERSONELID, TARIH, ENTEGRE) "
      "VALUES (1, 3, 1, 4, '2026-03-14', 1)");
  exec("INSERT INTO TBLDEPOKABULHAREKET (FATURAID, BIRIMID, MIKTARI) VALUES (1, 11, 3)");
  TztRaporForm form(session(), 2);
  showActive(form);
  // For a depot receipt the first column is the warehouse the goods leave, here warehouse 3.
  EXPECT_EQ(form.rLV()->headerItem()->text(0), QStringLiteral("Çıkış Deposu"));
  EXPECT_EQ(cell(form.rLV(), 0, 0), QStringLiteral("Araç 3"));
  selectFirstRow(form);
  answerPrintDialog(PrintAnswer::Print);
  pressButton(form.yazdirBtn());
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  const auto job = server.job();
  ASSERT_TRUE(job);
  ASSERT_EQ(job->lines.size(), 5u);
  EXPECT_EQ(job->lines[0], "PRINTDEPOHAREKET\r\n");
  // The lines arrive with Turkish letters replaced: "Araç 3" as "Arac 3" and "Ayşe Yılmaz" as
  // "Ayse Yilmaz".
  EXPECT_EQ(job->lines[1], "Merkez Depo\r\n");  // GIRISDEPO
  EXPECT_EQ(job->lines[2], "Arac 3\r\n");       // CIKISDEPO
  EXPECT_EQ(job->lines[3], "Ayse Yilmaz\r\n");
  EXPECT_EQ(job->block.size(), 420u);  // one unit
}

TEST_F(ReportFormsTest, APrintServerThatIsDownIsShownAndTheListStaysAsItWas) {
  // Pointing the printer at a port from closedPort() makes the connection fail.
  settings("PRINTERIP=127.0.0.1:" + std::to_string(closedPort()) + "\n");
  addThreeRateInvoice();
  TztRaporForm form(session());
  showActive(form);
  selectFirstRow(form);
  QStringList before;
  for (int c = 0; c < form.rLV()->columnCount(); ++c) before << cell(form.rLV(), 0, c);
  answerPrintDialog(PrintAnswer::Print);
  pressButton(form.yazdirBtn());
  // The failure gives exactly one "Hata" box and leaves the list row, the ENTEGRE flag and the
  // open form as they were.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.startsWith(
      QStringLiteral("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n")))
      << boxes[0].text.toStdString();
  ASSERT_EQ(form.rLV()->topLevelItemCount(), 1);
  for (int c = 0; c < before.size(); ++c) EXPECT_EQ(cell(form.rLV(), 0, c), before[c]);
  EXPECT_EQ(value("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = 1"), 1);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(ReportFormsTest, TahsilatInTheReprintDialogStartsFromTheCustomersBalance) {
  // BLUETOOTHPRINTER=1 makes the print dialog offer "Tahsilat"; the printer path is only a setting
  // here.
  settings("PRINTERIP=/dev/zt-no-printer\nBLUETOOTHPRINTER=1\n");
  addThreeRateInvoice();
  TztRaporForm form(session());
  showActive(form);
  selectFirstRow(form);
  QString balance;
  // The collection form's handler is registered inside the print dialog's handler, before
  // "Tahsilat" is clicked. "İptal" then leaves the print dialog once the collection form has been
  // rejected.
  whenShown<TprnSetupFrm>([&](TprnSetupFrm& dialog) {
    whenShown<TtahsilatFrm>([&](TtahsilatFrm& collection) {
      balance = collection.bakiye()->text();
      collection.done(QDialog::Rejected);
    });
    dialog.tahsilatBtn()->click();
    dialog.iptalBtn()->click();
  });
  pressButton(form.yazdirBtn());
  // The collection form starts from customer 7's balance of 250, shown as "250,00 B".
  EXPECT_EQ(balance, QStringLiteral("250,00 B"));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

TEST_F(ReportFormsTest, WithTheHandheldPrinterAnOrderIsReprintedThere) {
  zt::test::PtyPrinter printer;
  settings("PRINTERIP=" + printer.port() + "\nBLUETOOTHPRINTER=1\n");
  // Design 0: four rows of 20, the customer's name on row 0.
  exec(
      "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 0, '(4)'), (0, 1, '(20)'), "
      "(0, 2, '(4)'), (0, 4, '(1,0,10,0)')");
  addHeader("TBLVERSIPBASLIK", 1, "V-1", "10", 1);
  exec(
      "INSERT INTO TBLVERSIPHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, FIYATI) "
      "VALUES (1, 1, 11, 1, 18, 1.8, 10)");
  TztRaporForm form(session(), 11);
  showActive(form);
  selectFirstRow(form);
  answerPrintDialog(PrintAnswer::Print);
  pressButton(form.yazdirBtn());
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  // The test waits for 4 × 22 = 88 bytes, one block per row of the four-row design, each 22 bytes
  // long. The first ten bytes carry the customer's name with "ş" written as "s".
  const std::string bytes = printer.received(4 * 22);
  ASSERT_EQ(bytes.size(), 4u * 22) << bytes;
  EXPECT_EQ(bytes.substr(0, 10), "Kardesler ");
}

TEST_F(ReportFormsTest, TheIntegrationScreenCountsWhatWaits) {
  exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, ENTEGRE) VALUES ('Raf A', 0), ('Raf A', 0), "
      "('Raf B', 1)");
  addHeader("TBLSATFATBASLIK", 1, "A-1", "1", 0);
  addHeader("TBLSATFATBASLIK", 2, "A-2", "1", 1);
  exec("INSERT INTO TBLCARIGIRIS (KARTNO, CARIID, ENTEGRE) VALUES (1, 7, 0), (2, 7, NULL)");
  TentegreBilgiForm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Entegre Bilgisi"));
  QTreeWidget* list = form.bilgiList();
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("İşlem"));
  EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Bekleyen"));
  // Row 0 counts the two waiting 'Raf A' rows once, so counts are grouped by name. Row 12 counts
  // both the 0 and the NULL collection as waiting.
  ASSERT_EQ(list->topLevelItemCount(), 13);
  EXPECT_EQ(cell(list, 0, 0), QStringLiteral("SAYIM"));
  EXPECT_EQ(cell(list, 0, 1), QStringLiteral("1"));
  EXPECT_EQ(cell(list, 4, 0), QStringLiteral("SATIŞ FATURASI"));
  EXPECT_EQ(cell(list, 4, 1), QStringLiteral("1"));
  EXPECT_EQ(cell(list, 1, 1), QStringLiteral("0"));
  EXPECT_EQ(cell(list, 12, 0), QStringLiteral("TAHSİLAT"));
  EXPECT_EQ(cell(list, 12, 1), QStringLiteral("2"));
  press(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zt::mobile::app::test
