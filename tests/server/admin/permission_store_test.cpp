// The permission rows' store rules on a real "ZENTARO.DB": each field's change, a staff member
// who already has a row, deleted rows, and changes that fail midway (triggers that strike after
// a statement has succeeded).
#include "server/admin/rules/permission_store.h"

#include <gtest/gtest.h>

#include "admin_demo.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

// SetUp gives each of the three staff members one default row through CheckPersonelYetki, so every
// test starts from the same rows.
class PermissionStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const StaffMember& member : staff)
      store.store().CheckPersonelYetki(member.cardNo, member.name);
  }
  // Returns the first row with that staff card number. When there is none, it records a failure
  // and returns a default Permission so the test can go on.
  Permission rowOf(int cardNo) {
    for (const Permission& row : store.permissions()) {
      if (row.staffCardNo == cardNo) return row;
    }
    ADD_FAILURE() << "no row for staff member " << cardNo;
    return {};
  }

  // home is declared before store, and members are built in declaration order, so the directory
  // exists when PermissionStore opens it.
  zt::test::TempDir home;
  PermissionStore store{home.path()};
  const std::vector<StaffMember> staff{{7, "Ayşe Yılmaz"}, {8, "Mehmet Öz"}, {9, "Can Er"}};
};

TEST_F(PermissionStoreTest, NewRowsTakeTheDefaults) {
  const Permission row = rowOf(7);
  EXPECT_EQ(row.staffName, "Ayşe Yılmaz");
  EXPECT_EQ(row.printerPort, "COM4");
  EXPECT_EQ(row.warehouseId, 1);
  EXPECT_EQ(row.cashBoxId, 1);
  EXPECT_EQ(row.customerSearchField, 1);
  // The defaults are listed in kPermissionSwitches order, the order in which the switches array is
  // indexed.
  const std::array<bool, 8> defaults{true, true, true, false, false, true, true, true};
  EXPECT_EQ(row.switches, defaults);
}

TEST_F(PermissionStoreTest, EachFieldChangesOnlyItselfAndOnlyTheRowGiven) {
  const std::int64_t id = rowOf(8).id;
  store.setPrinterPort(id, "/dev/ttyS1");
  store.setWarehouse(id, 3);
  store.setCashBox(id, 4);
  store.setCustomerSearchField(id, 2);
  Permission row = rowOf(8);
  EXPECT_EQ(row.printerPort, "/dev/ttyS1");
  EXPECT_EQ(row.warehouseId, 3);
  EXPECT_EQ(row.cashBoxId, 4);
  EXPECT_EQ(row.customerSearchField, 2);

  const std::array<bool, 8> before = row.switches;
  // Each switch is flipped, compared alone against the saved state, read raw from its own column
  // and then set back, so every pass starts again from before.
  for (std::size_t i = 0; i < kPermissionSwitches.size(); ++i) {
    SCOPED_TRACE(std::string(kPermissionSwitches[i].column));
    store.setSwitch(id, kPermissionSwitches[i].which, !before[i]);
    std::array<bool, 8> expected = before;
    expected[i] = !before[i];
    EXPECT_EQ(rowOf(8).switches, expected);
    auto raw = store.store().query("SELECT " + std::string(kPermissionSwitches[i].column) +
                                   " AS V FROM TBLYETKILER WHERE ID = ?1");
    raw.bind(1, id).next();
    EXPECT_EQ(raw.integer("V"), before[i] ? 0 : 1);  // stored as 1/0
    store.setSwitch(id, kPermissionSwitches[i].which, before[i]);
  }
  EXPECT_EQ(rowOf(8).switches, before);

  // The other rows kept their defaults.
  EXPECT_EQ(rowOf(7).printerPort, "COM4");
  EXPECT_EQ(rowOf(9).warehouseId, 1);
}

TEST_F(PermissionStoreTest, BadValuesAndVanishedRowsAreRefused) {
  const std::int64_t id = rowOf(7).id;
  // 3 and -1 are refused with invalid_argument, and the stored 1 is left as it was.
  EXPECT_THROW(store.setCustomerSearchField(id, 3), std::invalid_argument);
  EXPECT_THROW(store.setCustomerSearchField(id, -1), std::invalid_argument);
  EXPECT_EQ(rowOf(7).customerSearchField, 1);

  // After deleteRow, each setter throws PermissionRuleError instead of silently updating nothing,
  // and only two rows remain.
  store.deleteRow(id);
  EXPECT_THROW(store.setPrinterPort(id, "COM1"), PermissionRuleError);
  EXPECT_THROW(store.setSwitch(id, PermissionSwitch::MergeLines, true), PermissionRuleError);
  EXPECT_THROW(store.setStaff(id, 7, staff), PermissionRuleError);
  EXPECT_EQ(store.permissions().size(), 2u);
}

