// The regions screens off-screen over the running demo server: the store they leave behind and
// what the terminals then download.
#include "server/admin/regions_form.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <map>
#include <set>

#include "admin_demo.h"
#include "common/store_blocks.h"
#include "modal_helpers.h"
#include "server/admin/customer_list_form.h"
#include "server/admin/region_detail_form.h"
#include "support/offscreen_qt.h"
#include "support/test_client.h"

namespace zt::admin {
namespace {

using test::answerNextConfirmation;
using test::buttonNamed;
using test::modalsDuring;
using test::onNextModal;

// Column of the picker's model holding the card number as text; the tests read it with toInt().
constexpr int kCardNoColumn = 8;

class RegionsScreen : public testing::Test {
 protected:
  // The demo server is shared by every test here, so its regions are cleared first; the zero row
  // counts below depend on it.
  void SetUp() override { test::clearRegions(); }

  // The screen is shown so enabled states and keyboard focus behave as they would for a user.
  std::unique_ptr<TbolgelerFrm> openScreen() {
    auto screen = std::make_unique<TbolgelerFrm>(server.home(), server.adapter(), "www.zt.test");
    screen->show();
    return screen;
  }
  // A new store on the server's home on each call, so reads go through the same database file the
  // screen writes.
  RegionStore store() { return RegionStore(server.home()); }
  std::vector<int> cardsOn(std::int64_t region, int day) {
    std::vector<int> cards;
    for (const auto& c : store().customers(region, day)) cards.push_back(c.cardNo);
    return cards;
  }
  // The table name is pasted into the SQL; only the two region table names are passed.
  std::int64_t rows(const std::string& table) {
    RegionStore s = store();
    auto q = s.store().query("SELECT COUNT(*) AS N FROM " + table);
    q.next();
    return q.integer("N");
  }
  // A region of staff member `staff` with customers by weekday, made in the store.
  std::int64_t regionWith(int staff, const std::map<int, std::vector<int>>& byDay) {
    RegionStore s = store();
    const auto id = s.addRegion({staff, "Plasiyer", "Bölge " + std::to_string(staff)});
    // std::map visits days in ascending code order, so Sunday (0) is added before Monday and
    // Tuesday; that fixes the order checked in the customer-list test.
    for (const auto& [day, cards] : byDay) {
      std::vector<CustomerCard> list;
      // Each customer gets code "K<card>" and name "F"; the customer-list test strips the K again
      // to get the card.
      for (const int card : cards) list.push_back({card, "K" + std::to_string(card), "F"});
      s.addCustomers(id, day, list);
    }
    return id;
  }
  // The card numbers the picker lists when "Kart Ekle" is pressed now; the picker is cancelled.
  std::vector<int> pickerCards(TbolgelerFrm& screen) {
    std::vector<int> listed;
    // The handler runs once the picker opens modally; addCustomers() returns only after it
    // rejects, so nothing is added.
    onNextModal([&](QWidget& window) {
      auto& picker = dynamic_cast<TcariListForm&>(window);
      for (int row = 0; row < picker.model()->rowCount(); ++row) {
        listed.push_back(picker.model()->item(row, kCardNoColumn)->text().toInt());
      }
      picker.reject();
    });
    screen.addCustomers();
    return listed;
  }
  void tickCustomerRow(TbolgelerFrm& screen, int row) {
    // Column 0 of the customer grid carries the tick box.
    screen.customerModel()->item(row, 0)->setCheckState(Qt::Checked);
  }

