// The collection form and its item dialogs off-screen, driven by the keyboard; the main menu's
// "Tahsilat" and the document form's "Tahsilat" opening it.
#include "mobile/app/collection_form.h"

#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "keyboard.h"
#include "mobile/app/collection_item_forms.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/main_form.h"
#include "mobile/core/turkish_formats.h"
#include "screen_driver.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Runs `act` once `window` is the active window (the keys go to its focus then).
void whenActive(QWidget& window, std::function<void()> act) {
  window.activateWindow();
  whenReady([&window] { return QApplication::activeWindow() == &window; }, std::move(act));
}

// The dialog of the item's kind on the item, shown but not run.
std::unique_ptr<TtahsilatKalemFrm> dialogFor(ops::TahsilatItem& item) {
  // std::visit picks the dialog from the variant's live alternative; the final else catches every
  // alternative not named before it, so it yields TVISAFrm. The dialog is handed the record inside
  // `item` itself, so `item` must outlive the dialog.
  return std::visit(
      [](auto& record) -> std::unique_ptr<TtahsilatKalemFrm> {
        using Record = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<Record, ops::TNakitData>) {
          return std::make_unique<TnakifFrm>(record);
        } else if constexpr (std::is_same_v<Record, ops::TCekData>) {
          return std::make_unique<TcekFrm>(record);
        } else if constexpr (std::is_same_v<Record, ops::TSenetData>) {
          return std::make_unique<TsenetFrm>(record);
        } else {
          return std::make_unique<TVISAFrm>(record);
        }
      },
      item);
}

// Each test gets a fresh open database holding one customer, card 7, whose balance of 250 is the
// base for every balance checked below.
class CollectionFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    // Customer 7 is inserted with BAKIYE 250 and DELETED 0; customer() below mirrors this row, so
    // the two must be changed together.
    createOpenDatabase();
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIYATGRUBU, BAKIYE, DELETED) VALUES "
        "(7, 'C7', 'Kardeşler Ltd.', 1, 250, 0)");
    // These user rights come back as PERSONELID 3 and KASA 2 on the saved TBLCARIGIRIS row.
    session().login.UserRights.PERSONELID = 3;
    session().login.UserRights.KASAID = 2;
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }
  // Runs a query that must yield one integer, such as a COUNT(*).
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }
  // Reads the first column of the first row; an empty result gives 0 instead of failing, so a
  // missing row reads as zero.
  double number(const std::string& sql) {
    const QueryResult r = dm().db().query(sql);
    return r.empty() ? 0 : r.number(0, r.columns().front());
  }

  // The form's view of the customer inserted in SetUp: same name, card number 7 and balance 250.
  static ops::TMusteri customer() {
    ops::TMusteri c;
    c.FirmaAdi = "Kardeşler Ltd.";
    c.KartNo = 7;
    c.Bakiye = 250;
    return c;
  }

  static void showActive(QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // Adds an item through its dialog, filled by `fill` and taken like "Tamam".
  template <typename Dialog>
  static void addByDialog(QPushButton* button, std::function<void(Dialog&)> fill) {
    // The handler is registered before the click, because the click opens the dialog and the test
    // only continues once it has closed. take() accepts with what `fill` typed, as "Tamam" would.
    whenShown<Dialog>([fill](Dialog& dialog) {
      fill(dialog);
      dialog.take();
    });
    button->click();
  }

  // The row must exist, because topLevelItem gives null past the end; the callers check the row
  // count first.
  static QString cell(const TtahsilatFrm& form, int row, int column) {
    return form.tahsilatList()->topLevelItem(row)->text(column);
  }

  // Dates in the list and the date field are compared in the same short form the form uses, such
  // as "30.04.2026".
  static QString today() { return QString::fromStdString(formatShortDate(wire::nowLocal())); }
};

