// The document form off-screen, driven by the keyboard as a barcode reader and a user drive it.
#include "mobile/app/document_form.h"

#include <QTest>

#include "mobile/app/line_form.h"
#include "print_dialog_answer.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Two stock items with one unit and barcode each, the flag code '27', and customer 7 with discount
// '10' and balance 250. The login rights give staff 3 and warehouse 4.
class DocumentFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    createOpenDatabase();
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL) VALUES "
        "(1, 'S1', 'Çay 1 kg', 18, 0), (2, 'S2', 'Peynir', 8, 0)");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, "
        "ALISFIYATI1, CARPAN) VALUES (11, 1, '8690001', 'ADET', 100, 80, 1), "
        "(12, 2, '12345', 'KG', 50, 40, 1)");
    // This row lets the form treat "2712345012348" as a code that adds item 2 (barcode 12345, unit
    // KG) with quantity 1,234 in one step, as the scanning test expects.
    exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES ('27')");
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIYATGRUBU, SATISISKONTO, BAKIYE, "
        "DELETED) VALUES (7, 'C7', 'Kardeşler Ltd.', 1, '10', 250, 0)");
    // The rights are set on the shared session before any form is built from it.
    session().login.UserRights.PERSONELID = 3;
    session().login.UserRights.DEPOID = 4;
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }

  // These values match row 7 of TBLCARI, so the balance and discount the form shows agree with
  // what the save later updates.
  ops::TMusteri customer() {
    ops::TMusteri c;
    c.FirmaAdi = "Kardeşler Ltd.";
    c.KartNo = 7;
    c.Bakiye = 250;
    c.Iskonto1 = 10;
    return c;
  }

  // Shown and active, so that the keyboard focus is real.
  static void showActive(QWidget& form) {
    form.show();
    form.activateWindow();
    // An ASSERT inside a helper only leaves the helper; the calling test goes on after the failure
    // is recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // The field is cleared first so typed text replaces what is there, such as the default quantity
  // "1", instead of being appended. Return then makes the field act on the text.
  static void type(TZTEdit* field, const QString& text) {
    field->EditControl()->setFocus();
    field->EditControl()->clear();
    QTest::keyClicks(field->EditControl(), text);
    QTest::keyClick(field->EditControl(), Qt::Key_Return);
  }

  // In the assertions below, column 2 holds the quantity and column 4 the amount.
  static QString cell(const TfaturaFrm& form, int row, int column) {
    return form.stokList()->topLevelItem(row)->text(column);
  }
};

TEST_F(DocumentFormTest, ShowsTheKindTheCustomerAndAnEmptyDocument) {
  // Kinds 0 and 1 share the same screen. Only kind 0 shows the closed-invoice control.
  for (const int kind : {0, 1}) {
    TfaturaFrm form(session(), kind, customer());
    showActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Fatura"));
    EXPECT_EQ(form.firmaAdi()->text(), QStringLiteral("Kardeşler Ltd."));
    EXPECT_EQ(form.pages()->tabText(0), QStringLiteral("Ürünler"));
    EXPECT_EQ(form.pages()->tabText(1), QStringLiteral("Fatura Bilgileri"));
    EXPECT_EQ(form.stokList()->headerItem()->text(4), QStringLiteral("Tutarı"));
    EXPECT_EQ(form.koliLabel()->text(), QStringLiteral("Koli Sayısı: 0"));
    EXPECT_EQ(form.miktar()->text(), QStringLiteral("1"));
    EXPECT_EQ(form.isk1Y()->text(), QStringLiteral("10"));
    EXPECT_EQ(form.bakiye()->text(), QStringLiteral("250,00 B"));
    EXPECT_FALSE(form.kaydetBtn()->isEnabled());
    EXPECT_TRUE(form.tarih()->isReadOnly());  // TARIHDEGISTIR is 0
    EXPECT_EQ(!form.kapaliFatura()->isHidden(), kind == 0);
    EXPECT_TRUE(form.barkod()->EditControl()->hasFocus());
    // The document is given up before the next loop pass builds a new form.
    form.editor().cancel();
  }
}