  zt::test::DemoServer& server = test::demoServer();
};

bool listed(const std::vector<int>& cards, int card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// With no region nothing has a target: none of the three buttons opens any window, and no region
// row appears.
TEST_F(RegionsScreen, WithoutARegionTheDaySelectorIsOffAndTheButtonsDoNothing) {
  auto screen = openScreen();
  EXPECT_FALSE(screen->daySelector()->isEnabled());
  EXPECT_EQ(modalsDuring([&] { screen->addCustomersButton()->click(); }), 0);
  EXPECT_EQ(modalsDuring([&] { screen->deleteRegionButton()->click(); }), 0);
  EXPECT_EQ(modalsDuring([&] { screen->deleteCustomersButton()->click(); }), 0);
  EXPECT_EQ(rows("TBLBOLGELER"), 0);
}

TEST_F(RegionsScreen, TheFirstRegionSwitchesTheDaySelectorOnAtMonday) {
  auto screen = openScreen();
  QString staffName;
  int staffCard = 0;
  // Index 1 picks a staff entry of the demo; its text and card number are read back so the test
  // names no demo staff.
  onNextModal([&](QWidget& window) {
    auto& detail = dynamic_cast<TbolgeDetayForm&>(window);
    detail.descriptionEdit()->setText(QStringLiteral("Merkez"));
    detail.staffBox()->setCurrentIndex(1);
    staffName = detail.staffBox()->currentText();
    staffCard = detail.staffBox()->currentData().toInt();
    detail.okButton()->click();
  });
  // click() returns after the modal handler has run and the dialog has closed.
  screen->addRegionButton()->click();
  EXPECT_TRUE(screen->daySelector()->isEnabled());
  EXPECT_EQ(screen->daySelector()->currentText(), QStringLiteral("Pazartesi"));
  EXPECT_EQ(screen->currentDay(), 1);
  ASSERT_EQ(screen->regionModel()->rowCount(), 1);
  // The grid shows the description in column 0 and the staff name in column 1.
  EXPECT_EQ(screen->regionModel()->item(0, 1)->text(), staffName);
  auto regions = store().regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].staffCardNo, staffCard);
  EXPECT_EQ(regions[0].description, "Merkez");

  // The description is edited in the grid and posted at once.
  screen->regionModel()->item(0, 0)->setText(QStringLiteral("Sahil"));
  // Only the model item was changed, with no save call, yet the store already holds the new text.
  EXPECT_EQ(store().regions()[0].description, "Sahil");
}

TEST_F(RegionsScreen, TheDetailDialogRefusesARegionWithoutStaffOrForAStaffMemberWithOne) {
  auto screen = openScreen();
  regionWith(1, {});  // staff member 1 (the first of the demo) has a region already
  std::vector<QString> warnings;
  bool stillOpen = false;
  onNextModal([&](QWidget& window) {
    auto& detail = dynamic_cast<TbolgeDetayForm&>(window);
    auto recordWarning = [&](QWidget& box) {
      warnings.push_back(dynamic_cast<QMessageBox&>(box).text());
      dynamic_cast<QMessageBox&>(box).accept();
    };
    // The warning is a modal of the detail dialog itself, so before each OK click a handler is
    // queued with the dialog as parent.
    onNextModal(recordWarning, &detail);
    detail.okButton()->click();  // no staff member chosen
    // findData looks the staff entry up by card number, not by text.
    const int taken = detail.staffBox()->findData(1);
    ASSERT_GE(taken, 0);
    detail.staffBox()->setCurrentIndex(taken);
    onNextModal(recordWarning, &detail);
    detail.okButton()->click();
    // Read before reject(): after two refusals the dialog is still open.
    stillOpen = detail.isVisible();
    detail.reject();
  });
  screen->addRegionButton()->click();
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("plasiyer")));
  EXPECT_TRUE(warnings[1].contains(QStringLiteral("zaten bir bölgesi var")));
  // Only the pre-made region exists; neither refused OK wrote a row.
  EXPECT_EQ(rows("TBLBOLGELER"), 1);
}

// Until a day is chosen the list holds the region's customers of every weekday.
TEST_F(RegionsScreen, TheCustomerListIsFilteredByWeekdayOnlyOnceADayIsChosen) {
  regionWith(1, {{1, {3}}, {2, {4}}, {0, {5}}});
  auto screen = openScreen();
  // Column 1 holds the code "K<card>"; mid(1) drops the K, so "K5" becomes 5.
  const auto shownCards = [&] {
    std::vector<int> cards;
    for (int row = 0; row < screen->customerModel()->rowCount(); ++row) {
      cards.push_back(screen->customerModel()->item(row, 1)->text().mid(1).toInt());
    }
    return cards;
  };
  EXPECT_EQ(screen->daySelector()->currentText(), QStringLiteral("Pazartesi"));
  EXPECT_EQ(shownCards(), (std::vector<int>{5, 3, 4}));  // in the order added: Sunday's first
  // Salı is index 1, the list starting at Monday.
  screen->daySelector()->setCurrentIndex(1);  // Salı
  EXPECT_EQ(shownCards(), std::vector<int>{4});
  // Going back to index 0 is a real change of index, so Pazartesi now filters the list to card 3
  // alone.
  screen->daySelector()->setCurrentIndex(0);  // Pazartesi
  EXPECT_EQ(shownCards(), std::vector<int>{3});
}

