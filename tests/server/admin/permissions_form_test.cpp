// The permissions screen off-screen over the running demo server: the store it leaves behind
// and what the terminals then download with GETYETKILER.
#include "server/admin/permissions_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "admin_demo.h"
#include "common/record_layout.h"
#include "common/store_records.h"
#include "modal_helpers.h"
#include "support/offscreen_qt.h"
#include "support/test_client.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

using test::onNextModal;

class PermissionsScreen : public testing::Test {
 protected:
  // Every staff member of the demo ERP has one row with the defaults, as after a start.
  void SetUp() override {
    // One demo server serves every test, so SetUp wipes TBLYETKILER and rebuilds the rows from the
    // ERP's staff. At least three members are needed for the row indexes used below.
    staff = readStaff(server.adapter());
    ASSERT_GE(staff.size(), 3u);
    PermissionStore s = store();
    s.store().execute("DELETE FROM TBLYETKILER");
    for (const StaffMember& member : staff)
      s.store().CheckPersonelYetki(member.cardNo, member.name);
  }

  // The screen is shown so that focus, Tab order and visibility behave as on a real screen.
  std::unique_ptr<TyetkilerForm> openScreen() {
    auto screen = std::make_unique<TyetkilerForm>(server.home(), server.adapter());
    screen->show();
    return screen;
  }
  // Each call opens a new PermissionStore on the server's directory, so reads see what the screen
  // has written.
  PermissionStore store() { return PermissionStore(server.home()); }
  // Returns nullopt when the card has no row, which the delete tests check for.
  std::optional<Permission> rowOf(int cardNo) {
    for (const Permission& row : store().permissions()) {
      if (row.staffCardNo == cardNo) return row;
    }
    return std::nullopt;
  }
  // What GETYETKILER sends a terminal now.
  std::vector<wire::TYetkiRec> downloaded() {
    // A terminal connection to the running server: "OK" comes first, then the records, decoded as
    // TYetkiRec.
    zt::test::TestClient terminal(server.port());
    terminal.sendLine("GETYETKILER");
    EXPECT_EQ(terminal.readLine(), "OK");
    return wire::readRecords<wire::TYetkiRec>(terminal.readReply());
  }
  // Shows the text of the next message box and closes it.
  void recordNextMessage(QString& text) {
    // text is captured by reference, so it must outlive the message box, which is accepted to
    // close it. The reference cast throws bad_cast if the next modal is not a message box.
    onNextModal([&text](QWidget& box) {
      text = dynamic_cast<QMessageBox&>(box).text();
      dynamic_cast<QMessageBox&>(box).accept();
    });
  }

  zt::test::DemoServer& server = test::demoServer();
  std::vector<StaffMember> staff;
};

TEST_F(PermissionsScreen, ShowsEveryRowByTheStaffNameWithTheCaptions) {
  // With the first row current, the edit fields show staff[0]'s defaults: port COM4, search field
  // 1 shown as "Firma Adı", warehouse 1 and cash box 1.
  auto screen = openScreen();
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Yetkiler / Seçenekler"));
  EXPECT_EQ(screen->model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Adı Soy adı"));
  ASSERT_EQ(screen->model()->rowCount(), static_cast<int>(staff.size()));
  EXPECT_EQ(screen->model()->item(0, 0)->text(), QString::fromStdString(staff[0].name));
  EXPECT_EQ(screen->printerPortEdit()->text(), QStringLiteral("COM4"));
  EXPECT_EQ(screen->customerSearchBox()->currentText(), QStringLiteral("Firma Adı"));
  EXPECT_EQ(screen->warehouseBox()->currentData().toInt(), 1);
  EXPECT_EQ(screen->cashBoxBox()->currentData().toInt(), 1);
  const std::vector<QString> captions{
      "Tarih Değiştirir", "Fatura Silebilir",  "Tahsilat Silebilir",   "KDV Dahil Fiyatlar",
      "Satır Birleştir",  "İskonto Yapabilir", "Fiyat Değiştirebilir", "Eksi Satış Yapabilir"};
  // The captions are checked in kPermissionSwitches order, which is also the order the Tabs pass
  // the switches below.
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(screen->switchBox(kPermissionSwitches[i].which)->text(), captions[i]);
  }
  // Matches the stored defaults: DeleteInvoices on, MergeLines off.
  EXPECT_TRUE(screen->switchBox(PermissionSwitch::DeleteInvoices)->isChecked());
  EXPECT_FALSE(screen->switchBox(PermissionSwitch::MergeLines)->isChecked());
  EXPECT_EQ(screen->saveButton()->text(), QStringLiteral("Kaydet"));
}

