// The warehouse voucher and count forms off-screen, driven by the keyboard as a barcode reader
// and a user drive them; then a transfer and a count on a real server and a print server.
#include "mobile/app/warehouse_voucher_form.h"

#include <QHeaderView>
#include <QTest>
#include <asio.hpp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "common/bytes.h"
#include "keyboard.h"
#include "mobile/app/product_add_form.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "print_dialog_answer.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/demo_server.h"
#include "support/scripted_server.h"

namespace zt::mobile::app::test {
namespace {

// The focus is compared with the edit's EditControl(), the widget the keys actually reach, not
// with the TZTEdit itself.
bool focused(const TZTEdit* edit) {
  return QApplication::focusWidget() == edit->EditControl();
}

// Reads one cell of the product list: column 0 holds the product name, 2 the quantity and 3 the
// stock on hand that a count shows.
QString cell(const TdepoHareketForm& form, int row, int column) {
  return form.stokList()->topLevelItem(row)->text(column);
}

class VoucherFormTest : public ScreenTest {
 protected:
  // Both the server and the print server are set to port 1 on loopback, and the save test expects
  // the print attempt there to end in a "Server Bulunamadı" box. Card 1 has GIREN 20 and CIKAN 5,
  // and flag code 27 is the prefix of the weighed barcode the tests scan.
  void SetUp() override {
    writeSettings("[SERVER]\nIP=127.0.0.1\nPort=1\nPRINTERIP=127.0.0.1:1\n");
    createOpenDatabase();
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, GIREN, CIKAN) VALUES "
        "(1, 'S1', 'Çay 1 kg', 18, 20, 5), (2, 'S2', 'Peynir', 8, 3, 0)");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, CARPAN) "
        "VALUES (11, 1, '8690001', 'ADET', 100, 1), (12, 2, '12345', 'KG', 50, 1)");
    exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES ('27')");
    exec(
        "INSERT INTO TBLDEPOLAR (KARTNO, ACIKLAMA, DELETED) VALUES (1, 'Merkez Depo', 0), "
        "(3, 'Araç Deposu', 0), (4, 'Şube Depo', 0)");
    exec("INSERT INTO TBLSTOKHAREKETTANIMLAR (EXTERNALID, ACIKLAMA, GIRIS) VALUES (6, 'Fire', 0)");
    // The user's own warehouse is card 1, which the tests expect to be left out of the warehouse
    // choices and stored as DEPOID; PERSONELID 3 is checked on the saved header.
    session().login.UserRights.DEPOID = 1;
    session().login.UserRights.PERSONELID = 3;
    session().login.UserDisplayName = "Ayşe Yılmaz";
  }

  // Both helpers run on the local database the forms write to, so the assertions see what a save
  // stored.
  void exec(const std::string& sql) { dm().db().execute(sql); }
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }
};