TEST_F(DocumentFormTest, ScannedLinesByKeyboardAreSavedAsTheDocument) {
  TfaturaFrm form(session(), 0, customer());
  showActive(form);
  form.isk1Y()->setText(QStringLiteral("0"));
  // setText does not emit editingFinished, so the signal is sent by hand. This makes the form drop
  // the customer's discount of 10 before any line is added.
  form.isk1Y()->EditControl()->editingFinished();

  // Without "Hızlı" ticked, a found code moves the focus to the quantity and waits for it.
  type(form.barkod(), QStringLiteral("8690001"));
  ASSERT_TRUE(form.miktar()->EditControl()->hasFocus());  // without "Hızlı" the quantity follows
  type(form.miktar(), QStringLiteral("2"));
  EXPECT_TRUE(form.barkod()->EditControl()->hasFocus());
  type(form.barkod(), QStringLiteral("2712345012348"));  // weighed: 1.234 kg, added at once
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 2);
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("2,000"));
  // 2 units × a price of 100 gives 200,00.
  EXPECT_EQ(cell(form, 0, 4), QStringLiteral("200,00"));
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("1,234"));
  EXPECT_EQ(form.koliLabel()->text(), QStringLiteral("Koli Sayısı: 2"));
  // 200 + 18 % and 61.70 + 8 %
  EXPECT_EQ(form.tutar()->text(), QStringLiteral("302,64"));
  // The new balance is the old 250 plus the total 302,64. The total is 200 × 1,18 = 236 plus 1,234
  // × 50 = 61,70 × 1,08 = 66,64.
  EXPECT_EQ(form.sonBakiye()->text(), QStringLiteral("552,64 B"));

  form.belgeNo()->setText(QStringLiteral("A-1"));
  form.kaydetBtn()->setFocus();
  // The answer is arranged before the key press, because the print question comes up while the
  // save is still running.
  answerPrintDialog(PrintAnswer::Cancel);
  // Space on the focused button clicks it, as the keypad does.
  QTest::keyClick(form.kaydetBtn(), Qt::Key_Space);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'A-1' AND CARIID = 7 "
                  "AND ENTEGRE = 0"),
            1);
  // 1 is the first header id in the freshly created database.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = 1"), 2);
  // The quantity is scaled by 1000 so the 1,234 kg line compares as the integer 1234.
  EXPECT_EQ(value("SELECT MIKTARI * 1000 FROM TBLSATFATHAREKET WHERE SIRANO = 1"), 1234);
  // 552,64 × 100 = 55264; rounding avoids a floating-point mismatch.
  EXPECT_EQ(value("SELECT ROUND(BAKIYE * 100) FROM TBLCARI WHERE KARTNO = 7"), 55264);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFormTest, AFailedSaveKeepsTheFormAndTheNextSaveStoresTheDocumentOnce) {
  // The trigger rejects only the line with SIRANO 1, so the save fails partway through. The empty
  // tables and the unchanged balance below show that nothing from the failed save remains.
  exec(
      "CREATE TRIGGER refuse AFTER INSERT ON TBLSATFATHAREKET WHEN NEW.SIRANO = 1 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  TfaturaFrm form(session(), 0, customer());
  showActive(form);
  // With "Hızlı" ticked, each scan adds its line at once without asking for a quantity.
  form.cbFast()->setChecked(true);
  type(form.barkod(), QStringLiteral("8690001"));
  type(form.barkod(), QStringLiteral("12345"));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 2);

  form.kaydetBtn()->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("disk full")));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.kaydetBtn()->isEnabled());
  EXPECT_EQ(form.stokList()->topLevelItemCount(), 2);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK"), 0);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATHAREKET"), 0);
  EXPECT_EQ(value("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 250);

  // Once the trigger is gone, the same form saves again. The counts of exactly one header and two
  // lines show no leftovers from the failed attempt.
  exec("DROP TRIGGER refuse");
  answerPrintDialog(PrintAnswer::Cancel);
  form.kaydetBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK"), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATHAREKET"), 2);
}

