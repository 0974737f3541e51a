// The look-up screens off-screen, driven by the keyboard: the price view with its label, the
// warehouse status and the label list, printing to a loopback print server.
#include "mobile/app/lookup_forms.h"

#include <QTest>

#include "common/print_records.h"
#include "common/record_layout.h"
#include "mobile/app/document_form.h"
#include "mobile/app/main_form.h"
#include "mobile/printing/print_job_server.h"
#include "screen_driver.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

using printing::test::PrintJobServer;

class LookupFormsTest : public ScreenTest {
 protected:
  // The print server of the settings; none unless a test starts one first.
  void start(const std::string& printerIp) {
    // Item CAY-1 has two units: ADET (multiplier 1, price 100) and KOLİ (multiplier 4, price 380).
    // Warehouse 4 holds 10 of it and 3 of SUT-1. The 50 in warehouse 9 must never show, because
    // the user's warehouse is 4.
    writeSettings("[SERVER]\nPRINTERIP=" + printerIp + "\n");
    createOpenDatabase();
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, ANABIRIM, SATF1DTARIH) "
        "VALUES (1, 'CAY-1', 'Çay 1 kg', 18, 0, 11, '2026-03-10 09:30:00'), "
        "(2, 'SUT-1', 'Süt', 8, 1, 21, '2026-01-01 00:00:00')");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, CARPAN) "
        "VALUES (11, 1, '8690011', 'ADET', 100, 1), (12, 1, '8690012', 'KOLİ', 380, 4), "
        "(21, 2, '8690021', 'LT', 25, 1)");
    exec(
        "INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (4, 1, 10), (4, 2, 3), "
        "(9, 1, 50)");
    session().login.UserRights.DEPOID = 4;
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }

  static void showActive(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // What a barcode reader does: the code, then Enter, into the field that has the focus.
  static void scan(const QString& code) {
    // Keys go to whichever widget the application has focused, as a reader's output does.
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
  }

  static void pressButton(QPushButton* button) {
    button->setFocus();
    // Space on the focused button clicks it from the keyboard.
    QTest::keyClick(button, Qt::Key_Space);
  }
};

TEST_F(LookupFormsTest, PriceViewShowsTheScannedItemAndPrintsItsLabel) {
  // The server is started before the settings are written so its address can go into PRINTERIP.
  PrintJobServer server(0);
  start(server.address());
  TfiyatGorFrm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("FiyatGör"));
  EXPECT_EQ(form.printIPEdit()->text(), QString::fromStdString(server.address()));
  // The label button stays disabled until a code has been found.
  EXPECT_FALSE(form.etiketBtn()->isEnabled());
  ASSERT_TRUE(form.bKodEdit()->EditControl()->hasFocus());

  scan(QStringLiteral("8690012"));
  EXPECT_EQ(form.sKodu()->text(), QStringLiteral("CAY-1"));
  EXPECT_EQ(form.cinsi()->text(), QStringLiteral("Çay 1 kg"));
  EXPECT_EQ(form.birimi()->text(), QStringLiteral("KOLİ"));
  // The price is that of the scanned unit, KOLİ (380), not the main unit.
  EXPECT_EQ(form.satisF()->text(), QStringLiteral("380,000"));
  EXPECT_EQ(form.kdv()->text(), QStringLiteral("18"));
  // 380 × 1,18 = 448,400, because KDVDAHIL is 0.
  EXPECT_EQ(form.kdvDSatF()->text(), QStringLiteral("448,400"));
  // The 10 units in warehouse 4 divided by the KOLİ multiplier of 4 give 2,500 KOLİ.
  EXPECT_EQ(form.depo()->text(), QStringLiteral("2,500 KOLİ"));
  EXPECT_TRUE(form.etiketBtn()->isEnabled());
  // The field keeps the focus with the code selected, ready for the next scan.
  EXPECT_TRUE(form.bKodEdit()->EditControl()->hasFocus());
  EXPECT_EQ(form.bKodEdit()->EditControl()->selectedText(), QStringLiteral("8690012"));
  EXPECT_FALSE(server.connected());  // Enter did not press "Etiket Yazdır"

  pressButton(form.etiketBtn());
  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTETIKET\r\n", "2060\r\n"}));
  // The record carries the unit's own price without VAT, its multiplier and its VAT rate.
  const auto labels = wire::readRecords<wire::TPrnEtiketRec>(job->block);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].STOKKODU, "CAY-1");
  EXPECT_EQ(labels[0].BARKOD, "8690012");
  EXPECT_EQ(labels[0].BIRIMADI, "KOLİ");
  EXPECT_FLOAT_EQ(labels[0].FIYATI, 380);
  EXPECT_FLOAT_EQ(labels[0].CARPAN, 4);
  EXPECT_FLOAT_EQ(labels[0].KDV, 18);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(form.bKodEdit()->EditControl()->hasFocus());
}

