// The customer dialogs with real widgets off-screen, driven by the keypad: search, the short
// value message, the region, the firm list and a customer that turns out deleted.
#include "mobile/app/customer_choice_form.h"

#include <QTimer>

#include "common/sql_text.h"
#include "keyboard.h"
#include "mobile/app/firm_list_form.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// The message is compared whole, line break included, so its text must match exactly.
const QString kShortValue =
    QStringLiteral("Aranan Değer En Az 3 Karekter Olmalı\r\nKontrol Edip Tekrar Deneyin");

class CustomerChoiceTest : public ScreenTest {
 protected:
  void SetUp() override { createOpenDatabase(); }

  // Every customer gets price group 3, sales discount '10+5', purchase discount '7' and balance
  // 250. The text values pass through sqlQuote.
  void addCustomer(int kartno, const std::string& kodu, const std::string& adi,
                   const std::string& unvani, int deleted = 0) {
    dm().db().execute(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, DELETED, FIYATGRUBU, "
        "SATISISKONTO, ALISISKONTO, BAKIYE) VALUES (" +
        std::to_string(kartno) + ", " + sqlQuote(kodu) + ", " + sqlQuote(adi) + ", " +
        sqlQuote(unvani) + ", " + std::to_string(deleted) + ", 3, '10+5', '7', 250)");
  }

  // Runs `steps` on the modal dialog of type Form once it is open; closes it if the steps
  // leave it open, so a failing test never hangs.
  template <typename Form>
  void onModal(std::function<void(Form&)> steps) {
    // A zero-delay timer fires once the modal dialog's event loop runs. processEvents first lets
    // the dialog finish opening, so activeModalWidget finds it.
    QTimer::singleShot(0, [steps] {
      QApplication::processEvents();
      auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
      if (form == nullptr) {
        ADD_FAILURE() << "the dialog is not open";
      } else {
        steps(*form);
      }
      // Whatever modal is still open is closed, so the caller's blocking call returns even when
      // the steps fail.
      if (QWidget* still = QApplication::activeModalWidget()) still->close();
    });
  }
};

TEST_F(CustomerChoiceTest, StartsWithTheUsersFieldAndTheWholeList) {
  session().login.UserRights.CARILISTELEME = 2;
  TmusteriSecFrm form(session(), 0);
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Müşteri Seç"));
  // The dialog keeps a fixed size of 240 by 308.
  EXPECT_EQ(form.size(), QSize(240, 308));
  ASSERT_EQ(form.alanCombo()->count(), 9);
  EXPECT_EQ(form.alanCombo()->itemText(0), QStringLiteral("Firma Kodu"));
  EXPECT_EQ(form.alanCombo()->itemText(8), QStringLiteral("Özel Kod 5"));
  EXPECT_EQ(form.alanCombo()->currentText(), QStringLiteral("Firma Ünvanı"));
  EXPECT_TRUE(form.tumListe()->isChecked());
  EXPECT_EQ(form.tumListe()->text(), QStringLiteral("Tüm Liste"));
  EXPECT_EQ(form.musteriAraBtn()->text(), QStringLiteral("Müşteri Ara"));
  EXPECT_FALSE(form.okButton()->isEnabled());
  EXPECT_EQ(keyTarget(), form.deger()->EditControl());

  // A value past the end of the nine fields falls back to the first field.
  session().login.UserRights.CARILISTELEME = 12;  // names no field
  TmusteriSecFrm other(session(), 0);
  EXPECT_EQ(other.alanCombo()->currentIndex(), 0);
}

