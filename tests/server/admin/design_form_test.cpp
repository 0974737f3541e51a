// The design screen off-screen, by keyboard: the codes it offers, rows appended, edited and
// deleted, refusals shown, and what a terminal then downloads with GETDIZAYN.
#include "server/admin/design_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "common/store_records.h"
#include "modal_helpers.h"
#include "server/admin/rules/design_field_codes.h"
#include "support/offscreen_qt.h"
#include "support/server_fixture.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

using test::answerNextConfirmation;
using test::messagesDuring;
using test::modalsDuring;
using test::onNextModal;

// Enter in a cell editor: the grid commits the edit from the event loop.
void pressEnterIn(QWidget* editor) {
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

class DesignScreen : public testing::Test {
 protected:
  std::unique_ptr<TdizaynFrm> openScreen(int design) {
    auto screen = std::make_unique<TdizaynFrm>(home(), design, "www.zt.test");
    screen->show();
    QApplication::setActiveWindow(screen.get());
    screen->grid()->setFocus();
    return screen;
  }
  virtual std::filesystem::path home() const { return folder.path(); }

  // The "İşlem" drop-down that has the focus (opened by F2, Insert or Down on the last row).
  static QComboBox* openCodeBox() { return qobject_cast<QComboBox*>(QApplication::focusWidget()); }
  // Picks `code` in the open drop-down with the arrow keys and commits it with Enter.
  static void chooseCode(int code) {
    QComboBox* box = openCodeBox();
    ASSERT_NE(box, nullptr);
    const int target = box->findData(code);
    ASSERT_GE(target, 0) << code;
    while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
    pressEnterIn(box);
  }
  // F2 on the current "Değer" cell, the text typed over what was there, Enter.
  static void typeValue(TdizaynFrm& screen, const QString& text) {
    QTest::keyClick(screen.grid(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    pressEnterIn(edit);
  }
  std::vector<DesignRow> rows(int design) { return DesignStore(home(), design).rows(); }

  zt::test::TempDir folder;
};

TEST_F(DesignScreen, TheCaptionAndTheOfferedCodesFollowTheDesign) {
  for (const DesignKind& design : kDesignKinds) {
    SCOPED_TRACE(design.number);
    auto screen = openScreen(design.number);
    EXPECT_EQ(screen->windowTitle().toStdString(), design.caption);
    EXPECT_EQ(screen->closeButton()->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(screen->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("İşlem"));
    EXPECT_EQ(screen->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Değer"));
    EXPECT_FALSE(screen->emptyListLabel()->isHidden());
    EXPECT_EQ(screen->emptyListLabel()->text(), QStringLiteral("Gösterilecek Veri Buluınamadı"));

    QTest::keyClick(screen->grid(), Qt::Key_Insert);
    QComboBox* box = openCodeBox();
    ASSERT_NE(box, nullptr);
    const auto codes = designFieldCodes(design.number);
    ASSERT_EQ(box->count(), static_cast<int>(codes.size()));
    for (int i = 0; i < box->count(); ++i) {
      EXPECT_EQ(box->itemData(i).toInt(), codes[static_cast<std::size_t>(i)].code);
      EXPECT_EQ(box->itemText(i).toStdString(), codes[static_cast<std::size_t>(i)].caption);
    }
    EXPECT_EQ(box->itemText(0), design.number == 5 ? QStringLiteral("Firma Kodu")
                                                   : QStringLiteral("Fatura Satır Sayısı"));
    EXPECT_TRUE(screen->emptyListLabel()->isHidden());
    QTest::keyClick(box, Qt::Key_Escape);
  }
}

TEST_F(DesignScreen, AnUntouchedNewRowIsNeverWrittenAndGoesWhenLeft) {
  DesignStore(home(), 2).addRow(9, "Tarih(1,1,10,0)");
  auto screen = openScreen(2);
  QTest::keyClick(screen->grid(), Qt::Key_Down);  // past the last row: a new one
  ASSERT_NE(openCodeBox(), nullptr);
  QTest::keyClick(openCodeBox(), Qt::Key_Escape);
  EXPECT_EQ(screen->model()->rowCount(), 2);
  QTest::keyClick(screen->grid(), Qt::Key_Up);
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
  EXPECT_EQ(rows(2).size(), 1u);
}

// A terminal connection downloads exactly the row typed on the screen of design 3, with
// PRNTYPE 3, even for a row first stored under another design.
TEST(DesignScreenDownload, ARowAddedOnDesignThreeIsWhatGetDizaynSends) {
  zt::test::RunningServer server;
  {
    auto screen = std::make_unique<TdizaynFrm>(server.home(), 3, "www.zt.test");
    screen->show();
    QApplication::setActiveWindow(screen.get());
    screen->grid()->setFocus();
    QTest::keyClick(screen->grid(), Qt::Key_Insert);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    const int target = box->findData(16);  // "Miktar"
    while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
    pressEnterIn(box);
    ASSERT_TRUE(screen->currentRowId().has_value());  // written once a code was chosen
    QTest::keyClick(screen->grid(), Qt::Key_Right);
    QTest::keyClick(screen->grid(), Qt::Key_F2);
    QWidget* edit = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    QTest::keyClicks(edit, QStringLiteral("Miktar(1,10,8,2)"));
    pressEnterIn(edit);
    QTest::keyClick(screen->grid(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->closeButton());
    QTest::keyClick(screen->closeButton(), Qt::Key_Space);
    EXPECT_FALSE(screen->isVisible());
  }
  zt::test::TestClient client = server.connect();
  client.sendLine("GETDIZAYN");
  const auto sent = wire::readRecords<wire::TDizaynRec>(client.readReply());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].PRNTYPE, 3);
  EXPECT_EQ(sent[0].ISLEM, 16);
  EXPECT_EQ(sent[0].PRNDATA, "Miktar(1,10,8,2)");
}

TEST_F(DesignScreen, EditsAreWrittenAtOnceAndKeepTheDesignNumber) {
  DesignStore(home(), 0).addRow(4, "Firma(1,2,30,0)");
  auto screen = openScreen(0);
  ASSERT_EQ(screen->model()->rowCount(), 1);
  QTest::keyClick(screen->grid(), Qt::Key_F2);
  chooseCode(5);  // "Firma Ünvanı"
  QTest::keyClick(screen->grid(), Qt::Key_Right);
  typeValue(*screen, QStringLiteral("Ünvan(1,3,30,0)"));
  const auto stored = rows(0);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].fieldCode, 5);
  EXPECT_EQ(stored[0].data, "Ünvan(1,3,30,0)");
  EXPECT_EQ(screen->fieldCodeAt(0), 5);
  EXPECT_EQ(screen->grid()->shownText(0, 0), QStringLiteral("Firma Ünvanı"));
  // Enter ends an edit; it does not close the screen, nor does Enter on the grid.
  EXPECT_TRUE(screen->isVisible());
  QTest::keyClick(screen->grid(), Qt::Key_Return);
  EXPECT_TRUE(screen->isVisible());
}

TEST_F(DesignScreen, DeleteAsksFirstAndOnlyEvetDeletes) {
  DesignStore store(home(), 4);
  store.addRow(9, "Tarih(1,1,10,0)");
  const auto second = store.addRow(10, "Saat(12,1,5,0)");
  auto screen = openScreen(4);
  screen->grid()->setCurrentIndex(screen->model()->index(0, 0));

  answerNextConfirmation(QStringLiteral("Hayır"));
  QTest::keyClick(screen->grid(), Qt::Key_Delete);
  EXPECT_EQ(rows(4).size(), 2u);
  EXPECT_EQ(modalsDuring([&] { QTest::keyClick(screen->grid(), Qt::Key_Delete); }), 1);  // Escape
  EXPECT_EQ(rows(4).size(), 2u);

  answerNextConfirmation(QStringLiteral("Evet"));
  QTest::keyClick(screen->grid(), Qt::Key_Delete);
  ASSERT_EQ(rows(4).size(), 1u);
  EXPECT_EQ(rows(4)[0].id, second);
  EXPECT_EQ(screen->currentRowId(), second);

  // A new row not written yet goes without a question.
  QApplication::setActiveWindow(screen.get());  // back from the confirmation
  screen->grid()->setFocus();
  QTest::keyClick(screen->grid(), Qt::Key_Insert);
  QTest::keyClick(openCodeBox(), Qt::Key_Escape);
  EXPECT_EQ(modalsDuring([&] { QTest::keyClick(screen->grid(), Qt::Key_Delete); }), 0);
  EXPECT_EQ(screen->model()->rowCount(), 1);

  answerNextConfirmation(QStringLiteral("Evet"));
  QTest::keyClick(screen->grid(), Qt::Key_Delete);
  EXPECT_TRUE(rows(4).empty());
  EXPECT_FALSE(screen->emptyListLabel()->isHidden());
}

TEST_F(DesignScreen, ARefusedEditIsShownAndTheScreenStaysOpen) {
  // A row of the collection design with a document code, stored by hand.
  core::TsqliteDM raw;
  raw.ConnectToDB(core::TsqliteDM::storePath(home(), core::StoreFile::Designs));
  raw.execute("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (5, 27, 'Toplam')");
  auto screen = openScreen(5);
  ASSERT_EQ(screen->grid()->shownText(0, 0), QStringLiteral("27"));  // not in the list
  QString warning;
  onNextModal([&](QWidget& box) {
    warning = dynamic_cast<QMessageBox&>(box).text();
    dynamic_cast<QMessageBox&>(box).accept();
  });
  QTest::keyClick(screen->grid(), Qt::Key_Right);
  typeValue(*screen, QStringLiteral("Yeni"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !warning.isEmpty(); }));
  EXPECT_TRUE(warning.contains(QStringLiteral("27"))) << warning.toStdString();
  EXPECT_TRUE(screen->isVisible());
  // The store is unchanged and the grid shows it again.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return screen->model()->item(0, 1)->text() == QStringLiteral("Toplam"); }));
  auto q = raw.query("SELECT PRNDATA FROM TBLPRINTER");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("PRNDATA"), "Toplam");
}