// Kinds 0 and 1 offer the other warehouses and kind 3 the stock movement definitions; every form
// must open with the first choice selected, focus in the barcode edit, quantity 1 and an empty
// total.
TEST_F(VoucherFormTest, EachKindShowsItsCaptionAndChoices) {
  struct Case {
    int kind;
    const char* title;
    const char* choice;
    QStringList items;
  };
  const Case cases[] = {
      {0, "Depo Gönderim Fişi", "G.Dp", {"Araç Deposu", "Şube Depo"}},
      {1, "Depo Kabul Fişi", "Ç.Dp", {"Araç Deposu", "Şube Depo"}},
      {3, "Stok Hareket Fişi", "İşlem", {"Fire"}},
  };
  for (const Case& c : cases) {
    TdepoHareketForm form(session(), c.kind);
    activate(form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(form.choiceLabel()->text(), QString::fromUtf8(c.choice));
    QStringList items;
    // Merkez Depo, card 1 and the user's DEPOID, must be missing from the list.
    for (int i = 0; i < form.depoCombo()->count(); ++i) items << form.depoCombo()->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(form.depoCombo()->currentIndex(), 0);
    EXPECT_TRUE(focused(form.bKodEdit()));
    EXPECT_EQ(form.miktarEdit()->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.stokList()->isColumnHidden(3));
    EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Toplam: 0,000, 0 Koli"));
    EXPECT_EQ(form.ekleBtn()->text(), QStringLiteral("Ekle"));
    // An auto-default button in a QDialog can take the Enter key, and every scanned or typed line
    // here ends with Enter, so Save is checked not to be one.
    EXPECT_FALSE(form.kaydetBtn()->autoDefault());
  }
  // The count form has no warehouse choice; its first field is the count name, and its column 3 is
  // shown as "Envanter".
  TsayimFrm count(session());
  activate(count);
  EXPECT_EQ(count.windowTitle(), QStringLiteral("Sayım"));
  EXPECT_EQ(count.choiceLabel()->text(), QStringLiteral("Sayım Adı"));
  EXPECT_TRUE(count.depoCombo()->isHidden());
  EXPECT_TRUE(focused(count.sayimAdi()));
  EXPECT_FALSE(count.stokList()->isColumnHidden(3));
  EXPECT_EQ(count.stokList()->headerItem()->text(3), QStringLiteral("Envanter"));
}

// A scan moves focus to the quantity, which is prefilled with 1; Backspace clears it, and "2" plus
// Enter adds the row. Scanning 8690001 again with 1 merges into the same row, so the row holds 2 +
// 1 = 3,000.
TEST_F(VoucherFormTest, ScannedByKeyboardMergedChangedDeletedAndSaved) {
  TdepoHareketForm form(session(), 0);
  activate(form);
  typeLine(QStringLiteral("8690001"));
  ASSERT_TRUE(focused(form.miktarEdit()));  // without "Hızlı" the quantity follows
  press(Qt::Key_Backspace);
  typeLine(QStringLiteral("2"));
  EXPECT_TRUE(focused(form.bKodEdit()));
  typeLine(QStringLiteral("2712345012348"));  // weighed: added at once
  typeLine(QStringLiteral("8690001"));
  typeLine(QStringLiteral("1"));
  // Three additions made two rows, so the total is 3 + 1,234 = 4,234 and the Koli count is 3.
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 2);
  EXPECT_EQ(cell(form, 0, 0), QStringLiteral("Çay 1 kg"));
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("3,000"));
  // The weighed barcode carries 12345, Peynir's unit barcode, after the flag code, so it lands on
  // Peynir with 1,234.
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("1,234"));
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Toplam: 4,234, 3 Koli"));

  // "Miktar Düzelt" with Enter on the list, a new quantity typed in "Stok Bilgileri".
  form.stokList()->setFocus();
  // Row 1 is Peynir, so the dialog shows its KG unit and 1,234 until 0,5 replaces it.
  form.stokList()->setCurrentItem(form.stokList()->topLevelItem(1));
  QString shownName;
  // whenShown registers the handler before Enter opens the modal dialog. whenReady waits until
  // that dialog is the active window, so the typed keys reach the dialog and not the form.
  whenShown<TstokBilgiForm>([&](TstokBilgiForm& dialog) {
    shownName = dialog.cinsi()->text() + " " + dialog.birim()->text();
    EXPECT_EQ(dialog.miktar()->text(), QStringLiteral("1,234"));
    whenReady([&dialog] { return QApplication::activeWindow() == &dialog; },
              [] { typeLine(QStringLiteral("0,5")); });
  });
  pressEnter();
  EXPECT_EQ(shownName, QStringLiteral("Peynir KG"));
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("0,500"));
  activate(form);  // back from the dialog
  // "Satır Sil" with Delete, after the question.
  form.stokList()->setFocus();
  form.stokList()->setCurrentItem(form.stokList()->topLevelItem(0));
  // Delete raises a question recorded in boxes; the row being gone afterwards shows the question
  // was answered yes.
  press(Qt::Key_Delete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"));
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 1);
  // Only Peynir's 0,500 remains, yet the Koli count stays 3.
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Toplam: 0,500, 3 Koli"));
  boxes.clear();

  // The second warehouse by the keyboard, then "Kaydet". The print server is not there: its
  // error is shown and the voucher stays saved.
  form.depoCombo()->setFocus();
  // Down moves the combo from Araç Deposu to Şube Depo, card 4, which the header query expects as
  // GIRDEPOID.
  press(Qt::Key_Down);
  EXPECT_EQ(form.depoCombo()->currentText(), QStringLiteral("Şube Depo"));
  // Answering Print makes the form try the print server on port 1, and that failure produces the
  // "Hata" box checked below.
  answerPrintDialog(PrintAnswer::Print);
  pressButton(form.kaydetBtn());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The header must carry sending warehouse 1, receiving warehouse 4, CARIID -1 and the session's
  // PERSONELID 3.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE DEPOID = 1 AND GIRDEPOID = 4 "
                  "AND CARIID = -1 AND PERSONELID = 3 AND ENTEGRE = 0"),
            1);
  // 0,5 is compared as MIKTARI times 1000, giving 500, so the check compares integers.
  EXPECT_EQ(value("SELECT MIKTARI * 1000 FROM TBLDEPOHAREKETHAREKET WHERE BIRIMID = 12"), 500);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Server Bulunamadı")))
      << boxes[0].text.toStdString();
}

