// The price protocols' store rules on a real "ZENTARO.DB": incomplete rows refused, rows only
// under a protocol that exists, whole-or-nothing deletes (a failure injected by a trigger that
// strikes after the other deletes succeeded) and campaign rows that can be told apart.
#include "server/admin/rules/protocol_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_paths.h"

namespace zt::admin {
namespace {

// These are the field and comparison codes as stored in the condition rows. kBos and kDolu are the
// comparisons that the tests below accept without a value.
constexpr int kFirmaKodu = 0;
constexpr int kStokKodu = 0;
constexpr int kBaslar = 0;
constexpr int kEsittir = 4;
constexpr int kBos = 6;
constexpr int kDolu = 7;

CustomerConditionFields customerRow() {
  return {kFirmaKodu, kEsittir, "C1"};
}

// A valid stock row: starts with "S", fixed price 12.5, discounts 10, 0, 0 and 0. Each refused
// case below breaks one field of it.
StockConditionFields stockRow() {
  StockConditionFields row;
  row.field = kStokKodu;
  row.comparison = kBaslar;
  row.value = "S";
  row.priceKind = kStockFixedPrice;
  row.price = 12.5;
  row.discounts = {10, 0, 0, 0};
  return row;
}

// A valid campaign row at a fixed price of 0 with 30 payment days. The update test checks that the
// 30 survives.
CampaignFields campaignRow() {
  CampaignFields row;
  row.stockCardNo = 3;
  row.quantity = 10;
  row.targetCardNo = 4;
  row.targetQuantity = 1;
  row.priceKind = kCampaignFixedPrice;
  row.price = 0;
  row.paymentDays = 30;
  return row;
}

// Each test has its own temporary home and so a new "ZENTARO.DB". `home` is declared before
// `store`, so the directory exists before the store opens it.
class ProtocolStoreTest : public testing::Test {
 protected:
  std::int64_t count(const std::string& table, const std::string& where = "1 = 1") {
    // The default condition "1 = 1" counts every row.
    auto rows = store.store().query("SELECT COUNT(*) AS N FROM " + table + " WHERE " + where);
    rows.next();
    return rows.integer("N");
  }
  // Every row of the four tables, as text, to compare before and after a change.
  std::string everything() {
    std::string all;
    for (const char* table :
         {"TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
      auto rows = store.store().query(std::string("SELECT * FROM ") + table + " ORDER BY ID");
      while (rows.next()) {
        all += table;
        for (int c = 0; c < rows.columnCount(); ++c) all += "|" + rows.text(rows.columnName(c));
        all += "\n";
      }
    }
    return all;
  }
  std::int64_t agreement(const std::string& code = "P1") {
    // Creates a header covering 2026 with VAT not included; the code defaults to "P1".
    return store.addAgreement({code, "2026-01-01", "2026-12-31", false});
  }
  // An agreement with two rows of each kind.
  std::int64_t fullAgreement(const std::string& code) {
    // Two rows of each kind, so after a delete each surviving protocol must still own exactly 2
    // rows per table.
    const auto id = agreement(code);
    for (int i = 0; i < 2; ++i) {
      store.addCustomerCondition(id, customerRow());
      store.addStockCondition(id, stockRow());
      store.addCampaign(id, campaignRow());
    }
    return id;
  }

  zt::test::TempDir home;
  ProtocolStore store{home.path()};
};

TEST_F(ProtocolStoreTest, IncompleteRowsAreRefusedAndNothingIsWritten) {
  const auto id = agreement();
  struct Case {
    const char* what;
    std::function<void()> add;
  };
  // Each helper turns a change into a Case action. The action copies a valid row, applies the
  // change and adds the row under `id`. `change` is captured by value and the rest by reference,
  // since the actions run later within this test.
  auto customer = [&](auto change) {
    return [&, change] {
      auto row = customerRow();
      change(row);
      store.addCustomerCondition(id, row);
    };
  };
  auto stock = [&](auto change) {
    return [&, change] {
      auto row = stockRow();
      change(row);
      store.addStockCondition(id, row);
    };
  };
  auto campaign = [&](auto change) {
    return [&, change] {
      auto row = campaignRow();
      change(row);
      store.addCampaign(id, row);
    };
  };
  // Every case breaks exactly one rule on an otherwise valid row, and every one must throw
  // ProtocolRuleError.
  const Case refused[] = {
      {"customer without field", customer([](auto& r) { r.field.reset(); })},
      {"customer field code 14", customer([](auto& r) { r.field = 14; })},
      {"customer without comparison", customer([](auto& r) { r.comparison.reset(); })},
      {"customer comparison 10", customer([](auto& r) { r.comparison = 10; })},
      {"customer comparison -1", customer([](auto& r) { r.comparison = -1; })},
      {"customer without value", customer([](auto& r) { r.value = " "; })},
      {"customer value of 65 characters",
       customer([](auto& r) { r.value = std::string(65, 'x'); })},
      {"stock field code 9", stock([](auto& r) { r.field = 9; })},
      {"stock without comparison", stock([](auto& r) { r.comparison.reset(); })},
      {"stock without value", stock([](auto& r) { r.value.clear(); })},
      {"stock without price kind", stock([](auto& r) { r.priceKind.reset(); })},
      {"stock price kind 2", stock([](auto& r) { r.priceKind = 2; })},
      {"stock without price", stock([](auto& r) { r.price.reset(); })},
      {"stock negative price", stock([](auto& r) { r.price = -1; })},
      {"stock price list 5", stock([](auto& r) {
         // As stock price list numbers, 5, 0 and 2.5 are refused, while 3 is accepted further
         // down.
         r.priceKind = kStockPriceGroup;
         r.price = 5;
       })},
      {"stock price list 0", stock([](auto& r) {
         r.priceKind = kStockPriceGroup;
         r.price = 0;
       })},
      {"stock price list 2.5", stock([](auto& r) {
         r.priceKind = kStockPriceGroup;
         r.price = 2.5;
       })},
      {"stock discount above 100", stock([](auto& r) { r.discounts[3] = 100.5; })},
      {"stock negative discount", stock([](auto& r) { r.discounts[1] = -5; })},
      {"campaign without item", campaign([](auto& r) { r.stockCardNo.reset(); })},
      {"campaign without quantity", campaign([](auto& r) { r.quantity.reset(); })},
      {"campaign quantity 0", campaign([](auto& r) { r.quantity = 0; })},
      {"campaign without target", campaign([](auto& r) { r.targetCardNo.reset(); })},
      {"campaign without target quantity", campaign([](auto& r) { r.targetQuantity.reset(); })},
      {"campaign without price kind", campaign([](auto& r) { r.priceKind.reset(); })},
      {"campaign without price", campaign([](auto& r) { r.price.reset(); })},
      // Kind 1 is the price list for a campaign.
      {"campaign price list 7", campaign([](auto& r) {
         // A campaign price list of 7 is refused, while 4 is accepted below.
         r.priceKind = kCampaignPriceGroup;
         r.price = 7;
       })},
      {"campaign discount 101", campaign([](auto& r) { r.discounts[0] = 101; })},
      {"campaign negative payment term", campaign([](auto& r) { r.paymentDays = -1; })},
  };
  const std::string before = everything();
  for (const Case& c : refused) {
    EXPECT_THROW(c.add(), ProtocolRuleError) << c.what;
  }
  // Every refusal left the tables as they were, so each check happens before any write.
  EXPECT_EQ(everything(), before);

  const Case accepted[] = {
      {"\"Boş\" without value", customer([](auto& r) {
         r.comparison = kBos;
         r.value.clear();
       })},
      {"\"Dolu\" without value", stock([](auto& r) {
         r.comparison = kDolu;
         r.value.clear();
       })},
      {"price list 3", stock([](auto& r) {
         r.priceKind = kStockPriceGroup;
         r.price = 3;
       })},
      {"fixed price 3", stock([](auto& r) {
         r.priceKind = kStockFixedPrice;
         r.price = 3;
       })},
      {"discounts 0 and 100", stock([](auto& r) {
         r.discounts = {0, 100, 0, 0};
       })},
      {"campaign price list 4", campaign([](auto& r) {
         r.priceKind = kCampaignPriceGroup;
         r.price = 4;
       })},
  };
  for (const Case& c : accepted) {
    EXPECT_NO_THROW(c.add()) << c.what;
  }
  // Of the accepted rows, one is a customer condition, four are stock conditions ("Dolu", price
  // list 3, fixed price 3 and the discounts case) and one is a campaign.
  EXPECT_EQ(count("TBLPROTOKOLCARI"), 1);
  EXPECT_EQ(count("TBLPROTOKOLSTOK"), 4);
  EXPECT_EQ(count("TBLPROTOKOLKAMPANYA"), 1);
  // The fixed price and the price list, both with price 3, are stored under different FIYATTIP
  // values, one row each.
  EXPECT_EQ(count("TBLPROTOKOLSTOK", "FIYATTIP = 0 AND FIYAT = 3"), 1);
  EXPECT_EQ(count("TBLPROTOKOLSTOK", "FIYATTIP = 1 AND FIYAT = 3"), 1);

  // An update is held to the same rules and leaves the stored row as it was.
  const auto stored = store.stockConditions(id).front();
  auto broken = stored.fields;
  broken.price.reset();
  // The refused update leaves the stored price as it was.
  EXPECT_THROW(store.updateStockCondition(stored.id, broken), ProtocolRuleError);
  EXPECT_EQ(store.stockConditions(id).front().fields.price, stored.fields.price);
}

TEST_F(ProtocolStoreTest, DatesAreRequiredAndTheEndIsNotBeforeTheStart) {
  const struct {
    const char* start;
    const char* end;
    bool ok;
  } cases[] = {
      {"", "2026-12-31", false},           {"2026-01-01", "", false},
      {"2026-12-31", "2026-01-01", false}, {"31.02.2026", "2026-12-31", false},
      {"yarın", "2026-12-31", false},      {"15.06.2026", "15.06.2026", true},
      {"2026-01-01", "01.02.2026", true},
  };
  // Empty dates, an end before the start, 31.02 and a word are refused. Both "2026-01-01" and
  // "15.06.2026" forms are accepted, and start and end may be the same day.
  for (const auto& c : cases) {
    const AgreementFields fields{"P", c.start, c.end, true};
    if (c.ok) {
      EXPECT_NO_THROW(store.addAgreement(fields)) << c.start << " - " << c.end;
    } else {
      EXPECT_THROW(store.addAgreement(fields), ProtocolRuleError) << c.start << " - " << c.end;
    }
  }
  EXPECT_EQ(count("TBLPROTOKOLBASLIK"), 2);
  // The accepted "15.06.2026" case is stored as "2026-06-15 00:00:00", with KDVDAHIL 1 from the
  // fields.
  EXPECT_EQ(count("TBLPROTOKOLBASLIK",
                  "BASLAMA = '2026-06-15 00:00:00' AND BITIS = '2026-06-15 00:00:00' AND "
                  "KDVDAHIL = 1"),
            1);

  const auto id = agreement("P2");
  EXPECT_THROW(store.updateAgreement(id, {"P2", "2026-05-01", "2026-04-30", false}),
               ProtocolRuleError);
  store.updateAgreement(id, {"P2x", "2026-05-01", "2026-05-31", true});
  const auto list = store.agreements();
  EXPECT_EQ(list.back().fields.code, "P2x");
  EXPECT_EQ(list.back().fields.start, "2026-05-01");
  EXPECT_EQ(list.back().fields.end, "2026-05-31");
  EXPECT_TRUE(list.back().fields.vatIncluded);
  // Clearing the VAT flag is stored as KDVDAHIL 0, just as setting it was stored.
  store.updateAgreement(id, {"P2x", "2026-05-01", "2026-05-31", false});
  EXPECT_EQ(count("TBLPROTOKOLBASLIK", "ID = " + std::to_string(id) + " AND KDVDAHIL = 0"), 1);
  // An update of an id with no header is refused; 33 characters are too many for a code.
  EXPECT_THROW(store.updateAgreement(id + 100, {"P", "2026-05-01", "2026-05-31", false}),
               ProtocolRuleError);
  EXPECT_THROW(store.addAgreement({std::string(33, 'K'), "2026-05-01", "2026-05-31", false}),
               ProtocolRuleError);
}

TEST_F(ProtocolStoreTest, RowsGoOnlyUnderAProtocolThatExists) {
  const auto id = agreement();
  const auto row = store.addCustomerCondition(id, customerRow());
  // Deleting the protocol also removes the customer row added under it, so `row` no longer exists.
  store.deleteAgreement(id);
  const std::string before = everything();
  EXPECT_THROW(store.addCustomerCondition(id, customerRow()), ProtocolRuleError);
  EXPECT_THROW(store.addStockCondition(id, stockRow()), ProtocolRuleError);
  EXPECT_THROW(store.addCampaign(id, campaignRow()), ProtocolRuleError);
  // Id 0 is refused like the deleted id, and the dump below shows that none of these calls wrote
  // anything.
  EXPECT_THROW(store.addCustomerCondition(0, customerRow()), ProtocolRuleError);
  EXPECT_THROW(store.updateCustomerCondition(row, customerRow()), ProtocolRuleError);
  EXPECT_EQ(everything(), before);
}

TEST_F(ProtocolStoreTest, DeletingAProtocolRemovesExactlyItsOwnRows) {
  const auto first = fullAgreement("P1");
  const auto second = fullAgreement("P2");
  const auto third = fullAgreement("P3");
  // The middle protocol is removed. Each detail table keeps 4 rows, and all of them belong to the
  // first or the third protocol.
  store.deleteAgreement(second);
  const std::string others =
      "PROTOKOLID IN (" + std::to_string(first) + ", " + std::to_string(third) + ")";
  for (const char* table : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
    EXPECT_EQ(count(table), 4) << table;
    EXPECT_EQ(count(table, others), 4) << table;
  }
  ASSERT_EQ(store.agreements().size(), 2u);
  // agreements() lists the survivors in ID order.
  EXPECT_EQ(store.agreements()[0].id, first);
  EXPECT_EQ(store.agreements()[1].id, third);
}

TEST_F(ProtocolStoreTest, AFailureAfterTheConditionsWereDeletedLeavesEverything) {
  const auto id = fullAgreement("P1");
  fullAgreement("P2");
  // The header is deleted last: by then the three other deletes have succeeded.
  store.store().execute(
      "CREATE TRIGGER KEEP_HEADER BEFORE DELETE ON TBLPROTOKOLBASLIK "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = everything();
  try {
    store.deleteAgreement(id);
    ADD_FAILURE() << "the delete reported success";
  } catch (const ProtocolRuleError&) {
    ADD_FAILURE() << "a store failure came as a refusal";
  } catch (const std::runtime_error& error) {
    // A store failure arrives as a plain runtime_error carrying the store's message, not as a rule
    // refusal.
    EXPECT_NE(std::string(error.what()).find("disk full"), std::string::npos);
  }
  EXPECT_EQ(everything(), before);
  // P1 still owns both of its customer rows.
  EXPECT_EQ(count("TBLPROTOKOLCARI", "PROTOKOLID = " + std::to_string(id)), 2);

  store.store().execute("DROP TRIGGER KEEP_HEADER");
  store.deleteAgreement(id);  // the connection is usable again: no transaction was left open
  EXPECT_EQ(count("TBLPROTOKOLBASLIK"), 1);
}

TEST_F(ProtocolStoreTest, CampaignRowsHaveTheirOwnIdsAndAreEditedAndDeletedOneByOne) {
  const auto id = agreement();
  const auto a = store.addCampaign(id, campaignRow());
  const auto b = store.addCampaign(id, campaignRow());
  const auto c = store.addCampaign(agreement("P2"), campaignRow());
  // Rows added one after another get different IDs, even across protocols, and none is left
  // without an ID.
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(count("TBLPROTOKOLKAMPANYA", "ID IS NULL"), 0);

  auto changed = campaignRow();
  changed.quantity = 24;
  changed.priceKind = kCampaignPriceGroup;
  changed.price = 2;
  // Only row b takes the new quantity 24 and the price list 2; row a keeps its 10. The 30 payment
  // days come from the changed row itself.
  store.updateCampaign(b, changed);
  const auto rows = store.campaigns(id);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields.quantity, 10);
  EXPECT_EQ(rows[1].fields.quantity, 24);
  EXPECT_EQ(rows[1].fields.priceKind, kCampaignPriceGroup);
  EXPECT_EQ(rows[1].fields.paymentDays, 30);

  // Deleting a leaves b as P1's only campaign.
  store.deleteCampaign(a);
  ASSERT_EQ(store.campaigns(id).size(), 1u);
  EXPECT_EQ(store.campaigns(id)[0].id, b);
  // A new row takes a number above every one in use.
  EXPECT_GT(store.addCampaign(id, campaignRow()), c);
  // Updating a row that has been deleted is refused.
  EXPECT_THROW(store.updateCampaign(a, campaignRow()), ProtocolRuleError);
}

TEST_F(ProtocolStoreTest, CampaignRowsLeftWithoutAnIdGetOneWhenTheStoreOpens) {
  const auto id = agreement();
  store.addCampaign(id, campaignRow());
  // Two rows are written directly without an ID, as older data may hold them.
  store.store().execute("INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR) VALUES (" +
                        std::to_string(id) +
                        ", 5, 1); INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, "
                        "MIKTAR) VALUES (" +
                        std::to_string(id) + ", 6, 1)");
  // Opening a second store on the same home numbers the rows that lack an ID. The checks then go
  // through the first store's connection and find three rows, each with its own ID.
  ProtocolStore reopened(home.path());
  EXPECT_EQ(count("TBLPROTOKOLKAMPANYA", "ID IS NULL"), 0);
  EXPECT_EQ(count("TBLPROTOKOLKAMPANYA", "1 = 1"), 3);
  auto distinct = store.store().query("SELECT COUNT(DISTINCT ID) AS N FROM TBLPROTOKOLKAMPANYA");
  distinct.next();
  EXPECT_EQ(distinct.integer("N"), 3);
}

}  // namespace
}  // namespace zt::admin