TEST_F(CollectionFormTest, ShowsTheCustomerAndAnEmptyCollection) {
  TtahsilatFrm form(session(), customer());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tahsilat"));
  EXPECT_EQ(form.firmaAdi()->text(), QStringLiteral("Kardeşler Ltd."));
  EXPECT_EQ(form.tarih()->text(), today());
  EXPECT_TRUE(form.tarih()->isReadOnly());  // TARIHDEGISTIR is 0
  const QStringList columns{"İşlem", "Vade", "Tutarı", "Belge No"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(form.tahsilatList()->headerItem()->text(c), columns[c]);
  EXPECT_EQ(form.pages()->tabText(1), QStringLiteral("Tahsilat Bilgileri"));
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Tahsilat Tutarı:  0,00"));
  EXPECT_EQ(form.tutar()->text(), QStringLiteral("0,00"));
  EXPECT_EQ(form.bakiye()->text(), QStringLiteral("250,00 B"));
  EXPECT_EQ(form.sonBakiye()->text(), QStringLiteral("250,00 B"));
  EXPECT_TRUE(form.bakiye()->isReadOnly());
  // Saving stays off while no item is listed.
  EXPECT_FALSE(form.kaydetBtn()->isEnabled());
  EXPECT_FALSE(form.action(QStringLiteral("Satır Sil"))->isEnabled());
  EXPECT_FALSE(form.action(QStringLiteral("Satır Bilgileri"))->isEnabled());
  EXPECT_EQ(form.visaBtn()->text(), QStringLiteral("VİSA"));
  // Later tests press Space straight away and rely on this focus to reach "Nakit".
  EXPECT_TRUE(form.nakitBtn()->hasFocus());
}

TEST_F(CollectionFormTest, CashAndChequeTypedByKeyboardAreStoredAndLowerTheBalanceByTheTotal) {
  TtahsilatFrm form(session(), customer());
  showActive(form);

  // The dialog's handler is set before the key that opens it. It waits for the dialog to become
  // active, so the typed line reaches its amount field.
  whenShown<TnakifFrm>(
      [](TnakifFrm& dialog) { whenActive(dialog, [] { typeLine(QStringLiteral("100,5")); }); });
  press(Qt::Key_Space);  // "Nakit" has the focus
  ASSERT_EQ(form.tahsilatList()->topLevelItemCount(), 1);
  // Waiting for the form to be active again makes sure the next keys go to the form and not to the
  // dialog that is closing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));  // back from the dialog

  whenShown<TcekFrm>([](TcekFrm& dialog) {
    whenActive(dialog, [] {
      // By the database checks below, these six lines fill BANKA, SUBE, HESAPNO, BELGENO,
      // KESIDEEDEN and KESIDEYERI in that order. The lines after them give CIROEDEN, VADE and the
      // amount.
      for (const char* text : {"Ziraat", "Kadıköy", "123-4", "ÇK-1", "Ali Veli", "İzmir"}) {
        typeLine(QString::fromUtf8(text));
      }
      pressEnter();  // "Keşide Tarihi" stays today
      typeLine(QStringLiteral("Ayşe"));
      typeLine(QStringLiteral("30.04.2026"));
      typeLine(QStringLiteral("50,25"));
    });
  });
  tabTo(form.cekBtn());
  press(Qt::Key_Space);

  ASSERT_EQ(form.tahsilatList()->topLevelItemCount(), 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // A cash row has no due date or document number of its own: it shows today and repeats "NAKİT"
  // in the document column.
  EXPECT_EQ(cell(form, 0, 0), QStringLiteral("NAKİT"));
  EXPECT_EQ(cell(form, 0, 1), today());
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("100,50"));
  EXPECT_EQ(cell(form, 0, 3), QStringLiteral("NAKİT"));
  EXPECT_EQ(cell(form, 1, 0), QStringLiteral("ÇEK"));
  EXPECT_EQ(cell(form, 1, 1), QStringLiteral("30.04.2026"));
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("50,25"));
  EXPECT_EQ(cell(form, 1, 3), QStringLiteral("ÇK-1"));
  // Worked through: 100,50 + 50,25 = 150,75, and the remaining balance is 250 - 150,75 = 99,25,
  // still marked B.
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Tahsilat Tutarı:  150,75"));
  EXPECT_EQ(form.tutar()->text(), QStringLiteral("150,75"));
  EXPECT_EQ(form.sonBakiye()->text(), QStringLiteral("99,25 B"));

  tabTo(form.kaydetBtn());
  press(Qt::Key_Space);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes.empty());

  // One header row is written for the whole collection: customer 7, the user's PERSONELID and KASA
  // from SetUp, ENTEGRE 0 and KARTNO 1.
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE KARTNO = 1 AND CARIID = 7 AND "
                  "PERSONELID = 3 AND KASA = 2 AND ENTEGRE = 0"),
            1);
  EXPECT_EQ(number("SELECT TUTARI FROM TBLCARIGIRIS"), 150.75);
  // Ordering by SIRANO gives the list order back: cash has ISLEM 0 and cheque has ISLEM 1. Dates
  // are stored as yyyy-mm-dd, although the list shows dd.mm.yyyy.
  const QueryResult d = dm().db().query("SELECT * FROM TBLCARIGIRISDETAY ORDER BY SIRANO");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d.text(0, "ACIKLAMA"), "NAKİT");
  EXPECT_EQ(d.number(0, "TUTAR"), 100.5);
  EXPECT_EQ(d.integer(0, "ISLEM"), 0);
  EXPECT_EQ(d.text(1, "ACIKLAMA"), "ÇEK");
  EXPECT_EQ(d.text(1, "VADE"), "2026-04-30");
  EXPECT_EQ(d.number(1, "TUTAR"), 50.25);
  EXPECT_EQ(d.integer(1, "ISLEM"), 1);
  const QueryResult c = dm().db().query("SELECT * FROM TBLCEKGIRIS");
  ASSERT_EQ(c.size(), 1u);
  // The cheque row points to header 1 through BASLIKID.
  EXPECT_EQ(c.integer(0, "BASLIKID"), 1);
  EXPECT_EQ(c.integer(0, "SIRANO"), 1);
  EXPECT_EQ(c.text(0, "BANKA"), "Ziraat");
  EXPECT_EQ(c.text(0, "SUBE"), "Kadıköy");
  EXPECT_EQ(c.text(0, "HESAPNO"), "123-4");
  EXPECT_EQ(c.text(0, "BELGENO"), "ÇK-1");
  EXPECT_EQ(c.text(0, "KESIDEEDEN"), "Ali Veli");
  EXPECT_EQ(c.text(0, "KESIDEYERI"), "İzmir");
  EXPECT_EQ(c.text(0, "CIROEDEN"), "Ayşe");
  EXPECT_EQ(c.number(0, "TUTARI"), 50.25);
  EXPECT_EQ(c.text(0, "VADE"), "2026-04-30");
  // KESIDETARIHI was left at its default, so it is compared with today's date in the stored
  // yyyy-mm-dd form. 16 bytes hold the 10 characters and the terminator.
  const wire::CivilDateTime now = wire::nowLocal();
  char isoToday[16];
  std::snprintf(isoToday, sizeof isoToday, "%04d-%02d-%02d", now.year, now.month, now.day);
  EXPECT_EQ(c.text(0, "KESIDETARIHI"), isoToday);
  // The stored balance drops by the same total as the form's sonBakiye: 250 - 150.75 = 99.25.
  EXPECT_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 250 - 150.75);
}

