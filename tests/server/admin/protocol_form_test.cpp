// The protocol screen off-screen over the running demo server, driven by keyboard: what it
// stores, what it refuses, and what the terminals then download and price with.
#include "server/admin/protocol_form.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include "admin_demo.h"
#include "common/master_records.h"
#include "common/record_layout.h"
#include "common/store_blocks.h"
#include "common/wire_date.h"
#include "mobile/core/record_converters.h"
#include "mobile/core/record_inserts.h"
#include "mobile/core/update_terminal.h"
#include "mobile/operations/pricing.h"
#include "modal_helpers.h"
#include "support/offscreen_qt.h"
#include "support/test_client.h"

namespace zt::admin {
namespace {

using test::answerNextConfirmation;
using test::messagesDuring;
using test::modalsDuring;
using test::onNextModal;

constexpr int kFirmaKodu = 0;
constexpr int kStokKodu = 0;
constexpr int kEsittir = 4;

// Builds a complete customer condition that matches the given code exactly. The aggregate fills
// field, comparison and value in that order; the first test shows these codes on screen as "Firma
// Kodu" and "Eşittir".
CustomerConditionFields customerRow(const std::string& code) {
  return {kFirmaKodu, kEsittir, code};
}

// Builds a complete stock condition with a fixed price of 7. The Escape test below expects exactly
// this 7 to come back in the price cell after the price has been cleared.
StockConditionFields stockRow(const std::string& code) {
  StockConditionFields row;
  row.field = kStokKodu;
  row.comparison = kEsittir;
  row.value = code;
  row.priceKind = kStockFixedPrice;
  row.price = 7;
  return row;
}

// Builds a campaign in which 10 of `item` bring 1 of `target` at a fixed price of 0. The card
// numbers are used as given, so a test that checks item names passes real demo cards.
CampaignFields campaignRow(int item, int target) {
  CampaignFields row;
  row.stockCardNo = item;
  row.quantity = 10;
  row.targetCardNo = target;
  row.targetQuantity = 1;
  row.priceKind = kCampaignFixedPrice;
  row.price = 0;
  return row;
}

// Each test opens the screen over the shared demo server's home and adapter. It reads results back
// through a fresh ProtocolStore, so checks see what the screen committed rather than what its
// grids display.
class ProtocolScreen : public testing::Test {
 protected:
  // The demo server is shared by every test, so its protocol tables are emptied first. Without
  // this, rows left by an earlier test would shift the counts, ids and grid rows checked here.
  void SetUp() override { test::clearProtocols(); }

