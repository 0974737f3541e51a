// The new stock card form with real widgets off-screen: filled and saved by keyboard alone, the
// messages of refused input, the typing limit, and its place in the main menu.
#include "mobile/app/new_stock_form.h"

#include "keyboard.h"
#include "mobile/app/main_form.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Each test gets an open database, because saving writes to TBLSTOKLAR and TBLBIRIMLEREX.
class NewStockFormTest : public ScreenTest {
 protected:
  void SetUp() override { createOpenDatabase(); }
  // Types each text into the field that has the focus and presses Enter after it.
  static void fill(const QStringList& texts) {
    // Enter moves from field to field, so the texts must follow the form's field order.
    for (const QString& text : texts) {
      typeText(text);
      pressEnter();
    }
  }
};

// A new form opens with VAT 8 and unit "ADET" already set, and the code field holding the focus.
TEST_F(NewStockFormTest, StartsWithTheDefaultsAndTheCodeFocused) {
  TyeniStokFrm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Yeni Stok Girişi"));
  EXPECT_EQ(form.kdv()->text(), QStringLiteral("8"));
  EXPECT_EQ(form.birimAdi()->text(), QStringLiteral("ADET"));
  EXPECT_TRUE(form.stokKodu()->text().isEmpty());
  EXPECT_EQ(keyTarget(), form.stokKodu()->EditControl());
  // Typing stops at what the office keeps.
  typeText(QString(70, QLatin1Char('K')));
  EXPECT_EQ(form.stokKodu()->text().size(), 63);
  form.cinsi()->setText(QString(60, QLatin1Char('C')));
  EXPECT_EQ(form.cinsi()->text().size(), 50);
}

TEST_F(NewStockFormTest, SavedByKeyboardAlone) {
  TyeniStokFrm form(session());
  showActive(form);
  // The defaults are cleared first so that the typed values replace them instead of adding to
  // them.
  form.kdv()->setText(QString());
  form.birimAdi()->setText(QString());
  // In field order these are code, cinsi, VAT, barcode, unit, sale price, purchase price, then the
  // three text fields. Enter on the last one saves.
  fill({QStringLiteral("YS-9"), QStringLiteral("Çay 1 kg"), QStringLiteral("18"),
        QStringLiteral("8690000000017"), QStringLiteral("PAKET"), QStringLiteral("45,90"),
        QStringLiteral("30"), QStringLiteral("GIDA"), QStringLiteral("ÇAY"),
        QStringLiteral("OK1")});
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(form.saved().has_value());
  // The saved card gets number -1, and the query finds it by that KARTNO.
  EXPECT_EQ(form.saved()->stock, -1);
  auto& db = dm().db();
  const QueryResult r = db.query(
      "SELECT S.STOKKODU, S.CINSI, S.KDV, S.ETKENMADDE, S.GRUPADI, S.KOD1, B.BARKOD, "
      "B.BIRIMADI, B.SATISFIYATI1, B.ALISFIYATI1 FROM TBLSTOKLAR S JOIN TBLBIRIMLEREX B ON "
      "B.STOKID = S.KARTNO WHERE S.KARTNO = -1");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.text(0, "STOKKODU"), "YS-9");
  EXPECT_EQ(r.text(0, "CINSI"), "Çay 1 kg");
  EXPECT_EQ(r.integer(0, "KDV"), 18);
  EXPECT_EQ(r.text(0, "ETKENMADDE"), "GIDA");
  EXPECT_EQ(r.text(0, "GRUPADI"), "ÇAY");
  EXPECT_EQ(r.text(0, "KOD1"), "OK1");
  EXPECT_EQ(r.text(0, "BARKOD"), "8690000000017");
  EXPECT_EQ(r.text(0, "BIRIMADI"), "PAKET");
  // Typed with the 18 % VAT, kept net.
  EXPECT_DOUBLE_EQ(r.number(0, "SATISFIYATI1"), 38.8983);
  EXPECT_DOUBLE_EQ(r.number(0, "ALISFIYATI1"), 25.4237);
}

TEST_F(NewStockFormTest, RefusedInputKeepsTheFormOpenOnTheField) {
  struct Case {
    QStringList texts;  // the fields in form order; the ones left out are empty
    QString message;
    int field;
  };
  // A cinsi of two spaces counts as empty, and a negative sale price is refused even when the
  // purchase price is empty.
  const Case cases[] = {
      {{QString(), QStringLiteral("Ad")}, QStringLiteral("Stok Kodu Boş Olamaz"), 0},
      {{QStringLiteral("S1"), QStringLiteral("  ")}, QStringLiteral("Cinsi Boş Olamaz"), 1},
      {{QStringLiteral("S1"), QStringLiteral("Ad"), QString(), QString(), QString()},
       QStringLiteral("Birim Adı Boş Olamaz"),
       4},
      {{QStringLiteral("S1"), QStringLiteral("Ad"), QString(), QString(), QStringLiteral("KG"),
        QStringLiteral("-3")},
       QStringLiteral("Satış F. Eksi Olamaz"),
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    boxes.clear();
    TyeniStokFrm form(session());
    showActive(form);
    QStringList texts = c.texts;
    while (texts.size() < 10) texts << QString();
    for (int i = 0; i < 10; ++i) {
      auto* edit = form.field(static_cast<ops::NewStockField>(i));
      edit->setText(texts[i]);
    }
    // Enter in ozelKod1, the last field, starts the save and its checks. Each refusal must show
    // exactly one box and leave the dialog open.
    form.ozelKod1()->setFocus();
    pressEnter();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_NE(form.result(), QDialog::Accepted);
    // Focus returns to the field the message names.
    EXPECT_EQ(keyTarget(), form.field(static_cast<ops::NewStockField>(c.field))->EditControl());
  }
  // None of the refused cases wrote a card.
  EXPECT_EQ(dm().db().scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
}

TEST_F(NewStockFormTest, EscapeCancelsWithoutACard) {
  TyeniStokFrm form(session());
  showActive(form);
  form.stokKodu()->setText(QStringLiteral("S1"));
  form.cinsi()->setText(QStringLiteral("Ad"));
  // Escape rejects the dialog even with valid code and cinsi, and no card is written.
  press(Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(dm().db().scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
}

TEST_F(NewStockFormTest, TheMainMenuOpensIt) {
  const ScreenOpeners screens = builtScreens(session());
  // builtScreens registers the form under cmdNewStok exactly once.
  EXPECT_EQ(screens.count("cmdNewStok"), 1u);
}

}  // namespace
}  // namespace zt::mobile::app::test