TEST_F(CollectionFormTest, DialogsRefuseBadInputWithAMessageAndKeepWhatWasTyped) {
  // One refused entry per case. `kind` picks the dialog, `field` is the caption looked up in it,
  // `says` is the start of the expected message, and `good` is a fix that must then be accepted.
  struct Case {
    ops::PaymentKind kind;
    const char* field;
    const char* bad;
    const char* says;
    const char* good;
  };
  // Numbers with thousands grouping ("1.234,50") and values that overflow a double ("1e400") are
  // refused. The installment count must be a positive whole number.
  const Case cases[] = {
      {ops::PaymentKind::Cash, "Tutar", "abc", "'abc' geçerli bir sayı değil", "12,5"},
      {ops::PaymentKind::Cash, "Tutar", "nan", "'nan' geçerli bir sayı değil", "12,5"},
      {ops::PaymentKind::Cash, "Tutar", "1e400", "'1e400' geçerli bir sayı değil", "12,5"},
      {ops::PaymentKind::Cash, "Tutar", "1.234,50", "'1.234,50' geçerli bir sayı değil", "1234,5"},
      {ops::PaymentKind::Cheque, "Vade", "31.02.2026", "'31.02.2026' geçerli bir tarih değil",
       "28.02.2026"},
      {ops::PaymentKind::Note, "Keşide Tarihi", "31.02.2026",
       "'31.02.2026' geçerli bir tarih değil", "01.03.2026"},
      {ops::PaymentKind::Card, "Taksit Sayısı", "0", "'0' geçerli bir taksit sayısı değil", "2"},
      {ops::PaymentKind::Card, "Taksit Sayısı", "-1", "'-1' geçerli bir taksit sayısı değil", "2"},
      {ops::PaymentKind::Card, "Taksit Sayısı", "2.5", "'2.5' geçerli bir taksit sayısı değil",
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.bad);
    boxes.clear();
    // `before` keeps a copy, so the test can show that the item is written only when the dialog is
    // accepted.
    ops::TahsilatItem item = ops::newItem(c.kind, wire::nowLocal());
    const ops::TahsilatItem before = item;
    // `item` is declared before `dialog`, so it is destroyed after the dialog that refers to it.
    std::unique_ptr<TtahsilatKalemFrm> dialog = dialogFor(item);
    showActive(*dialog);
    TZTEdit* field = dialog->field(QString::fromUtf8(c.field));
    ASSERT_NE(field, nullptr);
    // The amount is made valid, so the field under test is the only bad input. setText fills
    // fields without keystrokes.
    dialog->tutar()->setText(QStringLiteral("10"));
    field->setText(QString::fromUtf8(c.bad));
    // Return is sent from the amount field, not from the bad field. So the check covers every
    // field, and focus then moves to the bad one.
    dialog->tutar()->EditControl()->setFocus();
    QTest::keyClick(dialog->tutar()->EditControl(), Qt::Key_Return);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
    EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(c.says))) << boxes[0].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(field->text(), QString::fromUtf8(c.bad));  // nothing typed is lost
    EXPECT_TRUE(field->EditControl()->hasFocus());
    EXPECT_EQ(ops::itemTexts(item), ops::itemTexts(before));

    field->setText(QString::fromUtf8(c.good));
    dialog->tutar()->EditControl()->setFocus();
    QTest::keyClick(dialog->tutar()->EditControl(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The corrected value is accepted and now changes the item.
    EXPECT_NE(ops::itemTexts(item), ops::itemTexts(before));
  }
}