  // The screen is shown because focusWidget and key delivery only work on a visible window. The
  // caller owns it through the unique_ptr, so it closes when the test ends.
  std::unique_ptr<TprotokolForm> openScreen() {
    auto screen = std::make_unique<TprotokolForm>(server.home(), server.adapter(), "www.zt.test");
    screen->show();
    return screen;
  }
  // Each call opens the home's database anew, so a read after a key press sees only what the
  // screen has already stored.
  ProtocolStore store() { return ProtocolStore(server.home()); }
  // Counts a table's rows through COUNT(*) under the alias N; the query must be advanced once
  // before the value can be read.
  std::int64_t rows(const std::string& table) {
    ProtocolStore s = store();
    auto q = s.store().query("SELECT COUNT(*) AS N FROM " + table);
    q.next();
    return q.integer("N");
  }
  // Dumps every row of the four protocol tables in ID order, one line per row with its columns
  // joined by "|". Two equal dumps therefore mean nothing was written, changed or deleted in
  // between.
  std::string everything() {
    ProtocolStore s = store();
    std::string all;
    for (const char* table :
         {"TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
      auto q = s.store().query(std::string("SELECT * FROM ") + table + " ORDER BY ID");
      while (q.next()) {
        all += table;
        for (int c = 0; c < q.columnCount(); ++c) all += "|" + q.text(q.columnName(c));
        all += "\n";
      }
    }
    return all;
  }
  // A stored protocol with one row of each kind.
  std::int64_t agreementWithRows(const std::string& code) {
    ProtocolStore s = store();
    // The header always spans 2026 with VAT not included. Each detail value carries the protocol
    // code, for example "S-P2", so a test can tell which protocol's details a grid is showing.
    const auto id = s.addAgreement({code, "2026-01-01", "2026-12-31", false});
    s.addCustomerCondition(id, customerRow("C-" + code));
    s.addStockCondition(id, stockRow("S-" + code));
    s.addCampaign(id, campaignRow(1, 2));
    return id;
  }

  // Keys go where the screen's focus is: the open cell editor, else the grid.
  static void key(QWidget& screen, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A failed ASSERT returns only from this helper, not from the test. The test carries on, and
    // its later checks report what followed.
    QWidget* target = screen.focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, modifiers);
  }
  // Turkish letters as key events that carry their text (QTest spells only ASCII).
  static void type(QWidget& screen, const QString& text) {
    QWidget* target = screen.focusWidget();
    ASSERT_NE(target, nullptr);
    for (const QChar c : text) {
      // Each character is sent as its own click with Key_unknown and the character as the event
      // text. An editor that inserts event text therefore receives letters like "İ" and "ş" that
      // keyClick cannot spell.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  static void keys(QWidget& screen, Qt::Key k, int times) {
    // Presses the same key `times` times; with 0 nothing is sent.
    for (int i = 0; i < times; ++i) key(screen, k);
  }
  static void focus(QWidget* widget) {
    // setFocus only takes effect on a shown window. The assert confirms the window really reports
    // this widget as focused before any keys are routed through focusWidget.
    widget->setFocus();
    ASSERT_EQ(widget->window()->focusWidget(), widget);
  }
  // Every record a paged download command serves, as the terminal asks for them.
  template <class R>
  std::vector<R> served(std::int32_t R::*key, const std::string& command) {
    zt::test::TestClient client(server.port());
    std::vector<R> all;
    // The first request asks for everything after -1. Each later request sends the largest key
    // seen so far, and a reply with no records ends the loop. For example, if the first reply
    // holds keys 3 and 7, the next request sends "7"; an empty answer then returns both records.
    std::int64_t last = -1;
    for (;;) {
      client.sendLine(command);
      client.sendLine(std::to_string(last));
      const auto records = wire::readRecords<R>(client.readReply());
      if (records.empty()) return all;
      for (const R& r : records) {
        all.push_back(r);
        // The maximum is kept rather than the last record's key, so the order of records within a
        // reply does not matter.
        last = std::max<std::int64_t>(last, r.*key);
      }
    }
  }
  // Ctrl+Tab from the page shown until page `page` is shown; its grid has the focus then.
  static void toPage(TprotokolForm& screen, int page) {
    // Focusing the current page first lets Ctrl+Tab reach the page tabs. With three pages, at most
    // three presses can be needed, and if the page is still not reached the asserts fail instead
    // of looping forever.
    focus(screen.pages()->currentWidget());
    for (int i = 0; i < 3 && screen.pages()->currentIndex() != page; ++i) {
      key(screen, Qt::Key_Tab, Qt::ControlModifier);
    }
    ASSERT_EQ(screen.pages()->currentIndex(), page);
    ASSERT_EQ(screen.focusWidget(), screen.pages()->currentWidget());
  }
  // The warning the next key press raises; empty when none.
  static QString warningFrom(const std::function<void()>& action) {
    QString text;
    // The handler is registered before the action so it catches the box the action opens. It
    // copies the box's text and accepts it. The dynamic_cast on a reference throws std::bad_cast
    // if the modal is not a QMessageBox.
    onNextModal([&](QWidget& box) {
      auto& message = dynamic_cast<QMessageBox&>(box);
      text = message.text();
      message.accept();
    });
    action();
    QTest::qWait(30);  // a poll that saw no box must not answer a later one
    return text;
  }

  // A reference to the single demo server that every test reuses; the fixture never owns or
  // restarts it.
  zt::test::DemoServer& server = test::demoServer();
};

TEST_F(ProtocolScreen, StoredRowsAreShownWithTheirCaptions) {
  // P1 already has one campaign with card numbers 1 and 2. A second campaign is added with real
  // demo cards so that the grid has item names to show.
  agreementWithRows("P1");
  const auto cards = readStockCards(server.adapter());
  ASSERT_GE(cards.size(), 2u);
  {
    ProtocolStore s = store();
    // P1 is the only agreement, so front() is its id.
    const auto id = s.agreements().front().id;
    auto row = campaignRow(cards[0].cardNo, cards[1].cardNo);
    s.addCampaign(id, row);
  }
  auto screen = openScreen();
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Protokoller"));
  EXPECT_EQ(screen->pages()->currentIndex(), 0);
  EXPECT_EQ(screen->pages()->tabText(0), QStringLiteral("Cari Kartlar"));
  EXPECT_EQ(screen->pages()->tabText(1), QStringLiteral("Stoklar"));
  EXPECT_EQ(screen->pages()->tabText(2), QStringLiteral("Kampanyalar"));

  AppendingGrid* agreements = screen->agreementGrid();
  ASSERT_EQ(agreements->rowCount(), 1);
  // The dates stored as "2026-01-01" and "2026-12-31" are shown as dd.MM.yyyy.
  EXPECT_EQ(agreements->shownText(0, TprotokolForm::kBaslama), QStringLiteral("01.01.2026"));
  EXPECT_EQ(agreements->shownText(0, TprotokolForm::kBitis), QStringLiteral("31.12.2026"));
  EXPECT_FALSE(agreements->value(0, TprotokolForm::kKdvDahil).toBool());

  AppendingGrid* customers = screen->customerGrid();
  ASSERT_EQ(customers->rowCount(), 1);
  EXPECT_EQ(customers->shownText(0, TprotokolForm::kCariAlan), QStringLiteral("Firma Kodu"));
  EXPECT_EQ(customers->shownText(0, TprotokolForm::kCariIslem), QStringLiteral("Eşittir"));
  EXPECT_EQ(customers->shownText(0, TprotokolForm::kCariDeger), QStringLiteral("C-P1"));
  // Stock rows: 1 is "Sabit Fiyat"; campaigns: 0 is.
  EXPECT_EQ(screen->stockGrid()->shownText(0, TprotokolForm::kStokFiyatAdi),
            QStringLiteral("Sabit Fiyat"));
  AppendingGrid* campaigns = screen->campaignGrid();
  // Row 1 is the campaign added with real cards; the numbers 1 and 2 in row 0 need not name demo
  // cards, so only row 1's names are checked.
  ASSERT_EQ(campaigns->rowCount(), 2);
  EXPECT_EQ(campaigns->shownText(1, TprotokolForm::kKmpFiyatAdi), QStringLiteral("Sabit Fiyat"));
  EXPECT_EQ(campaigns->shownText(1, TprotokolForm::kKmpStok),
            QString::fromStdString(cards[0].name));
  EXPECT_EQ(campaigns->shownText(1, TprotokolForm::kKmpHedefStok),
            QString::fromStdString(cards[1].name));

  // "KDV Dahil" is ticked with Space and stored 1, then 0, at once.
  focus(agreements);
  // Space on the "KDV Dahil" cell toggles it and stores the change at once. Each store() read
  // opens a new connection, so it sees the committed value after every press.
  agreements->setCurrentIndex(agreements->rows()->index(0, TprotokolForm::kKdvDahil));
  key(*screen, Qt::Key_Space);
  EXPECT_TRUE(store().agreements().front().fields.vatIncluded);
  key(*screen, Qt::Key_Space);
  EXPECT_FALSE(store().agreements().front().fields.vatIncluded);
  // Toggling updates the one header row in place; no row is added.
  EXPECT_EQ(rows("TBLPROTOKOLBASLIK"), 1);
}

TEST_F(ProtocolScreen, AnIncompleteRowStaysUnstoredItsReasonIsShownAndEscapeDropsIt) {
  agreementWithRows("P1");
  const std::string before = everything();
  auto screen = openScreen();
  AppendingGrid* grid = screen->agreementGrid();
  focus(grid);
  // Insert adds a blank row after P1 as row 2 and opens the editor of its first cell. Return then
  // stores each cell and moves on, so the code and the start date are filled while the end date is
  // left empty.
  key(*screen, Qt::Key_Insert);
  ASSERT_EQ(grid->rowCount(), 2);
  type(*screen, QStringLiteral("YENİ"));
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("01.03.2026"));
  key(*screen, Qt::Key_Return);
  key(*screen, Qt::Key_Escape);  // closes the end date's editor
  // Because the row lacks an end date, nothing reaches the database. The grid keeps the reason as
  // pendingProblem instead.
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(grid->pendingProblem(), QStringLiteral("Bitiş Tarihi girilmeli."));