TEST_F(DocumentFormTest, EscapeAsksBeforeTheDocumentIsGivenUp) {
  TfaturaFrm form(session(), 0, customer());
  showActive(form);
  // The confirm box answers "no", so the first Escape must leave the form open.
  confirmAnswer = false;
  QTest::keyClick(form.barkod()->EditControl(), Qt::Key_Escape);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"));
  EXPECT_TRUE(form.isVisible());
  confirmAnswer = true;
  QTest::keyClick(form.barkod()->EditControl(), Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(DocumentFormTest, UnknownCodesAndBadQuantitiesChangeNothing) {
  TfaturaFrm form(session(), 0, customer());
  showActive(form);
  type(form.barkod(), QStringLiteral("0000000"));
  // A quantity after an unknown code adds nothing and shows no box. The total of five boxes is one
  // for the code plus one for each of the four bad quantities.
  type(form.miktar(), QStringLiteral("1"));
  type(form.barkod(), QStringLiteral("8690001"));
  // Each bad quantity is refused with a box and the focus stays on the quantity. The boxes for "0"
  // (too little) and "1000000" (too much) are checked at positions 3 and 4.
  for (const char* bad : {"abc", "1.234,5", "0", "1000000"}) {
    type(form.miktar(), QString::fromUtf8(bad));
    EXPECT_TRUE(form.miktar()->EditControl()->hasFocus()) << bad;
  }
  EXPECT_EQ(form.stokList()->topLevelItemCount(), 0);
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(boxes[3].text, QStringLiteral("Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(boxes[4].text, QStringLiteral("Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin"));
  form.editor().cancel();
}

TEST_F(DocumentFormTest, TheLineDialogWritesBackOnlyWhatWasChanged) {
  // This right makes the dialog's first discount field editable. FIYATDEGISTIR stays 0, so the
  // price stays read-only.
  session().login.UserRights.ISKONTOYAPAR = 1;
  TfaturaFrm form(session(), 0, customer());
  showActive(form);
  form.cbFast()->setChecked(true);
  type(form.barkod(), QStringLiteral("2712345012348"));
  ASSERT_EQ(form.stokList()->topLevelItemCount(), 1);
  // This is a reference into the document. The checks below read the line again through lines()
  // after the edits.
  const ops::TFaturaSatir& line = form.editor().document().lines()[0];

  TfaturaSatirFrm dialog(line, form.editor().document().displayedPrice(line),
                         session().login.UserRights);
  EXPECT_EQ(dialog.miktar()->text(), QStringLiteral("1,234"));
  EXPECT_TRUE(dialog.fiyat()->isReadOnly());  // FIYATDEGISTIR is 0
  EXPECT_FALSE(dialog.isk(1)->isReadOnly());
  dialog.isk(1)->setText(QStringLiteral("1250,5"));
  // A discount of 1250,5 is above 100, so editLine refuses it and leaves the line as it was.
  EXPECT_FALSE(form.editor().editLine(0, dialog.changes()));  // a discount above 100
  dialog.isk(1)->setText(QStringLiteral("12,5"));
  ASSERT_TRUE(form.editor().editLine(0, dialog.changes()));
  // The quantity was not touched in the dialog and keeps its 1,234, while the discount takes the
  // new 12,5.
  EXPECT_DOUBLE_EQ(form.editor().document().lines()[0].Miktar, 1.234);
  EXPECT_DOUBLE_EQ(form.editor().document().lines()[0].Iskonto1, 12.5);
  form.editor().cancel();
}

}  // namespace
}  // namespace zt::mobile::app::test