// The trigger aborts the insert of the movement line with SIRANO 1. The header count of 0
// afterwards shows the save was undone as a whole, and the list keeps both rows for the retry.
TEST_F(VoucherFormTest, AFailedSaveKeepsTheFormAndTheNextSaveStoresTheVoucherOnce) {
  exec(
      "CREATE TRIGGER refuse AFTER INSERT ON TBLSTOKHAREKETHAREKET WHEN NEW.SIRANO = 1 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  TdepoHareketForm form(session(), 3);
  activate(form);
  // With "Hızlı" checked the quantity edit is disabled and each scan is added at once, so two
  // barcode lines make two rows.
  form.cbFast()->setChecked(true);
  EXPECT_FALSE(form.miktarEdit()->isEnabled());
  typeLine(QStringLiteral("8690001"));
  typeLine(QStringLiteral("12345"));
  pressButton(form.kaydetBtn());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("disk full")));
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSTOKHAREKETBASLIK"), 0);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSTOKHAREKETHAREKET"), 0);
  EXPECT_EQ(form.stokList()->topLevelItemCount(), 2);

  // With the trigger dropped, the same form saves again; one header and two lines show the failed
  // attempt left nothing behind to be stored twice.
  exec("DROP TRIGGER refuse");
  boxes.clear();
  answerPrintDialog(PrintAnswer::Cancel);
  pressButton(form.kaydetBtn());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // CARIID 6 is the EXTERNALID of "Fire", the movement chosen in the combo.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSTOKHAREKETBASLIK WHERE CARIID = 6"), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSTOKHAREKETHAREKET"), 2);
}

// Only card 1, the user's own warehouse, remains, so the Depo Kabul form has nothing to choose,
// and its save is refused with no header written.
TEST_F(VoucherFormTest, SavingWithoutAWarehouseIsRefused) {
  exec("DELETE FROM TBLDEPOLAR WHERE KARTNO <> 1");
  TdepoHareketForm form(session(), 1);
  activate(form);
  form.cbFast()->setChecked(true);
  typeLine(QStringLiteral("8690001"));
  pressButton(form.kaydetBtn());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Depo Seçilmedi\r\nKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLDEPOKABULBASLIK"), 0);
  // "İptal" asks before it closes.
  confirmAnswer = false;
  pressButton(form.iptalBtn());
  EXPECT_TRUE(form.isVisible());
  confirmAnswer = true;
  pressButton(form.iptalBtn());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(boxes.back().text, QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"));
}

// Before the dialog opens, 8690001 with quantity 1 is already a row. Adding 2,5 from "Ürün Ekle"
// merges into it, 1 + 2,5 = 3,500, and the Koli count becomes 2.
TEST_F(VoucherFormTest, ProductsAddedFromUrunEkleByKeyboard) {
  TdepoHareketForm form(session(), 0);
  activate(form);
  typeLine(QStringLiteral("8690001"));
  typeLine(QStringLiteral("1"));
  whenShown<TUrunEkleFrm>([&](TUrunEkleFrm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ürün Ekle"));
    whenReady([&dialog] { return QApplication::activeWindow() == &dialog; },
              [&dialog] {
                typeLine(QStringLiteral("ay"));  // too short
                // The search refuses fewer than 3 letters with a message, which is checked as
                // boxes[0] at the end, and fills no rows.
                EXPECT_EQ(dialog.grid()->rowCount(), 0);
                dialog.deger()->setText({});
                dialog.alanCombo()->setCurrentIndex(1);  // "Cinsi"
                dialog.deger()->EditControl()->setFocus();
                typeLine(QStringLiteral("Çay"));
                // "Çay" searched in Cinsi matches only "Çay 1 kg", and the row's quantity cell
                // starts at 0.
                EXPECT_EQ(dialog.grid()->rowCount(), 1);
                EXPECT_EQ(dialog.grid()->item(0, 0)->text(), QStringLiteral("0"));
                typeLine(QStringLiteral("2,5"));  // typed on the row, Enter ends the cell
                pressEnter();                     // and Enter on the grid adds
              });
  });
  pressButton(form.ekleBtn());
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 1);
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("3,500"));
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Toplam: 3,500, 2 Koli"));
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("Aranan Değer En Az 3 Karekter Olmalı\r\nKontrol Edip Tekrar Deneyin"));
}

