// Money on the whole road, terminal to ERP: what a customer owes and pays is the same amount on
// both sides, and a stock card made on the terminal is priced the same way on both sides.
#include <gtest/gtest.h>

#include <string>

#include "document_terminal.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "mobile/operations/new_stock_card.h"
#include "support/demo_server.h"

namespace zt::mobile::ops::test {
namespace {

class MoneyRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runFullRebuild(terminal.dm()));
    terminal.dm().openStandardDatabase();
  }

  TMusteri firstCustomer() {
    const QueryResult r = terminal.db().query(
        "SELECT KARTNO, FIRMAADI, BAKIYE FROM TBLCARI WHERE COALESCE(DELETED, 0) = 0 "
        "ORDER BY KARTNO LIMIT 1");
    TMusteri customer;
    customer.KartNo = static_cast<std::int32_t>(r.integer(0, "KARTNO"));
    customer.FirmaAdi = r.text(0, "FIRMAADI");
    customer.Bakiye = r.number(0, "BAKIYE");
    customer.FiyatGrubu = 1;
    return customer;
  }

  double erpNumber(const std::string& sql) {
    auto rows = server.erp().open(sql);
    return rows->next() && !rows->firstIsNull() ? rows->numberAt(0) : 0;
  }

  void uploadOnce() {
    TSendThread upload(terminal.dm(), UploadTiming{{}, {}, {}});
    const UploadReport report = upload.UploadCycle();
    ASSERT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  }

  zt::test::DemoServer server{{.stockCards = 12, .customers = 4, .programType = 6}};
  DocumentTerminal terminal{server.port()};
};

TEST_F(MoneyRoadTest, AClosedInvoiceLeavesTheBalanceUnchangedOnBothSides) {
  const TMusteri customer = firstCustomer();
  const std::string erpBalance =
      "SELECT BAKIYE FROM TBLCARI WHERE KARTNO = " + formatInteger(customer.KartNo);
  // The balance as the ERP's postings recompute it, from its account view.
  const double erpBefore =
      erpNumber("SELECT SUM(CARIBORC - CARIALACAK) FROM CARIDOKUM WHERE CARIID = " +
                formatInteger(customer.KartNo));
  const double terminalBefore = terminal.balance(customer.KartNo);

  // 10,01 with 3 % off: 9,7097 before VAT, whatever the item's rate a total with more than two
  // decimals before it is rounded.
  auto ed = terminal.editor(0, customer);
  ed->addPicked(
      {{terminal.integer("SELECT MIN(KARTNO) FROM TBLBIRIMLEREX"),
        terminal.integer("SELECT STOKID FROM TBLBIRIMLEREX ORDER BY KARTNO LIMIT 1"), 1}});
  ASSERT_EQ(ed->document().lines().size(), 1u);
  LineChanges changes;
  changes.price = "10,01";
  changes.discount1 = "3";
  ASSERT_TRUE(ed->editLine(0, changes));
  ASSERT_TRUE(ed->save({"KF-YOL", "14.03.2026", "", "", true}, saveMoment()).has_value());
  EXPECT_NEAR(terminal.balance(customer.KartNo), terminalBefore, 1e-9);

  const std::string collections =
      "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE CARIID = " + formatInteger(customer.KartNo);
  const std::int64_t collectionsBefore = server.erpValue(collections);
  uploadOnce();
  ASSERT_EQ(zt::test::settled([&] { return server.erpValue(collections); }, collectionsBefore + 1),
            collectionsBefore + 1);
  ASSERT_EQ(zt::test::settled(
                [&] {
                  return server.erpValue(
                      "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = N'KF-YOL'");
                },
                1),
            1);
  EXPECT_NEAR(erpNumber(erpBalance), erpBefore, 1e-9);
  // The invoice owes what the collection paid, in kuruş.
  EXPECT_NEAR(erpNumber("SELECT TUTARI FROM TBLSATFATBASLIK WHERE BELGENO = N'KF-YOL'"),
              erpNumber("SELECT MAX(TUTARI) FROM TBLCARIGIRIS WHERE CARIID = " +
                        formatInteger(customer.KartNo)),
              1e-9);
}

TEST_F(MoneyRoadTest, ANewStockCardMeansTheSameOnBothSidesAndSellsToEveryPriceGroup) {
  NewStockInput card;
  card.stokKodu = "YENI-118";
  card.cinsi = "Yeni Ürün";
  card.kdv = "18";
  card.barkod = "2000000001187";
  card.satisFiyati = "118";
  card.alisFiyati = "59";
  saveNewStockCard(terminal.db(), card);

  // A customer of price group 4 buys it at the typed price before the office has seen it.
  TMusteri customer = firstCustomer();
  customer.FiyatGrubu = 4;
  auto ed = terminal.editor(0, customer);
  ed->scanBarcode("2000000001187", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_DOUBLE_EQ(ed->document().lines()[0].Fiyat, 100);
  EXPECT_DOUBLE_EQ(ed->document().totals().total, 118);
  ASSERT_TRUE(ed->save({"YS-YOL", "14.03.2026", "", "", false}, saveMoment()).has_value());

  uploadOnce();
  const std::string invoice = "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = N'YS-YOL'";
  ASSERT_EQ(zt::test::settled([&] { return server.erpValue(invoice); }, 1), 1);
  EXPECT_DOUBLE_EQ(erpNumber("SELECT TUTARI FROM TBLSATFATBASLIK WHERE BELGENO = N'YS-YOL'"), 118);

  // The office's card holds what the terminal's holds: net prices in every list.
  const std::int64_t stock =
      server.erpValue("SELECT KARTNO FROM TBLSTOKLAR WHERE STOKKODU = N'YENI-118'");
  ASSERT_GT(stock, 0);
  EXPECT_EQ(terminal.integer("SELECT KARTNO FROM TBLSTOKLAR WHERE STOKKODU = 'YENI-118'"), stock);
  EXPECT_EQ(
      server.erpValue("SELECT KDVDAHIL FROM TBLSTOKLAR WHERE KARTNO = " + formatInteger(stock)),
      terminal.integer("SELECT KDVDAHIL FROM TBLSTOKLAR WHERE KARTNO = " + formatInteger(stock)));
  for (const char* family : {"SATISFIYATI", "ALISFIYATI"}) {
    for (int list = 1; list <= 4; ++list) {
      const std::string column = family + formatInteger(list);
      SCOPED_TRACE(column);
      const std::string sql =
          "SELECT " + column + " FROM TBLBIRIMLEREX WHERE STOKID = " + formatInteger(stock);
      EXPECT_DOUBLE_EQ(erpNumber(sql), std::string(family) == "SATISFIYATI" ? 100 : 50);
      EXPECT_DOUBLE_EQ(terminal.number(sql), erpNumber(sql));
    }
  }
}

}  // namespace
}  // namespace zt::mobile::ops::test