  // Trying to leave the incomplete row shows its reason, and the current row stays on the new row
  // 1.
  EXPECT_EQ(warningFrom([&] { key(*screen, Qt::Key_Up); }),
            QStringLiteral("Bitiş Tarihi girilmeli."));
  EXPECT_EQ(grid->currentIndex().row(), 1);
  // Details need a stored protocol.
  focus(screen->customerGrid());
  // Detail grids refuse Insert while the current protocol is not stored yet. startsWith is used so
  // the message may carry more text after this sentence.
  EXPECT_TRUE(warningFrom([&] {
                key(*screen, Qt::Key_Insert);
              }).startsWith(QStringLiteral("Önce protokol kaydedilmeli.")));
  EXPECT_EQ(screen->customerGrid()->rowCount(), 0);

  // Closing asks; "Hayır" keeps the screen and the row.
  answerNextConfirmation(QStringLiteral("Hayır"));
  // reject is the close path. Answering "Hayır" to the confirmation keeps the screen open with the
  // unstored row still there.
  screen->reject();
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(grid->rowCount(), 2);

  focus(grid);
  // Escape with no editor open drops the unstored row. After that nothing is pending, so closing
  // opens no dialog at all.
  key(*screen, Qt::Key_Escape);
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(modalsDuring([&] { screen->reject(); }), 0);
  EXPECT_FALSE(screen->isVisible());
  EXPECT_FALSE(grid->pendingProblem());
  EXPECT_EQ(everything(), before);
  // With the new row gone, the current row is P1 again, and P1's one stored customer condition
  // shows in its grid.
  EXPECT_EQ(screen->customerGrid()->rowCount(), 1);  // back on P1
}

TEST_F(ProtocolScreen, AProtocolWithAnIncompleteConditionCannotBeLeft) {
  agreementWithRows("P1");
  agreementWithRows("P2");
  const std::string before = everything();
  auto screen = openScreen();
  toPage(*screen, 1);
  // Insert opens a blank stock row under P1. One Down picks "Stok Kodu", five Downs pick
  // "Eşittir", and "S9" is typed as the value, but no price kind is chosen.
  key(*screen, Qt::Key_Insert);
  key(*screen, Qt::Key_Down);  // "Stok Kodu"
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 5);  // "Eşittir"
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("S9"));
  key(*screen, Qt::Key_Return);
  key(*screen, Qt::Key_Escape);
  ASSERT_TRUE(screen->stockGrid()->pendingProblem());
  EXPECT_EQ(*screen->stockGrid()->pendingProblem(), QStringLiteral("Fiyat Adı seçilmeli."));

