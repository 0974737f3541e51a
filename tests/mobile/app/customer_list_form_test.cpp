// "Müşteri Listesi" and "Müşteri Bilgileri" off-screen, by keyboard alone: the search, "Tümü",
// a value with a quote, and the detail of the selected customer.
#include "mobile/app/customer_list_form.h"

#include <QTimer>

#include "common/sql_text.h"
#include "keyboard.h"
#include "screen_driver.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Joins each row's first two columns with "|", giving rows such as "A-01|Zeki Market".
QStringList rowTexts(const QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    rows << list.topLevelItem(i)->text(0) + "|" + list.topLevelItem(i)->text(1);
  }
  return rows;
}

// Holds what the detail form showed, read while it was open, so the checks can run after it has
// closed.
struct Shown {
  QString title;
  bool onTop = false;
  QStringList captions;
  QStringList values;
};

class CustomerListFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    createOpenDatabase();
    // Card numbers and codes run in different orders (card 1 is B-02, card 2 is A-01), so any
    // order the list shows can be traced to the column that caused it. Card 3 has a quote in its
    // name and an empty address and phone.
    add(1, "B-02", "Cemil Bakkal", "Cemil Gıda Ltd", "Bağdat Cad. 12\r\nKadıköy", "0216 111");
    add(2, "A-01", "Zeki Market", "Zeki Ltd", "Çarşı Sok. 1", "0312 222");
    add(3, "C-03", "Ali'nin Yeri", "Ali Ticaret", "", "");
  }

  // The tax office and tax number are built from the card number: card 1 gets VD1 and 101.
  void add(int kartno, const std::string& kodu, const std::string& adi, const std::string& unvani,
           const std::string& adres, const std::string& telefon) {
    dm().db().execute(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, ADRES, TELEFON1, "
        "VERGIDAIRESI, VERGINO, DELETED) VALUES (" +
        std::to_string(kartno) + ", " + sqlQuote(kodu) + ", " + sqlQuote(adi) + ", " +
        sqlQuote(unvani) + ", " + sqlQuote(adres) + ", " + sqlQuote(telefon) + ", 'VD" +
        std::to_string(kartno) + "', '10" + std::to_string(kartno) + "', 0)");
  }

  // Reads the detail form as soon as it is shown, then closes it with Escape.
  static void readDetail(Shown& shown) {
    // The handler is registered before the key that opens the detail. Escape then reaches the
    // detail's focus and closes it.
    whenShown<TmusteriBilgiFrm>([&shown](TmusteriBilgiFrm& detail) {
      shown.title = detail.windowTitle();
      shown.onTop = detail.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      for (std::size_t i = 0; i < TmusteriBilgiFrm::kValueCount; ++i) {
        shown.captions << detail.caption(i)->text();
        shown.values << detail.value(i)->text();
      }
      press(Qt::Key_Escape);
    });
  }
};

TEST_F(CustomerListFormTest, StartsEmptyWithItsFields) {
  TmusterListFrm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Müşteri Listesi"));
  ASSERT_EQ(form.alanCombo()->count(), 9);
  EXPECT_EQ(form.alanCombo()->itemText(3), QStringLiteral("Grup Adı"));
  EXPECT_EQ(form.alanCombo()->itemText(8), QStringLiteral("Özel Kod 5"));
  EXPECT_EQ(form.alanCombo()->currentText(), QStringLiteral("Firma Ünvanı"));
  EXPECT_FALSE(form.tumCB()->isChecked());
  EXPECT_EQ(form.tumCB()->text(), QStringLiteral("Tümü"));
  EXPECT_EQ(form.rLV()->topLevelItemCount(), 0);  // filled only by the list button
  EXPECT_EQ(form.rLV()->headerItem()->text(0), QStringLiteral("Firma Kodu"));
  EXPECT_EQ(form.rLV()->headerItem()->text(1), QStringLiteral("Firma Adı"));
  EXPECT_EQ(form.rLV()->columnWidth(0), 80);
  EXPECT_EQ(form.rLV()->columnWidth(1), 500);
  EXPECT_EQ(form.detayBtn()->text(), QStringLiteral("Detay"));
  EXPECT_EQ(form.kapatBtn()->text(), QStringLiteral("Kapat"));
  EXPECT_EQ(keyTarget(), form.degerEdit()->EditControl());

  // "Detay" without a row opens nothing.
  bool opened = false;
  // The check runs inside the detail's loop if the detail opens; otherwise processEvents below
  // runs it, and `opened` stays false.
  QTimer::singleShot(0, [&opened] {
    if (auto* detail = qobject_cast<TmusteriBilgiFrm*>(QApplication::activeModalWidget())) {
      opened = true;
      detail->close();
    }
  });
  form.detayBtn()->click();
  QApplication::processEvents();
  EXPECT_FALSE(opened);
}

