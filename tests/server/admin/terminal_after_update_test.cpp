// What the administration screens store reaches a real terminal through its menu data update:
// the region with its customers per weekday, the permission row as the terminal's rights, and
// the price agreement as the price of that customer's line.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "admin_demo.h"
#include "mobile/core/login.h"
#include "mobile/core/update_terminal.h"
#include "mobile/operations/pricing.h"
#include "server/admin/rules/erp_lists.h"
#include "server/admin/rules/permission_store.h"
#include "server/admin/rules/protocol_store.h"
#include "server/admin/rules/region_store.h"

namespace zt::admin {
namespace {

// Data stored through the region, permission and protocol stores must reach a terminal through its
// menu update, and is then read back from the terminal's own database and rights.
TEST(TerminalAfterUpdate, HoldsTheRegionTheRightsAndTheAgreementTheScreensStored) {
  zt::test::DemoServer& server = test::demoServer();
  // Empties the regions and protocols first, so the single-row check on TBLBOLGELER counts only
  // the region made here.
  test::clearRegions();
  test::clearProtocols();
  const std::vector<StaffMember> staff = readStaff(server.adapter());
  const std::vector<CustomerChoice> customers = readCustomersExcept(server.adapter(), {});
  const std::vector<Warehouse> warehouses = readWarehouses(server.adapter());
  ASSERT_GE(staff.size(), 1u);
  // Four customers are needed because entries without a positive card number are left out below
  // and three real cards must remain.
  ASSERT_GE(customers.size(), 4u);
  ASSERT_GE(warehouses.size(), 1u);
  const StaffMember& member = staff.front();
  // Real ERP cards (the list also offers the cash customer, -1).
  std::vector<CustomerChoice> cards;
  std::copy_if(customers.begin(), customers.end(), std::back_inserter(cards),
               [](const CustomerChoice& c) { return c.cardNo > 0; });
  ASSERT_GE(cards.size(), 3u);

  RegionStore regions(server.home());
  const std::int64_t region = regions.addRegion({member.cardNo, member.name, "Merkez"});
  // Weekday 1 gets two customers and weekday 2 gets one; the terminal should hold all three under
  // the one region.
  regions.addCustomers(region, 1, readCustomerCards(server.adapter(), {cards[0].cardNo, cards[1].cardNo}));
  regions.addCustomers(region, 2, readCustomerCards(server.adapter(), {cards[2].cardNo}));

  PermissionStore permissions(server.home());
  std::int64_t row = 0;
  // Looks for the member's permission row; if several match, the last one wins, and 0 means none
  // was found.
  for (const Permission& p : permissions.permissions()) {
    if (p.staffCardNo == member.cardNo) row = p.id;
  }
  ASSERT_NE(row, 0);
  permissions.setPrinterPort(row, "/dev/rfcomm7");
  permissions.setWarehouse(row, warehouses.back().id);
  permissions.setSwitch(row, PermissionSwitch::MergeLines, true);
  permissions.setSwitch(row, PermissionSwitch::ChangePrices, false);

  ProtocolStore agreements(server.home());
  const QDate today = QDate::currentDate();
  const std::int64_t agreement = agreements.addAgreement(
      {"KAMPANYA", today.toString(Qt::ISODate).toStdString(),
       today.addDays(30).toString(Qt::ISODate).toStdString(), false});
  agreements.addCustomerCondition(agreement, {0, 4, cards[0].code});  // Firma Kodu Eşittir
  // The first update fills the terminal's stock table, which the item code for the stock condition
  // is read from; the second update then carries that condition.
  mobile::update_test::UpdateTerminal terminal(server.port());
  ASSERT_TRUE(terminal.menuUpdate()) << "first update";
  const std::int64_t item = terminal.value("SELECT MIN(KARTNO) FROM TBLSTOKLAR");
  const std::string itemCode =
      terminal.text("SELECT STOKKODU FROM TBLSTOKLAR WHERE KARTNO = " + std::to_string(item));
  // The condition sets this item's price to 12.5 with a first discount of 10, the values checked
  // on the covered customer's line below.
  agreements.addStockCondition(agreement, {0, 4, itemCode, 1, 12.5, {10, 0, 0, 0}});
  ASSERT_TRUE(terminal.menuUpdate()) << "second update";

  // The region with the customers of every weekday (the terminal keeps no weekdays).
  const std::int64_t localRegion = terminal.value(
      "SELECT ID FROM TBLBOLGELER WHERE PERSONEL = " + std::to_string(member.cardNo));
  EXPECT_EQ(terminal.rows("TBLBOLGELER"), 1);
  const mobile::QueryResult detail = terminal.db().query(
      "SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = " + std::to_string(localRegion) +
      " ORDER BY CARIID");
  std::vector<int> held;
  for (std::size_t i = 0; i < detail.size(); ++i) {
    held.push_back(static_cast<int>(detail.integer(i, "CARIID")));
  }
  // Sorted to match the query's ORDER BY CARIID, since days 1 and 2 are merged into one list.
  std::vector<int> expected{cards[0].cardNo, cards[1].cardNo, cards[2].cardNo};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(held, expected);

  // The rights the terminal loads for the staff member.
  mobile::LoginState login;
  // The rights loaded from the terminal's database for the member carry the stored printer port,
  // warehouse, switch values and the terminal's own region id.
  mobile::LoadUserRights(terminal.dm(), login, member.cardNo);
  EXPECT_EQ(login.UserRights.printerPort(), "/dev/rfcomm7");
  EXPECT_EQ(login.UserRights.DEPOID, warehouses.back().id);
  EXPECT_EQ(login.UserRights.SATIRBIRLESTIR, 1);
  EXPECT_EQ(login.UserRights.FIYATDEGISTIR, 0);
  EXPECT_EQ(login.UserRights.BOLGEID, localRegion);

  // The agreement prices that customer's line and no other's.
  auto priced = [&](int customer) {
    mobile::ops::TFaturaSatir line;
    line.StokKartNo = static_cast<std::int32_t>(item);
    line.Kdv = 18;
    line.Miktar = 1;
    line.Fiyat = 99;
    mobile::ops::applyAgreement(terminal.db(), customer, 0, mobile::ops::localToday(), line);
    return line;
  };
  const auto covered = priced(cards[0].cardNo);
  EXPECT_DOUBLE_EQ(covered.Fiyat, 12.5);
  EXPECT_DOUBLE_EQ(covered.Iskonto1, 10);
  const auto other = priced(cards[1].cardNo);
  EXPECT_DOUBLE_EQ(other.Fiyat, 99);
  EXPECT_DOUBLE_EQ(other.Iskonto1, 0);
}

}  // namespace
}  // namespace zt::admin