  focus(screen->agreementGrid());
  // Leaving the protocol row while a detail row is incomplete is refused. The warning is prefixed
  // with the page's caption, the protocol row stays at 0, and the database is untouched.
  EXPECT_EQ(warningFrom([&] { key(*screen, Qt::Key_Down); }),
            QStringLiteral("Stoklar: Fiyat Adı seçilmeli."));
  EXPECT_EQ(screen->agreementGrid()->currentIndex().row(), 0);
  EXPECT_EQ(everything(), before);

  // A stored row made incomplete keeps its stored values until Escape shows them again.
  focus(screen->stockGrid());
  // Escape drops the unstored stock row; P1's stored stock row remains.
  key(*screen, Qt::Key_Escape);
  EXPECT_EQ(screen->stockGrid()->rowCount(), 1);
  screen->stockGrid()->setCurrentIndex(
      screen->stockGrid()->rows()->index(0, TprotokolForm::kStokFiyat));
  // F2 opens the price editor and Backspace empties it. Return commits the empty price, which
  // leaves the row incomplete.
  key(*screen, Qt::Key_F2);
  key(*screen, Qt::Key_Backspace);
  key(*screen, Qt::Key_Return);
  EXPECT_EQ(screen->stockGrid()->pendingProblem(), QStringLiteral("Fiyat girilmeli."));
  // The database still holds the stored price while the grid shows the cell empty.
  EXPECT_EQ(everything(), before);
  key(*screen, Qt::Key_Escape);  // the next cell's editor
  // The second Escape discards the edits and shows the stored values again, which clears the
  // pending problem.
  key(*screen, Qt::Key_Escape);
  EXPECT_FALSE(screen->stockGrid()->pendingProblem());
  EXPECT_EQ(screen->stockGrid()->value(0, TprotokolForm::kStokFiyat).toString(),
            QStringLiteral("7"));