// Tab through the controls, type, arrow and Space; "Kaydet" closes the screen. The terminal
// then downloads exactly what was set, for that staff member only.
TEST_F(PermissionsScreen, ChangesMadeByKeyboardAreWhatGetYetkilerSends) {
  auto screen = openScreen();
  // The window must be active for key clicks and focus to reach its widgets.
  QApplication::setActiveWindow(screen.get());
  ASSERT_GE(screen->warehouseBox()->count(), 2);
  const int member = staff[1].cardNo;
  screen->grid()->setFocus();
  QTest::keyClick(screen->grid(), Qt::Key_Down);  // the second staff member
  ASSERT_EQ(screen->currentPermissionId(), rowOf(member)->id);

  // Tab goes to whatever has focus, so the chain follows the screen's own order: grid, port,
  // search, warehouse, cash box, the eight switches, then Kaydet.
  auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
  tab();
  ASSERT_EQ(QApplication::focusWidget(), screen->printerPortEdit());
  QTest::keyClicks(screen->printerPortEdit(), QStringLiteral("COM7"));  // replaces the selection
  tab();
  ASSERT_EQ(QApplication::focusWidget(), screen->customerSearchBox());
  // Up moves the search field from 1 to 0, which is checked below as customerSearchField 0.
  QTest::keyClick(screen->customerSearchBox(), Qt::Key_Up);  // "Firma Kodu"
  tab();
  ASSERT_EQ(QApplication::focusWidget(), screen->warehouseBox());
  QTest::keyClick(screen->warehouseBox(), Qt::Key_Down);
  const int warehouse = screen->warehouseBox()->currentData().toInt();
  // If Down left the warehouse at 1, the warehouse check below would prove nothing.
  ASSERT_NE(warehouse, 1);
  tab();  // Kasa
  tab();  // "Tarih Değiştirir"
  tab();  // "Fatura Silebilir"
  ASSERT_EQ(QApplication::focusWidget(), screen->switchBox(PermissionSwitch::DeleteInvoices));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  tab();  // "Tahsilat Silebilir"
  tab();  // "KDV Dahil Fiyatlar"
  tab();  // "Satır Birleştir"
  ASSERT_EQ(QApplication::focusWidget(), screen->switchBox(PermissionSwitch::MergeLines));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  // Four Tabs pass "İskonto Yapabilir", "Fiyat Değiştirebilir" and "Eksi Satış Yapabilir" and land
  // on Kaydet.
  for (int i = 0; i < 4; ++i) tab();
  ASSERT_EQ(QApplication::focusWidget(), screen->saveButton());
  QTest::keyClick(screen->saveButton(), Qt::Key_Space);
  // Saving closes the screen, and the checks below read the store it left.
  EXPECT_FALSE(screen->isVisible());

  const Permission row = *rowOf(member);
  EXPECT_EQ(row.printerPort, "COM7");
  EXPECT_EQ(row.customerSearchField, 0);
  EXPECT_EQ(row.warehouseId, warehouse);
  EXPECT_FALSE(row.on(PermissionSwitch::DeleteInvoices));
  EXPECT_TRUE(row.on(PermissionSwitch::MergeLines));

  // One record per staff row. Only the edited member's differs, and TARIHDEGISTIR stays 1 for
  // everyone because it was never toggled.
  const auto sent = downloaded();
  ASSERT_EQ(sent.size(), staff.size());
  for (const wire::TYetkiRec& rec : sent) {
    SCOPED_TRACE(rec.PERSONELID);
    const bool changed = rec.PERSONELID == member;
    EXPECT_EQ(rec.YAZICIPORTU, changed ? "COM7" : "COM4");
    EXPECT_EQ(rec.DEPOID, changed ? warehouse : 1);
    EXPECT_EQ(rec.CARILISTELEME, changed ? 0 : 1);
    EXPECT_EQ(rec.FATURASIL, changed ? 0 : 1);
    EXPECT_EQ(rec.SATIRBIRLESTIR, changed ? 1 : 0);
    EXPECT_EQ(rec.TARIHDEGISTIR, 1);
  }
}

TEST_F(PermissionsScreen, TypedPortIsPostedForTheRowItWasTypedOn) {
  auto screen = openScreen();
  // setText alone posts nothing. Moving the grid to row 2 posts the text to row 0, where it was
  // typed, and the edit then loads row 2's COM4.
  screen->printerPortEdit()->setText(QStringLiteral("COM9"));
  screen->grid()->setCurrentIndex(screen->model()->index(2, 0));  // before leaving the field
  EXPECT_EQ(rowOf(staff[0].cardNo)->printerPort, "COM9");
  EXPECT_EQ(rowOf(staff[2].cardNo)->printerPort, "COM4");
  EXPECT_EQ(screen->printerPortEdit()->text(), QStringLiteral("COM4"));

  // Returning to row 0 shows the COM9 that was posted.
  screen->grid()->setCurrentIndex(screen->model()->index(0, 0));
  EXPECT_EQ(screen->printerPortEdit()->text(), QStringLiteral("COM9"));
}

