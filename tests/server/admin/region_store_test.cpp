// The regions' store rules on a real "ZENTARO.DB": refused regions, whole-or-nothing changes
// (failures injected by triggers that strike after a statement has succeeded).
#include "server/admin/rules/region_store.h"

#include <gtest/gtest.h>

#include "server/admin/rules/card_numbers.h"
#include "server/admin/rules/weekdays.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

// Each test gets a new temporary home and a RegionStore opened on it; home is declared before
// store, so it exists when store's initializer reads its path.
class RegionStoreTest : public testing::Test {
 protected:
  // Runs a one-row query whose count column is aliased N, as both callers below do; next() must be
  // called before the row can be read.
  std::int64_t count(const std::string& sql) {
    auto rows = store.store().query(sql);
    rows.next();
    return rows.integer("N");
  }
  std::int64_t customerRows() { return count("SELECT COUNT(*) AS N FROM TBLBOLGELERDETAY"); }
  std::int64_t regionRows() { return count("SELECT COUNT(*) AS N FROM TBLBOLGELER"); }
  // Adds a region for staff card `staff` with a name built from it and returns the new region's
  // id; region(7) asks for staff 7, "Plasiyer 7", "Merkez".
  std::int64_t region(int staff, const std::string& description = "Merkez") {
    return store.addRegion({staff, "Plasiyer " + std::to_string(staff), description});
  }

  zt::test::TempDir home;
  RegionStore store{home.path()};
  const std::vector<CustomerCard> cards{{11, "C11", "Bir"}, {12, "C12", "İki"}, {13, "C13", "Üç"}};
};

// A region without a staff card is refused, and so is a second region for staff 7; the refusal
// names the staff name given in the refused call and the description of the region staff 7 already
// has.
TEST_F(RegionStoreTest, ARegionNeedsItsStaffMemberAndAStaffMemberHasOneRegion) {
  EXPECT_THROW(store.addRegion({std::nullopt, "", "Merkez"}), RegionRuleError);
  region(7, "Merkez");
  // Caught by hand rather than with EXPECT_THROW so the message text can be inspected.
  try {
    store.addRegion({7, "Ayşe Yılmaz", "Sahil"});
    ADD_FAILURE() << "a second region for the same staff member was accepted";
  } catch (const RegionRuleError& refused) {
    EXPECT_NE(std::string(refused.what()).find("Ayşe Yılmaz"), std::string::npos);
    EXPECT_NE(std::string(refused.what()).find("Merkez"), std::string::npos);
  }
  region(8, "Sahil");
  // regions() lists the later region second, so index 1 is staff 8's.
  ASSERT_EQ(store.regions().size(), 2u);
  EXPECT_EQ(store.regions()[1].staffCardNo, 8);
  EXPECT_EQ(store.regions()[1].description, "Sahil");
}