  focus(screen->agreementGrid());
  // With nothing pending, moving down works, and the detail grids reload with P2's rows.
  key(*screen, Qt::Key_Down);
  EXPECT_EQ(screen->agreementGrid()->currentIndex().row(), 1);
  EXPECT_EQ(screen->stockGrid()->value(0, TprotokolForm::kStokDeger).toString(),
            QStringLiteral("S-P2"));
}

TEST_F(ProtocolScreen, ACampaignTypedByKeyboardIsStoredWithItsItemsAndItsOwnId) {
  const auto id = agreementWithRows("P1");
  const auto cards = readStockCards(server.adapter());
  ASSERT_GE(cards.size(), 2u);
  auto screen = openScreen();
  toPage(*screen, 2);
  AppendingGrid* grid = screen->campaignGrid();
  // Starting on row 0 makes Insert add the new campaign as row 1. The keys below pick the first
  // item with a quantity of 12, then the second item with a target quantity of 1.
  grid->setCurrentIndex(grid->rows()->index(0, 0));
  key(*screen, Qt::Key_Insert);
  ASSERT_EQ(grid->currentIndex().row(), 1);
  key(*screen, Qt::Key_Down);  // the first item
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("12"));
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 2);  // the second item
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("1"));
  key(*screen, Qt::Key_Return);
  key(*screen, Qt::Key_Down);  // "Sabit Fiyat", kind 0 for a campaign
  key(*screen, Qt::Key_Return);
  // The price kind is chosen but no price has been typed yet, so the row still lacks its price.
  EXPECT_EQ(grid->pendingProblem(), QStringLiteral("Fiyat girilmeli."));
  // A price of 0 is enough to complete the row, and it is stored as soon as Return commits it.
  type(*screen, QStringLiteral("0"));
  key(*screen, Qt::Key_Return);
  EXPECT_FALSE(grid->pendingProblem());
  EXPECT_EQ(grid->shownText(1, TprotokolForm::kKmpStok), QString::fromStdString(cards[0].name));
  EXPECT_EQ(grid->shownText(1, TprotokolForm::kKmpFiyatAdi), QStringLiteral("Sabit Fiyat"));

  // Campaigns come back in ID order. The new row has an ID different from P1's existing campaign,
  // and the grid remembers that ID as rowId(1).
  const auto stored = store().campaigns(id);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_NE(stored[1].id, stored[0].id);
  EXPECT_EQ(stored[1].id, grid->rowId(1));
  EXPECT_EQ(stored[1].fields.stockCardNo, cards[0].cardNo);
  EXPECT_EQ(stored[1].fields.quantity, 12);
  EXPECT_EQ(stored[1].fields.targetCardNo, cards[1].cardNo);
  EXPECT_EQ(stored[1].fields.targetQuantity, 1);
  EXPECT_EQ(stored[1].fields.priceKind, kCampaignFixedPrice);
  EXPECT_EQ(stored[0].fields.quantity, 10);  // the other row is untouched
}