TEST_F(CollectionFormTest, AnEmptyAmountTakesNothing) {
  ops::TCekData record;
  record.Tutari = 5;
  // The dialog edits `record` in place, starting from its Tutari of 5.
  TcekFrm dialog(record);
  showActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Çek Bilgileri"));
  EXPECT_EQ(dialog.tutar()->text(), QStringLiteral("5"));
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  dialog.field(QStringLiteral("Banka"))->setText(QStringLiteral("Akbank"));
  // An amount of only spaces counts as empty and turns the OK button off.
  dialog.tutar()->setText(QStringLiteral("  "));
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  QTest::keyClick(dialog.tutar()->EditControl(), Qt::Key_Return);
  // Return with no amount closes without accepting, and nothing typed reaches the record: Banka
  // stays empty although "Akbank" was entered.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(record.Banka, "");
  EXPECT_EQ(record.Tutari, 5);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CollectionFormTest, AFailedSaveKeepsTheFormWithItsRowsAndTheNextSaveStoresItOnce) {
  // The trigger makes the cheque insert fail, so the save fails after the earlier steps may
  // already have run.
  exec(
      "CREATE TRIGGER durdur BEFORE INSERT ON TBLCEKGIRIS "
      "BEGIN SELECT RAISE(ABORT, 'çek durduruldu'); END");
  TtahsilatFrm form(session(), customer());
  showActive(form);
  addByDialog<TnakifFrm>(form.nakitBtn(),
                         [](TnakifFrm& d) { d.tutar()->setText(QStringLiteral("40")); });
  addByDialog<TcekFrm>(form.cekBtn(), [](TcekFrm& d) {
    d.field(QStringLiteral("Çek Nosu"))->setText(QStringLiteral("C-1"));
    d.tutar()->setText(QStringLiteral("60"));
  });
  ASSERT_EQ(form.tahsilatList()->topLevelItemCount(), 2);

  // Counting zero rows in all three tables afterwards, with the balance still 250, shows that the
  // save stores all of it or none of it.
  form.kaydetBtn()->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("çek durduruldu")));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.kaydetBtn()->isEnabled());
  EXPECT_EQ(form.tahsilatList()->topLevelItemCount(), 2);
  for (const char* table : {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS"}) {
    EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
  }
  EXPECT_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 250);

  // With the trigger gone, the same form saves again. It stores one header, two details and one
  // cheque, with no leftovers from the failed try, and the balance becomes 250 - (40 + 60) = 150.
  exec("DROP TRIGGER durdur");
  form.kaydetBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLCARIGIRIS"), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLCARIGIRISDETAY"), 2);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLCEKGIRIS"), 1);
  EXPECT_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 150);
}