TEST_F(LookupFormsTest, PriceViewOfAPriceWithVatAndOfAnUnknownCode) {
  // An empty PRINTERIP means no print server. This test never prints.
  start("");
  TfiyatGorFrm form(session());
  showActive(form);
  scan(QStringLiteral("8690021"));
  EXPECT_EQ(form.satisF()->text(), QStringLiteral("25,000"));
  // SUT-1 has KDVDAHIL 1, so the price with VAT equals the shown price.
  EXPECT_EQ(form.kdvDSatF()->text(), QStringLiteral("25,000"));  // VAT already in the price

  // The whole field is selected so the next scan replaces the previous code instead of being
  // appended to it.
  form.bKodEdit()->EditControl()->selectAll();
  scan(QStringLiteral("0000"));
  // An unknown code shows its message in the name field, clears the other fields and disables the
  // label button, without a box.
  EXPECT_EQ(form.cinsi()->text(), QStringLiteral("Ürün Bulunamadı"));
  EXPECT_EQ(form.sKodu()->text(), QString());
  EXPECT_EQ(form.kdvDSatF()->text(), QString());
  EXPECT_FALSE(form.etiketBtn()->isEnabled());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LookupFormsTest, PriceViewLabelToAServerThatIsNotThereIsReported) {
  // Nothing listens on this loopback port, so the connection fails. The box starts with the fixed
  // message, and more text follows it.
  start("127.0.0.1:" + std::to_string(printing::test::closedPort()));
  TfiyatGorFrm form(session());
  showActive(form);
  scan(QStringLiteral("8690011"));
  pressButton(form.etiketBtn());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.startsWith(
      QStringLiteral("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n")));
}

// Only warehouse 4 is listed, so there are 2 rows; the 50 units in warehouse 9 are left out.
TEST_F(LookupFormsTest, WarehouseStatusListsTheUsersWarehouse) {
  start("");
  TdepoDurumuFrm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Depo Durumu"));
  EXPECT_EQ(form.baslik()->text(), QStringLiteral("Zentaro Depo durumu"));
  const QTreeWidgetItem* header = form.depoList()->headerItem();
  EXPECT_EQ(header->text(0), QStringLiteral("Depo"));
  EXPECT_EQ(header->text(3), QStringLiteral("Kodu"));
  ASSERT_EQ(form.depoList()->topLevelItemCount(), 2);
  const QTreeWidgetItem* first = form.depoList()->topLevelItem(0);
  EXPECT_EQ(first->text(0), QStringLiteral("3,00"));
  EXPECT_EQ(first->text(1), QStringLiteral("LT"));
  EXPECT_EQ(first->text(2), QStringLiteral("Süt"));
  EXPECT_EQ(first->text(3), QStringLiteral("SUT-1"));
  EXPECT_EQ(form.depoList()->topLevelItem(1)->text(0), QStringLiteral("10,00"));
  // The close button, pressed from the keyboard, hides the form.
  pressButton(form.kapatBtn());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LookupFormsTest, LabelListByScansAndPriceChangesPrintsEveryRow) {
  PrintJobServer server(0);
  start(server.address());
  TEtiketYazFrm form(session());
  showActive(form);
  EXPECT_EQ(form.printIPEdit()->text(), QString::fromStdString(server.address()));
  ASSERT_TRUE(form.barkod()->EditControl()->hasFocus());
  EXPECT_FALSE(form.yazdirBtn()->isEnabled());

  scan(QStringLiteral("8690021"));
  scan(QStringLiteral("8690021"));  // the same unit again: still one row
  scan(QStringLiteral("9999"));     // unknown: nothing, silently
  ASSERT_EQ(form.etiketList()->topLevelItemCount(), 1);
  // Column 3 holds the price, 25 for the LT unit.
  EXPECT_EQ(form.etiketList()->topLevelItem(0)->text(3), QStringLiteral("25,00"));
  EXPECT_TRUE(boxes.empty());

  // Items whose first price changed on 10 March: both units of tea.
  whenShown<TfiyatDegisenlerFrm>([](TfiyatDegisenlerFrm& filter) {
    if (!QTest::qWaitForWindowActive(&filter)) {
      ADD_FAILURE() << "the filter did not become active";
      filter.reject();
      return;
    }
    EXPECT_EQ(filter.ilkSaat()->text(), QStringLiteral("00:00"));
    // This range covers CAY-1's SATF1DTARIH but not SUT-1's, so only tea units are added.
    filter.ilkTarih()->setDate(QDate(2026, 3, 10));
    filter.sonTarih()->setDate(QDate(2026, 3, 11));
    // Enter walks the fields and confirms from the last one. (Keys go to the dialog's focus
    // child: off-screen the application's focus may still sit in the form below.)
    for (int i = 0; i < 4 && filter.isVisible(); ++i) {
      QTest::keyClick(filter.focusWidget(), Qt::Key_Return);
    }
    if (filter.isVisible()) {
      ADD_FAILURE() << "Enter did not reach \"Tamam\"";
      filter.reject();
    }
  });
  pressButton(form.fiyatDegisenBtn());
  // The SUT row plus both CAY-1 units (ADET and KOLİ) make 3 rows.
  ASSERT_EQ(form.etiketList()->topLevelItemCount(), 3);
  EXPECT_EQ(form.etiketList()->topLevelItem(1)->text(0), QStringLiteral("CAY-1"));
  EXPECT_EQ(form.etiketList()->topLevelItem(2)->text(2), QStringLiteral("KOLİ"));

  // Row 1 is CAY-1's ADET unit. Deleting it leaves the SUT and KOLİ rows, whose barcodes the print
  // job lists in that order.
  form.etiketList()->setCurrentItem(form.etiketList()->topLevelItem(1));
  pressButton(form.silBtn());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"));
  ASSERT_EQ(form.etiketList()->topLevelItemCount(), 2);

  pressButton(form.yazdirBtn());
  const auto job = server.job();
  ASSERT_TRUE(job);
  // Two records give 4120, twice the 2060 of a single label.
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTETIKET\r\n", "4120\r\n"}));
  const auto labels = wire::readRecords<wire::TPrnEtiketRec>(job->block);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].BARKOD, "8690021");
  EXPECT_EQ(labels[1].BARKOD, "8690012");

  // "İptal" on the confirm box must keep every row.
  confirmAnswer = false;
  pressButton(form.tumunuSilBtn());
  EXPECT_EQ(form.etiketList()->topLevelItemCount(), 2);  // "İptal" keeps them
  confirmAnswer = true;
  pressButton(form.tumunuSilBtn());
  EXPECT_EQ(boxes.back().text, QStringLiteral("Tüm Satırlar Silinecek?\r\nEmin misiniz?"));
  EXPECT_EQ(form.etiketList()->topLevelItemCount(), 0);
}