TEST_F(ProtocolScreen, ProtokolSilDeletesOnlyAfterEvetAndOnlyThatProtocol) {
  agreementWithRows("P1");
  const auto second = agreementWithRows("P2");
  auto screen = openScreen();
  // Selects row 1, which is P2; its details are what the delete must remove.
  screen->agreementGrid()->setCurrentIndex(screen->agreementGrid()->rows()->index(1, 0));
  ASSERT_EQ(screen->currentAgreementId(), second);
  const std::string before = everything();

  // Two refusals follow. The button press is answered "Hayır", then deleteAgreement is called
  // directly and its question is dismissed with Escape. Neither refusal changes any table.
  answerNextConfirmation(QStringLiteral("Hayır"));
  screen->deleteButton()->click();
  onNextModal([](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  screen->deleteAgreement();
  EXPECT_EQ(everything(), before);

  // After "Evet", P2's header and all of its details are gone, while P1 keeps its one row in each
  // table.
  answerNextConfirmation(QStringLiteral("Evet"));
  screen->deleteButton()->click();
  EXPECT_EQ(rows("TBLPROTOKOLBASLIK"), 1);
  for (const char* table : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
    EXPECT_EQ(rows(table), 1) << table;
  }
  EXPECT_EQ(store().stockConditions(second).size(), 0u);
  // The grid falls back to P1, and the detail grids show P1's rows.
  ASSERT_EQ(screen->agreementGrid()->rowCount(), 1);
  EXPECT_EQ(screen->stockGrid()->value(0, TprotokolForm::kStokDeger).toString(),
            QStringLiteral("S-P1"));
}

TEST_F(ProtocolScreen, DeleteInADetailGridAsksAndRemovesOneRow) {
  const auto id = agreementWithRows("P1");
  {
    ProtocolStore s = store();
    // A second campaign on cards 3 and 4 gives the grid two rows, so the test can check that a
    // delete removes only one of them.
    s.addCampaign(id, campaignRow(3, 4));
  }
  auto screen = openScreen();
  AppendingGrid* campaigns = screen->campaignGrid();
  ASSERT_EQ(campaigns->rowCount(), 2);
  const auto kept = campaigns->rowId(0);
  toPage(*screen, 2);
  campaigns->setCurrentIndex(campaigns->rows()->index(1, 0));
  answerNextConfirmation(QStringLiteral("Hayır"));
  // Delete in a detail grid asks first. With "Hayır", both campaign rows stay in the table.
  key(*screen, Qt::Key_Delete);
  EXPECT_EQ(rows("TBLPROTOKOLKAMPANYA"), 2);
  answerNextConfirmation(QStringLiteral("Evet"));
  // With "Evet", only the current row 1 is removed; row 0 keeps its id.
  key(*screen, Qt::Key_Delete);
  const auto left = store().campaigns(id);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, kept);
  EXPECT_EQ(campaigns->rowCount(), 1);
  // The protocol grid deletes nothing by itself.
  focus(screen->agreementGrid());
  // On the protocol grid, Delete opens no dialog and removes nothing. A protocol is deleted only
  // through the screen's delete action.
  EXPECT_EQ(modalsDuring([&] { key(*screen, Qt::Key_Delete); }), 0);
  EXPECT_EQ(rows("TBLPROTOKOLBASLIK"), 1);
}

TEST_F(ProtocolScreen, FailuresShowTheirMessageAndTheScreenOpensOnlyWithStoreAndErp) {
  zt::test::TempDir broken;
  // A directory named "ZENTARO.DB" where the database file belongs makes the store impossible to
  // open, so the constructor throws instead of showing a screen.
  std::filesystem::create_directory(broken.path() / "ZENTARO.DB");
  EXPECT_THROW(TprotokolForm(broken.path(), server.adapter(), "www.zt.test"), std::runtime_error);
  // An adapter holding nullptr is refused in the same way.
  protocol::SharedAdapter noErp(nullptr);
  EXPECT_THROW(TprotokolForm(server.home(), noErp, "www.zt.test"), std::runtime_error);

  agreementWithRows("P1");
  auto screen = openScreen();
  {
    ProtocolStore s = store();
    // The trigger aborts every insert into the customer conditions with the message "disk full",
    // so the screen meets a store failure after it has opened.
    s.store().execute(
        "CREATE TRIGGER NO_ROOM BEFORE INSERT ON TBLPROTOKOLCARI "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  focus(screen->customerGrid());
  // These keys fill a complete customer row ("Firma Kodu", "Eşittir", "C9"); only the final
  // Return, inside messagesDuring, tries to store it.
  key(*screen, Qt::Key_Insert);
  key(*screen, Qt::Key_Down);
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 5);
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("C9"));
  // The store's error, then the refusal to start a row after one that is not stored.
  const QStringList shown = messagesDuring([&] { key(*screen, Qt::Key_Return); });
  // Both messages carry the store's own error text.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("disk full")));
  EXPECT_TRUE(shown[1].contains(QStringLiteral("disk full")));
  EXPECT_TRUE(screen->isVisible());
  // Only P1's stored customer row is in the table. The new row stays pending, and the screen stays
  // open.
  EXPECT_EQ(rows("TBLPROTOKOLCARI"), 1);
  ASSERT_TRUE(screen->customerGrid()->pendingProblem());
  {
    ProtocolStore s = store();
    // Dropping the trigger lets the table take inserts again on the shared server database.
    s.store().execute("DROP TRIGGER NO_ROOM");
  }
}

// Everything by keyboard: a protocol valid from today, one customer condition that matches one
// demo customer and one stock condition with a fixed price and a discount; then what
// GETPROTOKOL sends and how a terminal that downloaded it prices that customer's line.
TEST_F(ProtocolScreen, MadeByKeyboardTheProtocolIsWhatGetProtokolSendsAndTheTerminalApplies) {
  // A terminal holding the customers and items the server serves, stored as its data update
  // stores them.
  mobile::update_test::UpdateTerminal handheld(server.port());
  // Both lists are downloaded through the same paged commands the terminal uses, so they contain
  // every customer and item the server serves.
  const auto customers = served(&wire::TCariRec::KARTNO, "GETCARI");
  const auto items = served(&wire::TStokRec::KARTNO, "GETSTOK");
  {
    // The inserts run under the terminal database's lock. Each record is encoded to wire bytes and
    // handed to the same insert the data update uses.
    const auto guard = handheld.db().lock();
    mobile::RecordInsert customer = mobile::cariInsert(handheld.db());
    mobile::RecordInsert item = mobile::stokInsert(handheld.db());
    for (const auto& c : customers) {
      Bytes bytes;
      wire::appendRecord(bytes, c);
      customer.insert(bytes);
    }
    for (const auto& i : items) {
      Bytes bytes;
      wire::appendRecord(bytes, i);
      item.insert(bytes);
    }
  }
  std::vector<wire::TCariRec> coded;
  for (const auto& c : customers) {
    // Only customers with a positive card number and a company code can be matched by a "Firma
    // Kodu" condition. Two are needed so that one matches and the other does not.
    if (c.KARTNO > 0 && !c.FIRMAKODU.empty()) coded.push_back(c);
  }
  ASSERT_GE(coded.size(), 2u);
  const wire::TCariRec& chosen = coded[0];
  const wire::TCariRec& other = coded[1];
  ASSERT_NE(chosen.FIRMAKODU, other.FIRMAKODU);
  ASSERT_FALSE(items.empty());
  const wire::TStokRec& item = items.front();

  // The dates are taken from today, so the protocol is in force when the terminal prices with
  // localToday. It runs from today to today plus 30 days.
  const QDate today = QDate::currentDate();
  auto screen = openScreen();
  focus(screen->agreementGrid());
  key(*screen, Qt::Key_Return);  // an empty grid starts its first row
  type(*screen, QStringLiteral("BAYİ-2026"));
  key(*screen, Qt::Key_Return);
  type(*screen, today.toString(QStringLiteral("dd.MM.yyyy")));
  key(*screen, Qt::Key_Return);
  type(*screen, today.addDays(30).toString(QStringLiteral("dd.MM.yyyy")));
  key(*screen, Qt::Key_Return);  // on "KDV Dahil", left unticked
  // The Return on the last cell stored the protocol row, so a current agreement id now exists.
  ASSERT_TRUE(screen->currentAgreementId());

  key(*screen, Qt::Key_Tab);  // to the page tabs
  key(*screen, Qt::Key_Tab);  // into "Cari Kartlar"
  ASSERT_EQ(screen->focusWidget(), screen->customerGrid());
  key(*screen, Qt::Key_Insert);
  key(*screen, Qt::Key_Down);  // "Firma Kodu"
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 5);  // "Eşittir"
  key(*screen, Qt::Key_Return);
  type(*screen, QString::fromStdString(chosen.FIRMAKODU));
  key(*screen, Qt::Key_Return);  // stored; a new row opens
  key(*screen, Qt::Key_Escape);
  key(*screen, Qt::Key_Escape);  // the blank row goes

  // The stock row is "Stok Kodu", "Eşittir" and the item's code, then two Downs pick "Sabit
  // Fiyat". The price is typed as "12,5" with a comma and is expected to arrive as 12.5. The first
  // discount is 10.
  toPage(*screen, 1);
  key(*screen, Qt::Key_Insert);
  key(*screen, Qt::Key_Down);  // "Stok Kodu"
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 5);  // "Eşittir"
  key(*screen, Qt::Key_Return);
  type(*screen, QString::fromStdString(item.STOKKODU));
  key(*screen, Qt::Key_Return);
  keys(*screen, Qt::Key_Down, 2);  // "Sabit Fiyat"
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("12,5"));
  key(*screen, Qt::Key_Return);
  type(*screen, QStringLiteral("10"));
  key(*screen, Qt::Key_Return);
  // The row was already stored on the last Return; Escape only closes the editor that had opened
  // next.
  key(*screen, Qt::Key_Escape);
  EXPECT_FALSE(screen->stockGrid()->pendingProblem());
  EXPECT_EQ(screen->stockGrid()->rowCount(), 1);
  EXPECT_EQ(screen->customerGrid()->rowCount(), 1);

  const auto agreements = store().agreements();
  ASSERT_EQ(agreements.size(), 1u);
  const std::int64_t id = agreements[0].id;
  EXPECT_EQ(agreements[0].fields.code, "BAYİ-2026");

  zt::test::TestClient terminal(server.port());
  terminal.sendLine("GETPROTOKOL");
  // Asking for protocols after id 0 returns the single stored one, with its customer and stock
  // conditions.
  terminal.sendLine("0");
  const auto sent = wire::readProtocol(terminal.readReply());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->header.ID, id);
  // The wire dates are compared as calendar days against today and today plus 30.
  EXPECT_EQ(wire::fromWireDate(sent->header.BASLAMA),
            (wire::CivilDateTime{today.year(), today.month(), today.day()}));
  const QDate end = today.addDays(30);
  EXPECT_EQ(wire::fromWireDate(sent->header.BITIS),
            (wire::CivilDateTime{end.year(), end.month(), end.day()}));
  EXPECT_EQ(sent->header.KDVDAHIL, 0);
  ASSERT_EQ(sent->customers.size(), 1u);
  EXPECT_EQ(sent->customers[0].FIELDNAME, kFirmaKodu);
  EXPECT_EQ(sent->customers[0].OPERAND, kEsittir);
  EXPECT_EQ(sent->customers[0].FLDVALUE, chosen.FIRMAKODU);
  ASSERT_EQ(sent->stocks.size(), 1u);
  EXPECT_EQ(sent->stocks[0].FIELDNAME, kStokKodu);
  EXPECT_EQ(sent->stocks[0].OPERAND, kEsittir);
  EXPECT_EQ(sent->stocks[0].FLDVALUE, item.STOKKODU);
  EXPECT_EQ(sent->stocks[0].FIYATTIP, kStockFixedPrice);
  EXPECT_DOUBLE_EQ(sent->stocks[0].FIYAT, 12.5);
  EXPECT_DOUBLE_EQ(sent->stocks[0].ISKONTO1, 10);
  EXPECT_DOUBLE_EQ(sent->stocks[0].ISKONTO2, 0);
  terminal.sendLine("GETPROTOKOL");
  // Asking again after the protocol's own id gives an empty reply, which tells the terminal the
  // download is finished.
  terminal.sendLine(std::to_string(id));
  EXPECT_TRUE(terminal.readReply().empty());

  // Stored the way the terminal's update stores a protocol.
  handheld.exec(mobile::insertProtokol(sent->header));
  for (const auto& condition : sent->customers)
    handheld.exec(mobile::insertProtokolCari(condition));
  for (const auto& condition : sent->stocks) handheld.exec(mobile::insertProtokolStok(condition));
  // Prices one unit at 99 with VAT 18 for the given customer. applyAgreement receives the card
  // number, 0, today and the line to overwrite.
  auto lineFor = [&](const wire::TCariRec& customer) {
    mobile::ops::TFaturaSatir line;
    line.StokKartNo = item.KARTNO;
    line.Kdv = 18;
    line.Miktar = 1;
    line.Fiyat = 99;
    mobile::ops::applyAgreement(handheld.db(), customer.KARTNO, 0, mobile::ops::localToday(), line);
    return line;
  };
  const auto priced = lineFor(chosen);
  // The matching customer gets the protocol's fixed price of 12.5 and 10 as its first discount.
  EXPECT_DOUBLE_EQ(priced.Fiyat, 12.5);
  EXPECT_DOUBLE_EQ(priced.Iskonto1, 10);
  const auto untouched = lineFor(other);
  // The other customer's line keeps its 99 and has no discount.
  EXPECT_DOUBLE_EQ(untouched.Fiyat, 99);
  EXPECT_DOUBLE_EQ(untouched.Iskonto1, 0);
}

}  // namespace
}  // namespace zt::admin