TEST_F(CollectionFormTest, RowsAreEditedAndDeletedFromTheListAndNegativeItemsLowerTheTotal) {
  TtahsilatFrm form(session(), customer());
  showActive(form);
  addByDialog<TnakifFrm>(form.nakitBtn(),
                         [](TnakifFrm& d) { d.tutar()->setText(QStringLiteral("10")); });
  // A new card item starts with one installment.
  addByDialog<TVISAFrm>(form.visaBtn(), [](TVISAFrm& d) {
    EXPECT_EQ(d.field(QStringLiteral("Taksit Sayısı"))->text(), QStringLiteral("1"));
    d.field(QStringLiteral("Belge Nosu"))->setText(QStringLiteral("POS-1"));
    d.field(QStringLiteral("Tarih"))->setText(QStringLiteral("13.03.2026"));
    d.tutar()->setText(QStringLiteral("-10"));
  });
  // The list shows the kind as "VISA", while the button caption is "VİSA".
  EXPECT_EQ(cell(form, 1, 0), QStringLiteral("VISA"));
  EXPECT_EQ(cell(form, 1, 1), QStringLiteral("13.03.2026"));
  EXPECT_EQ(cell(form, 1, 2), QStringLiteral("-10,00"));
  EXPECT_EQ(cell(form, 1, 3), QStringLiteral("POS-1"));
  // 10 + (-10) = 0, so the total is zero and saving stays off.
  EXPECT_EQ(form.toplamLabel()->text(), QStringLiteral("Tahsilat Tutarı:  0,00"));
  EXPECT_FALSE(form.kaydetBtn()->isEnabled());  // a total of 0 is no collection
  EXPECT_TRUE(form.action(QStringLiteral("Satır Sil"))->isEnabled());

  // Enter on the first row opens its dialog on the amount shown without grouping.
  form.tahsilatList()->setFocus();
  form.tahsilatList()->setCurrentItem(form.tahsilatList()->topLevelItem(0));
  whenShown<TnakifFrm>([](TnakifFrm& d) {
    EXPECT_EQ(d.tutar()->text(), QStringLiteral("10"));
    d.tutar()->setText(QStringLiteral("1234,567"));
    d.take();
  });
  QTest::keyClick(form.tahsilatList(), Qt::Key_Return);
  // The amount 1234,567 is rounded to two decimals and shown grouped: 1.234,57. Editing keeps the
  // row's date at today.
  EXPECT_EQ(cell(form, 0, 2), QStringLiteral("1.234,57"));
  EXPECT_EQ(cell(form, 0, 1), today());
  // The new total is 1234,57 - 10 = 1224,57. The balance is 250 - 1224,57 = -974,57: a balance
  // below zero is shown without its sign and marked A instead of B.
  EXPECT_EQ(form.tutar()->text(), QStringLiteral("1.224,57"));
  EXPECT_EQ(form.sonBakiye()->text(), QStringLiteral("974,57 A"));
  EXPECT_TRUE(form.kaydetBtn()->isEnabled());

  // confirmAnswer is the answer given to the next confirmation box. False keeps the row.
  confirmAnswer = false;
  QTest::keyClick(form.tahsilatList(), Qt::Key_Delete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"));
  EXPECT_EQ(form.tahsilatList()->topLevelItemCount(), 2);
  confirmAnswer = true;
  // A yes deletes the current row, which is the cash row. The total left, -10, still leaves saving
  // off.
  QTest::keyClick(form.tahsilatList(), Qt::Key_Delete);
  ASSERT_EQ(form.tahsilatList()->topLevelItemCount(), 1);
  EXPECT_EQ(cell(form, 0, 0), QStringLiteral("VISA"));
  EXPECT_FALSE(form.kaydetBtn()->isEnabled());

  boxes.clear();
  confirmAnswer = false;
  // Escape asks before leaving, and a no keeps the form open.
  QTest::keyClick(form.tahsilatList(), Qt::Key_Escape);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"));
  EXPECT_TRUE(form.isVisible());
  confirmAnswer = true;
  // Cancelling with a yes closes the form and stores nothing.
  form.iptalBtn()->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLCARIGIRIS"), 0);
}

TEST_F(CollectionFormTest, TheMainMenuChoosesTheCustomerFirst) {
  session().login.LoginKind = 0;
  session().login.ProgramType = 1;
  MainFormOptions options;
  // This keeps the menu from starting an upload of its own during the test.
  options.startUpload = false;
  TztMainForm menu(session(), builtScreens(session()), options);
  menu.show();
  ASSERT_TRUE(menu.tahsilatBtn()->isEnabled());

  // Cancelled: no form.
  bool sawForm = false;
  // The chooser is cancelled. The queued check can run only inside an event loop, such as that of
  // a form opened after the chooser, and it closes any form it finds, so the test cannot hang.
  whenShown<TmusteriSecFrm>([&sawForm](TmusteriSecFrm& chooser) {
    chooser.reject();
    // Runs in the form's event loop if a form follows the cancelled dialog.
    QTimer::singleShot(0, [&sawForm] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TtahsilatFrm*>(widget);
        if (form != nullptr && form->isVisible()) {
          sawForm = true;
          form->done(QDialog::Rejected);
        }
      }
    });
  });
  menu.tahsilatBtn()->click();
  // If no form opened, this runs the queued check here instead, so `sawForm` is settled before it
  // is read.
  QApplication::processEvents();
  EXPECT_FALSE(sawForm);

  // With "Tüm Liste" checked, the first Enter lists every customer and the second takes the first
  // one, the only customer, card 7.
  whenShown<TmusteriSecFrm>([](TmusteriSecFrm& chooser) {
    whenActive(chooser, [] {
      pressEnter();  // "Tüm Liste"
      pressEnter();  // the first customer
    });
  });
  QString shownName;
  // The form is filled and saved from inside its own show. By the time the button's click returns,
  // the 25 is stored and the balance is 250 - 25 = 225.
  whenShown<TtahsilatFrm>([&shownName](TtahsilatFrm& form) {
    shownName = form.firmaAdi()->text();
    addByDialog<TnakifFrm>(form.nakitBtn(),
                           [](TnakifFrm& d) { d.tutar()->setText(QStringLiteral("25")); });
    form.save();
  });
  menu.tahsilatBtn()->click();
  EXPECT_EQ(shownName, QStringLiteral("Kardeşler Ltd."));
  EXPECT_EQ(number("SELECT TUTARI FROM TBLCARIGIRIS WHERE CARIID = 7"), 25);
  EXPECT_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 225);
}

TEST_F(CollectionFormTest, TheDocumentsTahsilatRefreshesItsBalance) {
  TfaturaFrm document(session(), 0, customer(), documentFormLinks(session()));
  showActive(document);
  QAction* tahsilat = document.action(QStringLiteral("Tahsilat"));
  ASSERT_NE(tahsilat, nullptr);
  ASSERT_TRUE(tahsilat->isEnabled());
  whenShown<TtahsilatFrm>([](TtahsilatFrm& form) {
    EXPECT_EQ(form.firmaAdi()->text(), QStringLiteral("Kardeşler Ltd."));
    addByDialog<TnakifFrm>(form.nakitBtn(),
                           [](TnakifFrm& d) { d.tutar()->setText(QStringLiteral("100")); });
    form.save();
  });
  // The collection runs on the document's customer. When it closes, the document shows the new
  // balance read again: 250 - 100 = 150.
  tahsilat->trigger();
  EXPECT_EQ(document.bakiye()->text(), QStringLiteral("150,00 B"));
  EXPECT_EQ(document.sonBakiye()->text(), QStringLiteral("150,00 B"));
  EXPECT_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), 150);
  document.editor().cancel();
}

}  // namespace
}  // namespace zt::mobile::app::test