TEST_F(RegionsScreen, ThePickerLeavesOutTheCustomersOfTheCurrentRegionAndOnceChosenItsDay) {
  regionWith(1, {{1, {3}}, {2, {4}}});
  regionWith(2, {{1, {5}}});
  auto screen = openScreen();
  // Before a day is chosen, the customers of every weekday of the current region (3 and 4) are
  // left out.
  const auto anyDay = pickerCards(*screen);
  EXPECT_FALSE(listed(anyDay, 3));
  EXPECT_FALSE(listed(anyDay, 4));
  EXPECT_TRUE(listed(anyDay, 5));  // another region's customer

  screen->daySelector()->setCurrentIndex(1);  // Salı
  // With Salı chosen, only Tuesday's card 4 is left out; Monday's card 3 can be picked again.
  const auto tuesday = pickerCards(*screen);
  EXPECT_TRUE(listed(tuesday, 3));
  EXPECT_FALSE(listed(tuesday, 4));

  // A customer may belong to the same region on several weekdays.
  onNextModal([&](QWidget& window) {
    auto& picker = dynamic_cast<TcariListForm&>(window);
    for (int row = 0; row < picker.model()->rowCount(); ++row) {
      if (picker.model()->item(row, kCardNoColumn)->text() == QStringLiteral("3")) {
        picker.model()->item(row, 0)->setCheckState(Qt::Checked);
      }
    }
    // OK adds the ticked card 3 to the current day, Salı.
    picker.okButton()->click();
  });
  screen->addCustomers();
  const auto region = *screen->currentRegionId();
  EXPECT_EQ(cardsOn(region, 1), std::vector<int>{3});
  // Tuesday now lists 4 then 3, in the order added, and the grid, filtered to Salı, shows both
  // rows.
  EXPECT_EQ(cardsOn(region, 2), (std::vector<int>{4, 3}));
  EXPECT_EQ(screen->customerModel()->rowCount(), 2);
}

TEST_F(RegionsScreen, AnEmptyChoiceInThePickerAddsNothing) {
  regionWith(1, {});
  auto screen = openScreen();
  // OK with no row ticked must count as nothing to add.
  onNextModal([](QWidget& window) { dynamic_cast<TcariListForm&>(window).okButton()->click(); });
  screen->addCustomers();
  EXPECT_EQ(rows("TBLBOLGELERDETAY"), 0);
}

TEST_F(RegionsScreen, TickingOneByOneAndSelectAllGiveTheSameResult) {
  // The form need not be shown for select all.
  TcariListForm byAll(server.adapter(), {3});
  byAll.selectAllButton()->click();
  byAll.accept();

  // This one is shown so the grid takes key events; Space on column 0 toggles each row's tick.
  TcariListForm oneByOne(server.adapter(), {3});
  oneByOne.show();
  QTableView* grid = oneByOne.grid();
  for (int row = 0; row < oneByOne.model()->rowCount(); ++row) {
    grid->setCurrentIndex(oneByOne.model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_Space);
  }
  oneByOne.accept();
  EXPECT_FALSE(byAll.selection().empty());
  EXPECT_EQ(oneByOne.selection(), byAll.selection());
  // Every row is ticked, so the count of chosen cards equals the row count.
  EXPECT_EQ(byAll.selectedCardNumbers().size(),
            static_cast<std::size_t>(byAll.model()->rowCount()));

  TcariListForm cleared(server.adapter(), {});
  cleared.selectAllButton()->click();
  // Clear all undoes select all, leaving an empty selection.
  cleared.clearAllButton()->click();
  cleared.accept();
  EXPECT_EQ(cleared.selection(), "");
}