TEST_F(RegionStoreTest, CustomersAreKeptPerWeekdayOnceEach) {
  const auto id = region(7);
  // addCustomers returns how many rows it inserted and skips a card already on that region and
  // weekday; the counts 2, 1 and 1 make the four rows checked at the end.
  EXPECT_EQ(store.addCustomers(id, 1, {cards[0], cards[1]}), 2);
  EXPECT_EQ(store.addCustomers(id, 1, {cards[1], cards[2]}), 1);  // 12 is there already
  EXPECT_EQ(store.addCustomers(id, 0, {cards[0]}), 1);            // Sunday is another list
  std::vector<int> monday;
  for (const auto& c : store.customers(id, 1)) monday.push_back(c.cardNo);
  EXPECT_EQ(monday, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(store.customers(id, 0).size(), 1u);
  EXPECT_TRUE(store.customers(id, 2).empty());
  // Weekday code 7 lies outside 0 to 6, and id + 1 names no region; neither refused call adds a
  // row, so the total stays at 4.
  EXPECT_THROW(store.addCustomers(id, 7, cards), std::invalid_argument);
  EXPECT_THROW(store.addCustomers(id + 1, 1, cards), RegionRuleError);
  EXPECT_EQ(customerRows(), 4);
}

TEST_F(RegionStoreTest, NamesAreCutTo80Characters) {
  const auto id = region(7);
  // 79 ASCII letters plus three two-byte letters make 82 characters; the cut keeps the first 80,
  // so it counts characters and leaves "Ç" whole.
  const std::string longName = std::string(79, 'a') + "ÇĞÜ";
  store.addCustomers(id, 1, {{5, "K", longName}});
  EXPECT_EQ(store.customers(id, 1).at(0).name, std::string(79, 'a') + "Ç");
}

TEST_F(RegionStoreTest, DeletingARegionDeletesItsCustomersOfEveryWeekdayOnly) {
  const auto kept = region(7);
  const auto gone = region(8);
  store.addCustomers(kept, 1, {cards[0]});
  // The region to go gets seven weekdays times three cards, 21 rows, against the single row of the
  // kept region.
  for (const Weekday& day : kWeekdays) store.addCustomers(gone, day.code, cards);
  store.deleteRegion(gone);
  EXPECT_EQ(regionRows(), 1);
  EXPECT_EQ(customerRows(), 1);
  EXPECT_EQ(store.customers(kept, 1).size(), 1u);
}

TEST_F(RegionStoreTest, DeletingTickedCustomersDeletesOnlyThoseAndNoneForNone) {
  const auto id = region(7);
  store.addCustomers(id, 1, cards);
  const auto rows = store.customers(id, 1);
  // deleteCustomers takes row ids, not card numbers, and returns how many rows went; an empty list
  // deletes nothing.
  EXPECT_EQ(store.deleteCustomers({}), 0);
  EXPECT_EQ(customerRows(), 3);
  // Rows 0 and 2 hold cards 11 and 13, so card 12 is what remains.
  EXPECT_EQ(store.deleteCustomers({rows[0].id, rows[2].id}), 2);
  ASSERT_EQ(store.customers(id, 1).size(), 1u);
  EXPECT_EQ(store.customers(id, 1)[0].cardNo, 12);
}

// Each change of several statements fails whole when a later statement fails.
TEST_F(RegionStoreTest, AChangeThatFailsMidwayLeavesNothingOfItself) {
  const auto id = region(7);
  store.addCustomers(id, 2, {cards[0], cards[1]});

  // RAISE(ABORT) undoes only the statement it fires in, so with card 11 already inserted, an empty
  // day 1 list shows addCustomers runs all its inserts in one transaction.
  store.store().execute(
      "CREATE TRIGGER refuse_second_card BEFORE INSERT ON TBLBOLGELERDETAY "
      "WHEN NEW.CARIID = 12 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The database error reaches the caller as std::runtime_error.
  EXPECT_THROW(store.addCustomers(id, 1, cards), std::runtime_error);
  EXPECT_TRUE(store.customers(id, 1).empty());
  // Each trigger is dropped before the next step so it refuses only its own case.
  store.store().execute("DROP TRIGGER refuse_second_card");

  // The customers go first, then the region: a refused region keeps its customers.
  store.store().execute(
      "CREATE TRIGGER refuse_region BEFORE DELETE ON TBLBOLGELER "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(store.deleteRegion(id), std::runtime_error);
  EXPECT_EQ(regionRows(), 1);
  // Two rows show the customers' delete, which had already run, was rolled back with the refused
  // region delete.
  EXPECT_EQ(customerRows(), 2);
  store.store().execute("DROP TRIGGER refuse_region");

  // rows[1] is card 12; only its delete is refused, so a count of 2 shows the deletion of rows[0]
  // was undone too.
  const auto rows = store.customers(id, 2);
  store.store().execute(
      "CREATE TRIGGER refuse_row BEFORE DELETE ON TBLBOLGELERDETAY WHEN OLD.ID = " +
      std::to_string(rows[1].id) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(store.deleteCustomers({rows[0].id, rows[1].id}), std::runtime_error);
  EXPECT_EQ(customerRows(), 2);
  store.store().execute("DROP TRIGGER refuse_row");

  // The store is usable after each failure.
  EXPECT_EQ(store.addCustomers(id, 1, cards), 3);
}

TEST(Weekdays, SelectorOrderRunsMondayToSunday) {
  std::vector<int> codes;
  for (const Weekday& day : kWeekdays) codes.push_back(day.code);
  // kWeekdays runs Monday (1) to Saturday (6) with Sunday (0) last; weekdayName gives nothing for
  // 7, outside that range.
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(weekdayName(0), "Pazar");
  EXPECT_EQ(weekdayName(1), "Pazartesi");
  EXPECT_FALSE(weekdayName(7));
}

TEST(CardNumbers, OnlyWholeNumbersSurviveTheList) {
  // Tokens are split at commas and trimmed: "x", the empty token, "9 ; 1" (a semicolon does not
  // split) and 99999999999 (beyond int) are dropped, while -1 is kept.
  EXPECT_EQ(parseCardNumbers(" 4, x,-1,,9 ; 1,99999999999,7"), (std::vector<int>{4, -1, 7}));
  // Joining uses bare commas and gives an empty string for no numbers.
  EXPECT_EQ(joinCardNumbers({4, -1, 7}), "4,-1,7");
  EXPECT_TRUE(parseCardNumbers("").empty());
  EXPECT_EQ(joinCardNumbers({}), "");
}

}  // namespace
}  // namespace zt::admin