// The first line typed goes to the count name, and its Enter moves focus to the barcode edit.
TEST_F(VoucherFormTest, ACountByKeyboardShowsTheStockOnHandAndNeedsAName) {
  TsayimFrm form(session());
  activate(form);
  typeLine(QStringLiteral("RAF 1"));
  EXPECT_TRUE(focused(form.bKodEdit()));
  typeLine(QStringLiteral("8690001"));
  typeLine(QStringLiteral("3"));
  typeLine(QStringLiteral("2712345012348"));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 2);
  // Çay shows 15,000 on hand, which is card 1's GIREN 20 less CIKAN 5 from SetUp.
  EXPECT_EQ(cell(form, 0, 3), QStringLiteral("15,000"));
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("1,234"));

  // A name made only of spaces counts as empty: the save is refused and focus goes back to the
  // name.
  form.sayimAdi()->setText(QStringLiteral("  "));
  pressButton(form.kaydetBtn());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Sayım Adı Boş Olamaz"));
  EXPECT_TRUE(focused(form.sayimAdi()));
  // The query below matches 'RAF 1' exactly, so the stored name must have no leading spaces.
  typeText(QStringLiteral("RAF 1"));
  pressButton(form.kaydetBtn());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // There is one TBLSAYIM row per list row; the weighed Peynir line holds 1,234, compared times
  // 1000.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSAYIM WHERE SAYIMADI = 'RAF 1' AND ENTEGRE = 0"), 2);
  EXPECT_EQ(value("SELECT MIKTAR * 1000 FROM TBLSAYIM WHERE BIRIMID = 12"), 1234);
}

// What the print server received of one job.
struct PrintJob {
  std::vector<std::string> lines;  // the command and its argument lines, then the length line
  // The bytes that follow the lines; the fifth line gives how many there are.
  Bytes block;
};

// Runs the forms against a DemoServer for data and uploads, and against a ScriptedServer that
// answers as the print server.
class VoucherRoadTest : public ScreenTest {
 protected:
  // The scale code must be in the ERP before runFullRebuild fills the local database from the demo
  // server, so that it is downloaded with everything else.
  void SetUp() override {
    // A scale code for the first unit: weighed barcodes carry it as their item code.
    server.erp().execute("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (1, '12345')");
    writeSettings("[SERVER]\nIP=127.0.0.1\nICIP=127.0.0.1\nPort=" + std::to_string(server.port()) +
                  "\nPRINTERIP=127.0.0.1:" + std::to_string(printer.port()) + "\n");
    ASSERT_TRUE(runFullRebuild(dm()));
    dm().openStandardDatabase();
    boxes.clear();
    session().login.UserRights.DEPOID = 1;
    session().login.UserRights.PERSONELID = 1;
    session().login.UserDisplayName = "Ayşe Yılmaz";
  }

  std::string localText(const std::string& sql) { return dm().db().scalarText(sql); }

  // Members are built before SetUp runs, so both ports are known when the settings are written.
  // printer is declared after jobMutex and job, so it is built after them and destroyed before
  // them, while its handler may still write to them.
  zt::test::DemoServer server{{.stockCards = 12, .customers = 4, .programType = 6}};
  std::mutex jobMutex;
  PrintJob job;
  // Each connection reads five lines, then exactly as many bytes as the fifth line names, and
  // answers with that length. A non-numeric fifth line makes std::stoul throw.
  zt::test::ScriptedServer printer{[this](asio::ip::tcp::socket& socket) {
    PrintJob received;
    for (int n = 0; n < 5; ++n) received.lines.push_back(zt::test::scriptReadLine(socket));
    const std::size_t length = std::stoul(received.lines.back());
    received.block.resize(length);
    asio::read(socket, asio::buffer(received.block));
    {
      // Kept before the confirmation: the terminal goes on as soon as it has it.
      std::lock_guard lock(jobMutex);
      job = received;
    }
    zt::test::scriptWriteLength(socket, static_cast<std::int64_t>(length));
  }};
};

