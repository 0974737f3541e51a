// The stock list with real widgets off-screen: quantities typed on the rows by keyboard, kept
// over a new search, refused as a whole when one is wrong; single mode returns the row.
#include "mobile/app/stock_choice_form.h"

#include "common/sql_text.h"
#include "keyboard.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

class StockChoiceTest : public ScreenTest {
 protected:
  // The fixture makes two cards named ELMA and one ARMUT, each with one unit and an inventory row
  // on depot 1.
  void SetUp() override {
    createOpenDatabase();
    addItem(1, 11, "ELM-1", "ELMA", "KG");
    addItem(2, 21, "ELM-2", "ELMA", "KG");  // same name, other card
    addItem(3, 31, "ARM-1", "ARMUT", "KOLI");
  }
  void addItem(int stock, int unit, const std::string& code, const std::string& name,
               const std::string& unitName) {
    auto& db = dm().db();
    db.execute("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI) VALUES (" + std::to_string(stock) +
               ", " + sqlQuote(code) + ", " + sqlQuote(name) + ")");
    db.execute("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, BARKOD) VALUES (" +
               std::to_string(unit) + ", " + std::to_string(stock) + ", " + sqlQuote(unitName) +
               ", '869" + std::to_string(unit) + "')");
    db.execute("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (1, " +
               std::to_string(stock) + ", 3)");
  }
  // Types a quantity on the current row and ends it with Enter.
  static void typeQuantity(const QString& text) {
    // Enter ends editing of the quantity cell so it is committed to the row.
    typeText(text);
    pressEnter();
  }
};

TEST_F(StockChoiceTest, MultipleModeHasTheQuantityColumnFirst) {
  TstokSecFrm form(session(), true);
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Stok Seç"));
  QStringList headers;
  for (int c = 0; c < form.stokList()->columnCount(); ++c) {
    headers << form.stokList()->horizontalHeaderItem(c)->text();
  }
  EXPECT_EQ(headers, (QStringList{QStringLiteral("Miktar"), QStringLiteral("St.Kod"),
                                  QStringLiteral("Cinsi"), QStringLiteral("Birimi"),
                                  QStringLiteral("Barkod")}));
  EXPECT_EQ(form.alanCombo()->itemText(1), QStringLiteral("Cinsi"));
  EXPECT_EQ(form.alanCombo()->itemText(7), QStringLiteral("Özel Kod 5"));
  EXPECT_EQ(form.secBtn()->text(), QStringLiteral("Seç"));

  TstokSecFrm single(session(), false);
  // Single mode has no quantity column, so "St.Kod" moves to column 0.
  EXPECT_EQ(single.stokList()->columnCount(), 4);
  EXPECT_EQ(single.stokList()->horizontalHeaderItem(0)->text(), QStringLiteral("St.Kod"));
}

TEST_F(StockChoiceTest, QuantitiesTypedByKeyboardArePickedAcrossSearches) {
  TstokSecFrm form(session(), true);
  showActive(form);
  form.alanCombo()->setCurrentIndex(1);  // Cinsi
  typeText(QStringLiteral("elma"));
  pressEnter();
  // The search on "Cinsi" for "elma" matches both ELMA cards, and focus moves to the list.
  ASSERT_EQ(form.stokList()->rowCount(), 2);  // both cards named ELMA
  EXPECT_EQ(form.stokList()->item(1, 1)->text(), QStringLiteral("ELM-2"));
  EXPECT_EQ(keyTarget(), form.stokList());
  // Down moves to row 1, ELM-2 with unit 21, before its quantity is typed.
  press(Qt::Key_Down);
  typeQuantity(QStringLiteral("2,5"));
  EXPECT_EQ(form.stokList()->item(1, 0)->text(), QStringLiteral("2,5"));

  // A new search: the quantity stays with its unit.
  form.deger()->setFocus();
  form.deger()->setText(QString());
  typeText(QStringLiteral("armut"));
  pressEnter();
  ASSERT_EQ(form.stokList()->rowCount(), 1);
  typeQuantity(QStringLiteral("4"));
  form.deger()->setFocus();
  // "elm" is exactly the three-character minimum that ShortValueIsRefusedWithTheMessage shows is
  // enforced.
  form.deger()->setText(QStringLiteral("elm"));
  pressEnter();
  ASSERT_EQ(form.stokList()->rowCount(), 2);
  // Quantities are kept by unit, so the 2,5 typed on unit 21 reappears on its row after the
  // search, and the ELM-1 row stays empty.
  EXPECT_EQ(form.stokList()->item(1, 0)->text(), QStringLiteral("2,5"));
  EXPECT_TRUE(form.stokList()->item(0, 0)->text().isEmpty());

  // Focus is on the search field, so Enter here acts as "Seç" rather than searching again.
  pressEnter();  // "Seç"
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(form.picks().size(), 2u);
  // The picks carry the ARMUT quantity from the earlier search too: unit 21 with 2.5 and unit 31
  // with 4.
  EXPECT_EQ(form.picks()[0].unit, 21);
  EXPECT_EQ(form.picks()[0].stock, 2);
  EXPECT_DOUBLE_EQ(form.picks()[0].quantity, 2.5);
  EXPECT_EQ(form.picks()[1].unit, 31);
  EXPECT_EQ(form.picks()[1].stock, 3);
  EXPECT_DOUBLE_EQ(form.picks()[1].quantity, 4);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StockChoiceTest, OneWrongQuantityRefusesThePick) {
  // Text that is not a number, zero and too large a number are each refused.
  for (const QString& wrong :
       {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("1000000")}) {
    SCOPED_TRACE(wrong.toStdString());
    boxes.clear();
    TstokSecFrm form(session(), true);
    showActive(form);
    // The whole list is shown without a search value, giving all three rows.
    form.tumListe()->setChecked(true);
    form.araBtn()->click();
    ASSERT_EQ(form.stokList()->rowCount(), 3);
    form.stokList()->item(0, 0)->setText(QStringLiteral("1"));
    form.stokList()->item(2, 0)->setText(wrong);
    form.secBtn()->click();
    // One wrong row refuses the whole pick, including the valid "1" on row 0. The dialog stays
    // open with no picks.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.picks().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
    // The error names the refused row by its name and unit, which the expected text shows to be an
    // ELMA KG row.
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("ELMA KG\r\n")))
        << boxes[0].text.toStdString();
  }
}

TEST_F(StockChoiceTest, ShortValueIsRefusedWithTheMessage) {
  TstokSecFrm form(session(), true);
  showActive(form);
  typeText(QStringLiteral("el"));
  pressEnter();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            QStringLiteral("Aranan Değer En Az 3 Karekter Olmalı\r\nKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(form.stokList()->rowCount(), 0);
  // After the refusal focus goes back to the inner edit of the search field so the value can be
  // retyped.
  EXPECT_EQ(keyTarget(), form.deger()->EditControl());
}

TEST_F(StockChoiceTest, SingleModeReturnsTheSelectedRow) {
  TstokSecFrm form(session(), false);
  showActive(form);
  form.alanCombo()->setCurrentIndex(1);
  typeText(QStringLiteral("elma"));
  pressEnter();
  ASSERT_EQ(form.stokList()->rowCount(), 2);
  // Down selects row 1, and Enter returns it, ELM-2 with unit 21.
  press(Qt::Key_Down);
  pressEnter();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(form.selected().has_value());
  EXPECT_EQ(form.selected()->unit, 21);
  EXPECT_EQ(form.selected()->stock, 2);
}

}  // namespace
}  // namespace zt::mobile::app::test