// A new row the line-area rule refuses: told once, kept as typed and unwritten, not left
// behind by moving away, gone with Escape.
TEST_F(DesignScreen, ARefusedNewRowIsToldOnceAndKeptUntilEscape) {
  DesignStore invoice(home(), 0);
  invoice.addRow(0, "(40)");          // a 40-row page
  invoice.addRow(16, "(22,13,6,2)");  // lines from row 12, two rows each
  invoice.addRow(14, "(1,12,20,0)");
  invoice.addRow(2, "(26)");  // 26 lines: the last one ends on the page's last row
  auto screen = openScreen(0);
  QTest::keyClick(screen->grid(), Qt::Key_Insert);  // "Fatura Satır Sayısı" offered
  QTest::keyClick(openCodeBox(), Qt::Key_Escape);
  QTest::keyClick(screen->grid(), Qt::Key_Right);

  QStringList told = messagesDuring([&] { typeValue(*screen, QStringLiteral("(39)")); });
  ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("Hareket Satır Sayısı"))) << told[0].toStdString();
  ASSERT_EQ(screen->model()->rowCount(), 5);
  EXPECT_EQ(screen->grid()->shownText(4, 0), QStringLiteral("Fatura Satır Sayısı"));
  EXPECT_EQ(screen->grid()->shownText(4, 1), QStringLiteral("(39)"));
  EXPECT_EQ(rows(0).size(), 4u);

  screen->grid()->setFocus();
  told = messagesDuring([&] { QTest::keyClick(screen->grid(), Qt::Key_Up); });
  EXPECT_EQ(told.size(), 1);
  EXPECT_EQ(screen->grid()->currentIndex().row(), 4);

  screen->grid()->setFocus();
  QTest::keyClick(screen->grid(), Qt::Key_Escape);
  EXPECT_EQ(screen->model()->rowCount(), 4);
  EXPECT_EQ(rows(0).size(), 4u);
}

TEST_F(DesignScreen, AStoreThatCannotBeOpenedKeepsTheScreenFromOpening) {
  std::filesystem::create_directory(core::TsqliteDM::storePath(home(), core::StoreFile::Designs));
  EXPECT_THROW(TdizaynFrm(home(), 0, "www.zt.test"), std::runtime_error);
}

}  // namespace
}  // namespace zt::admin