TEST_F(RegionsScreen, KartSilDeletesOnlyTickedCustomersAndOnlyAfterEvet) {
  const auto region = regionWith(1, {{1, {3, 4, 5}}});
  auto screen = openScreen();
  ASSERT_EQ(screen->customerModel()->rowCount(), 3);
  // With nothing ticked, no confirmation opens and no row goes.
  EXPECT_EQ(modalsDuring([&] { screen->deleteCustomers(); }), 0);  // nothing ticked
  EXPECT_EQ(rows("TBLBOLGELERDETAY"), 3);

  // Row 1 is card 4, the second one added.
  tickCustomerRow(*screen, 1);
  answerNextConfirmation(QStringLiteral("Hayır"));
  screen->deleteCustomers();
  // Escape closes the confirmation without Evet, which counts as a refusal as well.
  onNextModal([](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  screen->deleteCustomers();
  EXPECT_EQ(rows("TBLBOLGELERDETAY"), 3);

  answerNextConfirmation(QStringLiteral("Evet"));
  screen->deleteCustomers();
  // Only card 4 went, and the grid is refreshed to the two left.
  EXPECT_EQ(cardsOn(region, 1), (std::vector<int>{3, 5}));
  EXPECT_EQ(screen->customerModel()->rowCount(), 2);
}

TEST_F(RegionsScreen, BolgeSilDeletesTheRegionWithItsCustomersOfEveryWeekday) {
  regionWith(1, {{1, {3}}, {2, {4}}, {0, {5}}});
  auto screen = openScreen();
  // Hayır keeps the region.
  answerNextConfirmation(QStringLiteral("Hayır"));
  screen->deleteRegion();
  EXPECT_EQ(rows("TBLBOLGELER"), 1);

  answerNextConfirmation(QStringLiteral("Evet"));
  // Evet removes the region and its three rows over Monday, Tuesday and Sunday.
  screen->deleteRegion();
  EXPECT_EQ(rows("TBLBOLGELER"), 0);
  EXPECT_EQ(rows("TBLBOLGELERDETAY"), 0);
  // With no region left, the day selector turns off and the customer grid empties.
  EXPECT_FALSE(screen->daySelector()->isEnabled());
  EXPECT_EQ(screen->customerModel()->rowCount(), 0);
}

TEST_F(RegionsScreen, AnOpenScreenAndPickerDoNotHoldUpATerminal) {
  regionWith(1, {{1, {3}}});
  auto screen = openScreen();
  // The picker is only shown, not run modally, so this thread goes straight on to the terminal.
  TcariListForm picker(server.adapter(), {3});
  picker.show();
  zt::test::TestClient terminal(server.port());
  terminal.sendLine("GETPERSONEL");
  // A non-empty reply to GETPERSONEL shows the server answered while both windows were open.
  EXPECT_FALSE(terminal.readReply().empty());
}

TEST_F(RegionsScreen, FailuresShowTheirMessageAndAStoreThatCannotOpenKeepsTheScreenShut) {
  zt::test::TempDir broken;
  // A directory where the database file should be keeps the store from opening, so the constructor
  // throws and no screen exists.
  std::filesystem::create_directory(broken.path() / "ZENTARO.DB");
  EXPECT_THROW(TbolgelerFrm(broken.path(), server.adapter(), "www.zt.test"), std::runtime_error);

  // A region is needed, since without one Kart Ekle does nothing at all.
  regionWith(1, {});
  // An adapter holding nullptr; the screen still opens, since opening needs only the region store.
  protocol::SharedAdapter noErp(nullptr);
  TbolgelerFrm screen(server.home(), noErp, "www.zt.test");
  QString shown;
  onNextModal([&](QWidget& box) {
    shown = dynamic_cast<QMessageBox&>(box).text();
    dynamic_cast<QMessageBox&>(box).accept();
  });
  screen.addCustomers();
  // The failure is reported in a message box instead of a picker.
  EXPECT_TRUE(shown.contains(QStringLiteral("no ERP adapter")));
}

// Everything by keyboard: a region with two customers on Monday and one on Tuesday, then the
// terminal's download of it.
TEST_F(RegionsScreen, MadeByKeyboardTheRegionIsWhatGetBolgelerSends) {
  auto screen = openScreen();
  // Focus comes first so the key goes where a user's would.
  auto press = [](QWidget* widget, Qt::Key key) {
    widget->setFocus();
    QTest::keyClick(widget, key);
  };
  onNextModal([&](QWidget& window) {
    auto& detail = dynamic_cast<TbolgeDetayForm&>(window);
    QTest::keyClicks(detail.descriptionEdit(), QStringLiteral("Merkez"));
    // Down moves the staff box from its starting entry to the next one.
    press(detail.staffBox(), Qt::Key_Down);
    // Return in the description field triggers the dialog's default button.
    press(detail.descriptionEdit(), Qt::Key_Return);
  });
  // Space on a focused button clicks it.
  press(screen->addRegionButton(), Qt::Key_Space);
  ASSERT_TRUE(screen->currentRegionId());

  // Ticks the first `count` real customers of the picker with arrows and space, then Enter.
  std::vector<int> chosen;
  // chosen keeps growing across calls, so two picks and then one leave three entries in pick
  // order.
  auto pickByKeyboard = [&](int count) {
    onNextModal([&, count](QWidget& window) {
      auto& picker = dynamic_cast<TcariListForm&>(window);
      QTableView* grid = picker.grid();
      grid->setFocus();
      // Ctrl+Home moves to the grid's first cell.
      QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
      int ticked = 0;
      // The loop stops at the last row even when there are fewer than count real customers, which
      // the ASSERT on chosen then catches.
      for (int step = 0; step < picker.model()->rowCount() && ticked < count; ++step) {
        const int row = grid->currentIndex().row();
        const int card = picker.model()->item(row, kCardNoColumn)->text().toInt();
        if (card > 0) {  // the cash customer (-1) is no card of the ERP
          QTest::keyClick(grid, Qt::Key_Space);
          chosen.push_back(card);
          ++ticked;
        }
        QTest::keyClick(grid, Qt::Key_Down);
      }
      // Return accepts the picker.
      QTest::keyClick(grid, Qt::Key_Return);
    });
    press(screen->addCustomersButton(), Qt::Key_Space);
  };
  pickByKeyboard(2);
  // One Down moves the selector from Pazartesi to the next day.
  press(screen->daySelector(), Qt::Key_Down);  // Salı
  ASSERT_EQ(screen->currentDay(), 2);
  pickByKeyboard(1);
  ASSERT_EQ(chosen.size(), 3u);

  const auto region = *screen->currentRegionId();
  // Monday holds the first two picks and Tuesday the third.
  EXPECT_EQ(cardsOn(region, 1), (std::vector<int>{chosen[0], chosen[1]}));
  EXPECT_EQ(cardsOn(region, 2), std::vector<int>{chosen[2]});

  zt::test::TestClient terminal(server.port());
  terminal.sendLine("GETBOLGELER");
  terminal.sendLine("0");
  // With 0 on the line after GETBOLGELER, the reply carries the one stored region, parsed by
  // readRegion.
  const auto sent = wire::readRegion(terminal.readReply());
  ASSERT_TRUE(sent);
  const auto stored = store().regions().at(0);
  EXPECT_EQ(sent->header.ID, stored.id);
  // staffCardNo is optional in the store and is dereferenced here; the reply carries that card
  // number as PERSONEL.
  EXPECT_EQ(sent->header.PERSONEL, *stored.staffCardNo);
  // After Salı was chosen, Monday's cards were offered again, so the third pick can repeat the
  // first; a multiset keeps such repeats.
  std::multiset<int> sentCards;
  for (const auto& c : sent->customers) sentCards.insert(c.CARIID);
  EXPECT_EQ(sentCards, std::multiset<int>(chosen.begin(), chosen.end()));
  terminal.sendLine("GETBOLGELER");
  terminal.sendLine(std::to_string(sent->header.ID));
  // Asked with that region's own ID, the server sends an empty reply.
  EXPECT_TRUE(terminal.readReply().empty());
}

}  // namespace
}  // namespace zt::admin