// The first unit with a barcode is scanned twice with "Hızlı" on, which gives one row of 2,000
// sent from card 1 to card 3.
TEST_F(VoucherRoadTest, ATransferIsPrintedAndReachesTheErp) {
  const std::string barcode = localText(
      "SELECT B.BARKOD FROM TBLBIRIMLEREX B JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID "
      "WHERE COALESCE(B.BARKOD, '') <> '' ORDER BY B.KARTNO LIMIT 1");
  ASSERT_FALSE(barcode.empty());
  const std::string receiving = localText("SELECT ACIKLAMA FROM TBLDEPOLAR WHERE KARTNO = 3");
  const std::string sending = localText("SELECT ACIKLAMA FROM TBLDEPOLAR WHERE KARTNO = 1");
  ASSERT_EQ(sending, "Merkez Depo");
  // The ERP count is read first, so the check below requires exactly one new header.
  const std::int64_t before = server.erpValue("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK");

  TdepoHareketForm form(session(), 0);
  activate(form);
  // Card 3's combo index is found by its item data, so the number of Down presses from index 0
  // follows wherever it sits.
  const int target = form.depoCombo()->findData(QVariant::fromValue<qlonglong>(3));
  ASSERT_GE(target, 0);
  form.cbFast()->setFocus();
  press(Qt::Key_Space, QStringLiteral(" "));  // "Hızlı"
  form.depoCombo()->setFocus();
  for (int n = 0; n < target; ++n) press(Qt::Key_Down);
  form.bKodEdit()->EditControl()->setFocus();
  typeLine(QString::fromStdString(barcode));
  typeLine(QString::fromStdString(barcode));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 1);
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("2,000"));
  answerPrintDialog(PrintAnswer::Print);
  pressButton(form.kaydetBtn());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

  {
    std::lock_guard lock(jobMutex);
    ASSERT_EQ(job.lines.size(), 5u);
    EXPECT_EQ(job.lines[0], "PRINTDEPOHAREKET");
    // The print server's lines carry the names in ASCII letters.
    EXPECT_EQ(receiving, "Araç Deposu 34 ZT 1453");
    EXPECT_EQ(job.lines[1], "Arac Deposu 34 ZT 1453");
    EXPECT_EQ(job.lines[2], sending);
    EXPECT_EQ(job.lines[3], "Ayse Yilmaz");
    ASSERT_EQ(job.block.size(), 420u);  // one unit
    float quantity = 0;
    // memcpy reads the float from its fixed place in the block without an aligned pointer cast.
    std::memcpy(&quantity, job.block.data() + 412, sizeof quantity);
    EXPECT_EQ(quantity, 2.0f);
  }

  // One upload cycle sends the saved voucher. settled re-reads the ERP count until it reaches
  // before + 1.
  TSendThread upload(dm(), UploadTiming{{}, {}, {}});
  const UploadReport report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(
      zt::test::settled(
          [&] { return server.erpValue("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK"); }, before + 1),
      before + 1);
  // Each detail row points to its header through FATURAID; exactly one must join warehouses 1 to 3
  // with quantity 2.
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK B JOIN "
                            "TBLDEPOHAREKETHAREKET H ON H.FATURAID = B.KARTNO WHERE B.DEPOID = 1 "
                            "AND B.GIRDEPOID = 3 AND H.MIKTARI = 2"),
            1);
}

// SetUp gave unit 1 the scale code 12345, so the weighed barcode resolves to that unit. The count
// file must carry the unit's own barcode and the weight written as 1.234.
TEST_F(VoucherRoadTest, ACountWithAWeighedBarcodeReachesTheCountFolder) {
  const std::string unitBarcode = localText("SELECT BARKOD FROM TBLBIRIMLEREX WHERE KARTNO = 1");
  ASSERT_FALSE(unitBarcode.empty());
  TsayimFrm form(session());
  activate(form);
  typeLine(QStringLiteral("YOLSAYIM"));
  typeLine(QStringLiteral("2712345012348"));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 1);
  pressButton(form.kaydetBtn());
  EXPECT_EQ(form.result(), QDialog::Accepted);

  TSendThread upload(dm(), UploadTiming{{}, {}, {}});
  const UploadReport report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  const std::filesystem::path folder = server.home() / "SAYIMLAR";
  std::string content;
  // Polls up to 200 times 50 ms apart, about 10 seconds, and qWait keeps the event loop running
  // between tries.
  for (int attempt = 0; attempt < 200 && content.empty(); ++attempt) {
    if (std::filesystem::exists(folder)) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind from position 0 matches only file names that start with YOLSAYIM.
        if (entry.path().filename().string().rfind("YOLSAYIM", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
      }
    }
    if (content.empty()) QTest::qWait(50);
  }
  EXPECT_NE(content.find(unitBarcode), std::string::npos) << content;
  EXPECT_NE(content.find("1.234"), std::string::npos) << content;
}

}  // namespace
}  // namespace zt::mobile::app::test