TEST_F(LookupFormsTest, PriceChangeFilterRefusesATimeThatIsNone) {
  start("");
  TfiyatDegisenlerFrm form;
  showActive(form);
  // 25:00 is not a valid time, so "Tamam" shows an error, the form stays open and no filter is
  // produced.
  form.sonSaat()->setText(QStringLiteral("25:00"));
  pressButton(form.tamamBtn());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.filter());
}

// Closes the next modal screen once it shows, keeping its name in `shown`.
void closeNextModal(QString& shown) {
  // The check polls until a modal screen is active, then records its object name and closes it.
  // `shown` is captured by reference, so the caller's string must still exist when the screen
  // opens.
  whenReady([] { return QApplication::activeModalWidget() != nullptr; },
            [&shown] {
              QWidget* modal = QApplication::activeModalWidget();
              shown = modal->objectName();
              modal->close();
            });
}

TEST_F(LookupFormsTest, TheMenuActionsAndTheDocumentFormOpenTheseScreens) {
  start("");
  // Action names map to functions that open the matching screen.
  const ScreenOpeners screens = builtScreens(session());
  const std::pair<const char*, const char*> cases[] = {{"cmdFiyatGor", "fiyatGorFrm"},
                                                       {"cmdDepoDurumu", "depoDurumuFrm"},
                                                       {"cmdEtiketYazdir", "etiketYazFrm"}};
  for (const auto& [action, screen] : cases) {
    QString shown;
    // The closer is armed before the call because opening the screen blocks until it closes.
    closeNextModal(shown);
    ASSERT_TRUE(screens.contains(action)) << action;
    screens.at(action)(ScreenRequest{});
    EXPECT_EQ(shown, QString::fromLatin1(screen)) << action;
  }

  // The document form's price-view link must open the same screen as the menu action.
  const DocumentFormLinks links = documentFormLinks(session());
  ASSERT_TRUE(links.priceView);
  QString shown;
  closeNextModal(shown);
  links.priceView(nullptr);
  EXPECT_EQ(shown, QStringLiteral("fiyatGorFrm"));
}

}  // namespace
}  // namespace zt::mobile::app::test