// Under CARILISTELEME 1 the search and the drop-down use FIRMAADI. "gıda" matches only "Ahmet
// Gıda", in spite of case and the dotless ı.
TEST_F(CustomerChoiceTest, TypeEnterEnterTakesTheCustomer) {
  addCustomer(1, "A1", "Ahmet Gıda", "Ahmet Gıda Ltd");
  addCustomer(2, "B2", "Bora Yapı", "Bora Yapı A.Ş.");
  session().login.UserRights.CARILISTELEME = 1;
  onModal<TmusteriSecFrm>([](TmusteriSecFrm& form) {
    typeText(QStringLiteral("gıda"));
    pressEnter();
    EXPECT_EQ(form.firmaCombo()->count(), 1);
    EXPECT_EQ(form.firmaCombo()->currentText(), QStringLiteral("Ahmet Gıda"));
    EXPECT_EQ(keyTarget(), form.firmaCombo());
    pressEnter();
  });
  ops::TMusteri customer;
  // chooseCustomer opens the dialog modally, which lets the steps queued by onModal run.
  ASSERT_TRUE(chooseCustomer(session(), 1, customer, nullptr));
  EXPECT_EQ(customer.KartNo, 1);
  EXPECT_EQ(customer.FirmaAdi, "Ahmet Gıda");
  EXPECT_EQ(customer.FiyatGrubu, 3);
  EXPECT_DOUBLE_EQ(customer.Iskonto1, 7);  // kind 1 takes the purchase discount
  EXPECT_DOUBLE_EQ(customer.Bakiye, 250);
  EXPECT_TRUE(boxes.empty());
}