TEST_F(PermissionStoreTest, AnEmptySwitchCountsAsOff) {
  // NULL and an empty string in a switch column both read as off. ChangeDates was not touched and
  // stays on.
  store.store().execute("UPDATE TBLYETKILER SET FATURASIL = NULL, EKSISATIS = ''");
  EXPECT_FALSE(rowOf(7).on(PermissionSwitch::DeleteInvoices));
  EXPECT_FALSE(rowOf(7).on(PermissionSwitch::SellBelowZero));
  EXPECT_TRUE(rowOf(7).on(PermissionSwitch::ChangeDates));
}

TEST_F(PermissionStoreTest, AStaffMemberWhoHasARowCannotTakeAnother) {
  // Moving card 7's row to card 8 is refused because card 8 already has a row. The message names
  // that member, and neither row's ID nor its name changes.
  const std::int64_t id = rowOf(7).id;
  try {
    store.setStaff(id, 8, staff);
    ADD_FAILURE() << "a second row for the same staff member was accepted";
  } catch (const PermissionRuleError& refused) {
    EXPECT_NE(std::string(refused.what()).find("Mehmet Öz"), std::string::npos);
  }
  EXPECT_EQ(rowOf(7).id, id);
  EXPECT_EQ(rowOf(7).staffName, "Ayşe Yılmaz");
  EXPECT_EQ(rowOf(8).staffName, "Mehmet Öz");

  // Setting a row to its own staff member is not a clash, and the ID stays.
  store.setStaff(id, 7, staff);  // his own row stays his
  EXPECT_EQ(rowOf(7).id, id);
}

TEST_F(PermissionStoreTest, TheStaffNameFollowsTheStaffMember) {
  const std::int64_t id = rowOf(9).id;
  const std::vector<StaffMember> more{{7, "Ayşe Yılmaz"}, {12, "Deniz Ak"}};
  // The staff name is taken from the list passed in. Card 13 is not in it, so the row keeps the
  // name it last had.
  store.setStaff(id, 12, more);
  EXPECT_EQ(rowOf(12).id, id);
  EXPECT_EQ(rowOf(12).staffName, "Deniz Ak");

  store.setStaff(id, 13, more);  // not in the list: the name stays
  EXPECT_EQ(rowOf(13).staffName, "Deniz Ak");
}

TEST_F(PermissionStoreTest, ADeletedRowComesBackWithTheDefaultsAtTheNextStart) {
  // After the delete, CheckPersonelYetki for card 8 builds a new row with a new ID and the default
  // warehouse 1, not the 5 set before.
  const std::int64_t id = rowOf(8).id;
  store.setWarehouse(id, 5);
  store.deleteRow(id);
  ASSERT_EQ(store.permissions().size(), 2u);
  EXPECT_EQ(rowOf(7).staffName, "Ayşe Yılmaz");

  store.store().CheckPersonelYetki(8, "Mehmet Öz");
  EXPECT_NE(rowOf(8).id, id);
  EXPECT_EQ(rowOf(8).warehouseId, 1);
}

// The look-up of the other rows has run when the change fails: nothing of it stays.
TEST_F(PermissionStoreTest, AChangeThatFailsMidwayLeavesNothingOfItself) {
  // The trigger aborts the update only when PERSONELID becomes 12. The failure reaches the caller
  // as runtime_error, and the row keeps card 9's name.
  const std::int64_t id = rowOf(9).id;
  store.store().execute(
      "CREATE TRIGGER refuse_staff AFTER UPDATE OF PERSONELID ON TBLYETKILER "
      "WHEN NEW.PERSONELID = 12 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(store.setStaff(id, 12, {{12, "Deniz Ak"}}), std::runtime_error);
  EXPECT_EQ(rowOf(9).staffName, "Can Er");
  store.store().execute("DROP TRIGGER refuse_staff");

  // The store is usable after the failure.
  store.setStaff(id, 12, {{12, "Deniz Ak"}});
  EXPECT_EQ(rowOf(12).staffName, "Deniz Ak");
}

TEST(PermissionErpLists, WarehousesAndCashBoxesComeFromTheAdaptersQueries) {
  auto& shared = test::demoServer().adapter();
  const auto warehouses = readWarehouses(shared);
  ASSERT_FALSE(warehouses.empty());
  EXPECT_FALSE(warehouses[0].code.empty());
  EXPECT_FALSE(warehouses[0].name.empty());
  const auto boxes = readCashBoxes(shared);
  ASSERT_FALSE(boxes.empty());
  EXPECT_FALSE(boxes[0].name.empty());

  // With a null adapter, both readers throw runtime_error.
  protocol::SharedAdapter none(nullptr);
  EXPECT_THROW(readWarehouses(none), std::runtime_error);
  EXPECT_THROW(readCashBoxes(none), std::runtime_error);
}

}  // namespace
}  // namespace zt::admin