TEST_F(PermissionsScreen, AStaffMemberWhoHasARowIsRefusedAndNothingChanges) {
  auto screen = openScreen();
  // The first row is current on opening; its ID is kept to show that the refused change leaves it
  // alone.
  const std::int64_t first = *screen->currentPermissionId();
  QString message;
  recordNextMessage(message);
  // Giving row 0 the staff member of row 1 is refused with a message naming that member. Both
  // rows, the grid text and the download count stay as they were.
  screen->changeStaff(staff[1].cardNo);
  EXPECT_TRUE(message.contains(QString::fromStdString(staff[1].name)));
  EXPECT_EQ(rowOf(staff[0].cardNo)->id, first);
  EXPECT_EQ(rowOf(staff[1].cardNo)->staffName, staff[1].name);
  EXPECT_EQ(screen->model()->item(0, 0)->text(), QString::fromStdString(staff[0].name));
  EXPECT_EQ(downloaded().size(), staff.size());
}

// The Delete key drops a row without asking; the freed staff member is then chosen for
// another row through the grid's look-up, and the row's name follows him.
TEST_F(PermissionsScreen, ADeletedRowsStaffMemberCanBeGivenToAnotherRow) {
  auto screen = openScreen();
  screen->grid()->setFocus();
  screen->grid()->setCurrentIndex(screen->model()->index(1, 0));
  // modalsDuring counts 0, so Delete opens no window, and staff[1] then has no row.
  EXPECT_EQ(test::modalsDuring([&] { QTest::keyClick(screen->grid(), Qt::Key_Delete); }), 0);
  EXPECT_FALSE(rowOf(staff[1].cardNo));
  ASSERT_EQ(screen->model()->rowCount(), static_cast<int>(staff.size()) - 1);

  const std::int64_t moved = rowOf(staff[2].cardNo)->id;
  screen->grid()->setCurrentIndex(screen->model()->index(1, 0));  // staff[2] moved up
  ASSERT_EQ(screen->currentPermissionId(), moved);
  // F2 opens the grid's staff editor. Its combo box is looked up in the viewport, where Qt places
  // item editors, and set by the card number in its item data.
  QTest::keyClick(screen->grid(), Qt::Key_F2);
  auto* lookup = screen->grid()->viewport()->findChild<QComboBox*>();
  ASSERT_NE(lookup, nullptr);
  lookup->setCurrentIndex(lookup->findData(staff[1].cardNo));
  QTest::keyClick(lookup, Qt::Key_Return);
  // The editor commits, and the grid is rebuilt, from the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(staff[1].cardNo).has_value(); }));

  const auto row = rowOf(staff[1].cardNo);
  // The row keeps its ID but now carries staff[1]'s card and name. staff[2] has no row left, and
  // the download leaves him out.
  EXPECT_EQ(row->id, moved);
  EXPECT_EQ(row->staffName, staff[1].name);
  EXPECT_FALSE(rowOf(staff[2].cardNo));
  EXPECT_EQ(screen->model()->item(1, 0)->text(), QString::fromStdString(staff[1].name));

  const auto sent = downloaded();
  ASSERT_EQ(sent.size(), staff.size() - 1);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [&](const auto& rec) { return rec.PERSONELID == staff[2].cardNo; }),
            0);
}

TEST_F(PermissionsScreen, AnOpenScreenDoesNotHoldUpATerminal) {
  auto screen = openScreen();
  screen->printerPortEdit()->setFocus();
  screen->printerPortEdit()->setText(QStringLiteral("COM5"));  // typed, not yet posted
  // While the screen holds an unposted edit, a terminal still gets answers to GETPERSONEL and
  // GETYETKILER, with one record per row.
  zt::test::TestClient terminal(server.port());
  terminal.sendLine("GETPERSONEL");
  EXPECT_FALSE(terminal.readReply().empty());
  EXPECT_EQ(downloaded().size(), staff.size());
}

TEST_F(PermissionsScreen, ARowDeletedElsewhereIsReportedAndTheScreenShowsTheStore) {
  auto screen = openScreen();
  // The current row is deleted through a second store behind the screen's back. Clicking a switch
  // then reports "bulunamadı", and the grid reloads from the store with one row fewer.
  store().deleteRow(*screen->currentPermissionId());
  QString message;
  recordNextMessage(message);
  screen->switchBox(PermissionSwitch::MergeLines)->click();
  EXPECT_TRUE(message.contains(QStringLiteral("bulunamadı")));
  EXPECT_EQ(screen->model()->rowCount(), static_cast<int>(staff.size()) - 1);
}

TEST_F(PermissionsScreen, AStoreOrErpThatCannotBeReadKeepsTheScreenShut) {
  zt::test::TempDir broken;
  // A directory named ZENTARO.DB cannot be opened as the store file, so the constructor throws
  // runtime_error; a null adapter makes it throw as well.
  std::filesystem::create_directory(broken.path() / "ZENTARO.DB");
  EXPECT_THROW(TyetkilerForm(broken.path(), server.adapter()), std::runtime_error);
  protocol::SharedAdapter noErp(nullptr);
  EXPECT_THROW(TyetkilerForm(server.home(), noErp), std::runtime_error);
}

}  // namespace
}  // namespace zt::admin