// "Tüm Liste" is checked by default, so Enter with an empty value lists the one customer.
TEST_F(CustomerChoiceTest, EscapeCancels) {
  addCustomer(1, "A1", "Ahmet", "");
  onModal<TmusteriSecFrm>([](TmusteriSecFrm& form) {
    pressEnter();
    EXPECT_EQ(form.firmaCombo()->count(), 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  });
  ops::TMusteri customer;
  customer.KartNo = 77;
  // A cancel returns false and leaves the caller's customer untouched: KartNo stays 77.
  EXPECT_FALSE(chooseCustomer(session(), 0, customer, nullptr));
  EXPECT_EQ(customer.KartNo, 77);
}

TEST_F(CustomerChoiceTest, AShortValueGetsTheMessageAndKeepsTheFocus) {
  addCustomer(1, "ABC", "Ahmet", "");
  session().login.UserRights.CARILISTELEME = 0;
  TmusteriSecFrm form(session(), 0);
  showActive(form);
  // With "Tüm Liste" off, the value needs at least three characters: "ab" has two, and is refused.
  form.tumListe()->setChecked(false);
  typeText(QStringLiteral("ab"));
  pressEnter();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_EQ(boxes[0].text, kShortValue);
  EXPECT_EQ(form.firmaCombo()->count(), 0);
  EXPECT_FALSE(form.okButton()->isEnabled());
  EXPECT_EQ(keyTarget(), form.deger()->EditControl());
  EXPECT_TRUE(form.isVisible());

  // "abc" then matches the code "ABC", which is the field under CARILISTELEME 0. No second message
  // appears.
  typeText(QStringLiteral("c"));
  pressEnter();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(form.firmaCombo()->currentText(), QStringLiteral("ABC"));
  EXPECT_TRUE(form.okButton()->isEnabled());
}

TEST_F(CustomerChoiceTest, TheRegionLimitsTheDropDown) {
  addCustomer(1, "A1", "Ahmet", "Ahmet Ltd");
  addCustomer(2, "B2", "Bora", "Bora Ltd");
  addCustomer(3, "C3", "Cemil", "Cemil Ltd");
  // Region 4 holds customers 3 and 1, so customer 2 is left out. Under CARILISTELEME 2 the
  // drop-down shows the titles.
  dm().db().execute("INSERT INTO TBLBOLGELERDETAY (BOLGEID, CARIID) VALUES (4, 3), (4, 1)");
  session().login.UserRights.BOLGEID = 4;
  session().login.UserRights.CARILISTELEME = 2;
  TmusteriSecFrm form(session(), 0);
  showActive(form);
  form.araBtn()->click();
  ASSERT_EQ(form.firmaCombo()->count(), 2);
  EXPECT_EQ(form.firmaCombo()->itemText(0), QStringLiteral("Ahmet Ltd"));
  EXPECT_EQ(form.firmaCombo()->itemText(1), QStringLiteral("Cemil Ltd"));
  EXPECT_EQ(form.firmaCombo()->currentIndex(), 0);
}

TEST_F(CustomerChoiceTest, TheFirmListIsSearchedAndChosenByKeyboard) {
  addCustomer(1, "A1", "Ahmet", "Ahmet Ltd");
  // Both customers are named "Ahmet", but customer 2 has DELETED 1.
  addCustomer(2, "B2", "Ahmet", "Başka Ahmet", 1);  // same name, deleted
  addCustomer(3, "C3", "Cemil", "Cemil Ltd");
  TmusteriSecFrm form(session(), 0);
  showActive(form);
  form.araBtn()->click();
  ASSERT_EQ(form.firmaCombo()->count(), 2);  // the deleted one is not offered here

  // The firm list shows deleted customers as well: "ahm" on Firma Adı finds both, and Down with
  // Enter picks the second, card 2.
  onModal<TfirmaSecFrm>([](TfirmaSecFrm& list) {
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Firma Seç"));
    const QTreeWidgetItem* header = list.firmaList()->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("F. Kodu"));
    EXPECT_EQ(header->text(1), QStringLiteral("Firma Adı"));
    EXPECT_EQ(header->text(2), QStringLiteral("Ünvanı"));
    EXPECT_TRUE(list.firmaList()->isColumnHidden(3));
    list.alanCombo()->setCurrentIndex(1);  // Firma Adı
    typeText(QStringLiteral("ahm"));
    pressEnter();
    ASSERT_EQ(list.firmaList()->topLevelItemCount(), 2);
    EXPECT_EQ(keyTarget(), list.firmaList());
    press(Qt::Key_Down);
    pressEnter();
    EXPECT_EQ(list.chosenKartno(), 2);
    EXPECT_EQ(list.chosenName(), QStringLiteral("Ahmet"));
  });
  form.musteriAraBtn()->click();
  // Added beside the other "Ahmet": the card number tells them apart.
  ASSERT_EQ(form.firmaCombo()->count(), 3);
  EXPECT_EQ(form.firmaCombo()->currentText(), QStringLiteral("Ahmet"));
  // The item's data holds the card number, which is how two equal names are told apart.
  EXPECT_EQ(form.firmaCombo()->currentData().value<std::int64_t>(), 2);

  // It was deleted: no snapshot, a message, and the dialog stays.
  form.okButton()->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("Müşteri Bulunamadı Veya Silinmiş\r\nKontrol Edip Tekrar Deneyin"));
  EXPECT_FALSE(form.customer().has_value());
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.isVisible());

  // The one already listed is selected, not added again.
  form.takeFirm(QStringLiteral("Ahmet"), 1);
  EXPECT_EQ(form.firmaCombo()->count(), 3);
  EXPECT_EQ(form.firmaCombo()->currentData().value<std::int64_t>(), 1);
  form.okButton()->click();
  ASSERT_TRUE(form.customer().has_value());
  EXPECT_EQ(form.customer()->KartNo, 1);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CustomerChoiceTest, FirmListWithoutASelectionReturnsNothing) {
  TfirmaSecFrm list(session());
  showActive(list);
  // Choosing with no row selected gives card -1 and an empty name.
  list.secBtn()->click();
  EXPECT_EQ(list.chosenKartno(), -1);
  EXPECT_TRUE(list.chosenName().isEmpty());

  TmusteriSecFrm form(session(), 0);
  // Taking that empty result adds nothing, and OK stays off.
  form.takeFirm(QString(), -1);
  EXPECT_EQ(form.firmaCombo()->count(), 0);
  EXPECT_FALSE(form.okButton()->isEnabled());
}

}  // namespace
}  // namespace zt::mobile::app::test