TEST_F(CustomerListFormTest, SearchListAndDetailByKeyboard) {
  session().login.UserRights.CARILISTELEME = 0;
  TmusterListFrm form(session());
  showActive(form);
  // "ltd" matches the titles "Zeki Ltd" and "Cemil Gıda Ltd", but not "Ali Ticaret".
  typeText(QStringLiteral("ltd"));  // "Firma Ünvanı"
  pressEnter();
  // FIRMAADI shown, ordered by FIRMAKODU.
  EXPECT_EQ(rowTexts(*form.rLV()),
            (QStringList{QStringLiteral("A-01|Zeki Market"), QStringLiteral("B-02|Cemil Bakkal")}));
  EXPECT_EQ(keyTarget(), form.rLV());

  // Down moves from A-01 to B-02, so Enter opens B-02's detail.
  press(Qt::Key_Down);
  Shown shown;
  readDetail(shown);
  pressEnter();
  EXPECT_EQ(shown.title, QStringLiteral("Müşteri Bilgileri"));
  EXPECT_TRUE(shown.onTop);
  EXPECT_EQ(
      shown.captions,
      (QStringList{QStringLiteral("Firma Kodu:"), QStringLiteral("Firma Adı:"),
                   QStringLiteral("Ünvanı:"), QStringLiteral("Adres:"), QStringLiteral("Telefon:"),
                   QStringLiteral("Vergi D.:"), QStringLiteral("Vergi No:")}));
  EXPECT_EQ(
      shown.values,
      (QStringList{QStringLiteral("B-02"), QStringLiteral("Cemil Bakkal"),
                   QStringLiteral("Cemil Gıda Ltd"), QStringLiteral("Bağdat Cad. 12\r\nKadıköy"),
                   QStringLiteral("0216 111"), QStringLiteral("VD1"), QStringLiteral("101")}));
  // The list is activated again after the detail closes, so the next keys reach it.
  form.activateWindow();
  QApplication::processEvents();

  // "Detay" with Tab and Space on the first row.
  press(Qt::Key_Up);
  tabTo(form.detayBtn());
  Shown again;
  readDetail(again);
  press(Qt::Key_Space);
  ASSERT_EQ(again.values.size(), 7);
  EXPECT_EQ(again.values[0], QStringLiteral("A-01"));
  EXPECT_EQ(again.values[3], QStringLiteral("Çarşı Sok. 1"));
  form.activateWindow();
  QApplication::processEvents();

  // Escape on the list itself closes the form.
  press(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CustomerListFormTest, AQuoteFindsNothingAndTumuListsEveryone) {
  session().login.UserRights.CARILISTELEME = 1;
  TmusterListFrm form(session());
  showActive(form);
  form.alanCombo()->setCurrentIndex(1);  // "Firma Adı"
  // A value with quotes is matched as plain text: it finds no name, and no error box appears.
  typeText(QStringLiteral("x' OR '1'='1"));
  pressEnter();
  EXPECT_EQ(form.rLV()->topLevelItemCount(), 0);
  EXPECT_TRUE(boxes.empty());

  form.degerEdit()->setText(QStringLiteral("Ali'nin"));
  tabTo(form.listBtn());
  press(Qt::Key_Space);
  EXPECT_EQ(rowTexts(*form.rLV()), QStringList{QStringLiteral("C-03|Ali'nin Yeri")});

  // With "Tümü", every customer is listed. Under CARILISTELEME 1 they are ordered by the name
  // shown, so C-03, card 3, comes first.
  tabTo(form.tumCB());
  press(Qt::Key_Space);
  EXPECT_TRUE(form.tumCB()->isChecked());
  tabTo(form.listBtn());
  press(Qt::Key_Space);
  EXPECT_EQ(rowTexts(*form.rLV()),
            (QStringList{QStringLiteral("C-03|Ali'nin Yeri"), QStringLiteral("B-02|Cemil Bakkal"),
                         QStringLiteral("A-01|Zeki Market")}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CustomerListFormTest, TheRegionLimitsTheList) {
  // Region 8 holds customers 1 and 3. Under CARILISTELEME 2 their titles are shown, ordered by
  // title, so card 3's "Ali Ticaret" comes first.
  dm().db().execute("INSERT INTO TBLBOLGELERDETAY (BOLGEID, CARIID) VALUES (8, 1), (8, 3)");
  session().login.UserRights.BOLGEID = 8;
  session().login.UserRights.CARILISTELEME = 2;
  TmusterListFrm form(session());
  showActive(form);
  form.tumCB()->setChecked(true);
  form.listBtn()->click();
  EXPECT_EQ(rowTexts(*form.rLV()), (QStringList{QStringLiteral("C-03|Ali Ticaret"),
                                                QStringLiteral("B-02|Cemil Gıda Ltd")}));
}

}  // namespace
}  // namespace zt::mobile::app::test
