// The reports of the terminal's stored documents: rows, marks, amounts and totals by kind, sending
// one again, the lines behind a row and the counts of what still waits to be posted.
#include "mobile/operations/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/core/document_kinds.h"
#include "mobile/operations/local_terminal.h"

namespace zt::mobile::ops::test {
namespace {

class ReportsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Card number 5 is given to two rows, ID 1 and ID 3, so that a document of card 5 can be
    // checked to still give one report row.
    t.exec(
        "INSERT INTO TBLCARI (ID, KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, BAKIYE, DELETED) "
        "VALUES (1, 5, 'C-5', 'Ak Market', 'Ak Market Gıda Ltd.', 10, 0), "
        "(2, 6, 'C-6', 'Öz Gıda', 'Öz Gıda A.Ş.', 0, 0), "
        "(3, 5, 'C-5-OLD', 'Eski Ak', 'Eski Ak', 0, 0)");  // a second row of card 5
    // Warehouses 1 and 3 carry names, which the warehouse reports show in place of the numbers in
    // DEPOID and GIRDEPOID.
    t.exec("INSERT INTO TBLDEPOLAR (KARTNO, ACIKLAMA) VALUES (1, 'Merkez Depo'), (3, 'Araç 3')");
  }

  // Builds the INSERT by plain concatenation. tutari and entegre go in unquoted, so a test can
  // pass SQL literals such as "100.004" or "NULL". belgeNo and tarih are put in single quotes
  // without escaping. customer is a customer card number such as 5 or 6, not a TBLCARI ID.
  void addInvoice(const std::string& table, int kartno, const std::string& belgeNo, int customer,
                  const std::string& tarih, const std::string& tutari, const std::string& entegre) {
    t.exec("INSERT INTO " + table + " (KARTNO, BELGENO, CARIID, TARIH, TUTARI, ENTEGRE) VALUES (" +
           std::to_string(kartno) + ", '" + belgeNo + "', " + std::to_string(customer) + ", '" +
           tarih + "', " + tutari + ", " + entegre + ")");
  }

  // gtest builds a new fixture for every test, so each test starts from this terminal plus only
  // the rows added in SetUp.
  LocalTerminal t;
};

// Kind 3 is the sales invoice report. The second argument of readReport is the customer listing
// choice, and 1 shows FIRMAADI.
TEST_F(ReportsTest, SalesInvoicesShowRoundedAmountsMarksAndTheirTotal) {
  // Inserted out of date order: the report goes by date.
  addInvoice("TBLSATFATBASLIK", 2, "A-2", 6, "2026-03-15", "50", "0");
  addInvoice("TBLSATFATBASLIK", 1, "A-1", 5, "2026-03-14", "100.004", "1");
  const Report report = readReport(t.db(), 3, 1);
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(report.rows[0].kartno, 1);
  EXPECT_EQ(report.rows[0].caption, "A-1");
  // The sub-items are the customer, the date as dd.MM.yyyy, the mark (E for ENTEGRE 1, H for 0)
  // and the amount rounded to two places with a decimal comma: 100.004 becomes 100,00.
  EXPECT_EQ(report.rows[0].subItems,
            (std::vector<std::string>{"Ak Market", "14.03.2026", "E", "100,00"}));
  EXPECT_EQ(report.rows[1].subItems,
            (std::vector<std::string>{"Öz Gıda", "15.03.2026", "H", "50,00"}));
  // The total is exactly 150.0, not 150.004, so it adds the amounts already rounded to two places
  // (100.00 + 50).
  EXPECT_DOUBLE_EQ(report.total, 150.0);
  EXPECT_EQ(report.totalText, "İşlemler Toplamı: 150,00");
  EXPECT_TRUE(reportKind(3).showsTotal);
}

TEST_F(ReportsTest, TheTotalIsAddedInDoublePrecisionAndGrouped) {
  // In single precision 16777216 + 0.01 loses the cents.
  addInvoice("TBLALFATBASLIK", 1, "B-1", 5, "2026-03-14", "16777216", "0");
  addInvoice("TBLALFATBASLIK", 2, "B-2", 5, "2026-03-14", "0.01", "0");
  const Report report = readReport(t.db(), 4, 1);
  EXPECT_EQ(report.rows[0].subItems.back(), "16.777.216,00");
  // Dots group every three digits, and the 0.01 survives: 16777216 + 0.01 = 16777216.01.
  EXPECT_EQ(report.totalText, "İşlemler Toplamı: 16.777.216,01");
}

// Kinds 10 and 11 are the order reports. Their totalText is still built from the rounded amounts
// (100.00 + 50 = 150,00); only showsTotal tells them apart from the invoice kinds.
TEST_F(ReportsTest, AnOrderReportAddsUpItsTotalButDoesNotShowIt) {
  addInvoice("TBLALSIPBASLIK", 1, "S-1", 5, "2026-03-14", "100.004", "0");
  addInvoice("TBLALSIPBASLIK", 2, "S-2", 5, "2026-03-14", "50", "0");
  EXPECT_EQ(readReport(t.db(), 10, 1).totalText, "İşlemler Toplamı: 150,00");
  EXPECT_FALSE(reportKind(10).showsTotal);
  EXPECT_FALSE(reportKind(11).showsTotal);
}

// Kind 7 is the sales waybill report. Choice 0 shows FIRMAKODU, 1 shows FIRMAADI and 2 shows
// FIRMAUNVANI, while a choice outside these, such as 7, falls back to FIRMAADI.
TEST_F(ReportsTest, TheCustomerColumnFollowsTheUsersListingChoice) {
  addInvoice("TBLSATIRSBASLIK", 1, "I-1", 5, "2026-03-14", "1", "0");
  const struct {
    int cariListeleme;
    const char* shown;
  } cases[] = {{0, "C-5"}, {1, "Ak Market"}, {2, "Ak Market Gıda Ltd."}, {7, "Ak Market"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cariListeleme);
    const Report report = readReport(t.db(), 7, c.cariListeleme);
    ASSERT_EQ(report.rows.size(), 1u);  // the card's second row does not double it
    EXPECT_EQ(report.rows[0].subItems[0], c.shown);
  }
}

TEST_F(ReportsTest, EachReportKindReadsItsOwnTable) {
  const struct {
    int kind;
    const char* title;
    const char* table;
  } cases[] = {
      {3, "Satış Faturası Raporları", "TBLSATFATBASLIK"},
      {4, "Alış Faturası Raporları", "TBLALFATBASLIK"},
      {5, "Satış İade Faturası Raporları", "TBLSATFATIADEBASLIK"},
      {6, "Alış İade Faturası Raporları", "TBLALFATIADEBASLIK"},
      {7, "Satış İrsaliyesi Raporları", "TBLSATIRSBASLIK"},
      {8, "Alış İrsaliyesi Raporları", "TBLALIRSBASLIK"},
      {10, "Alınan Sipariş Raporları", "TBLALSIPBASLIK"},
      {11, "Verilen Sipariş Raporları", "TBLVERSIPBASLIK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const ReportKind& kind = reportKind(c.kind);
    EXPECT_EQ(kind.title, c.title);
    ASSERT_TRUE(kind.documentKind);
    // The document kind printed and sent again is the one whose table the report lists.
    EXPECT_EQ(documentKind(*kind.documentKind).headerTable(), c.table);
    // Each kind gets its own KARTNO, 40 plus the kind, so a row read from another kind's table
    // would show up here with the wrong kartno.
    addInvoice(c.table, 40 + c.kind, "K-" + std::to_string(c.kind), 5, "2026-03-14", "1", "0");
    const Report report = readReport(t.db(), c.kind, 1);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].kartno, 40 + c.kind);
  }
  // Valid report kinds are 0 to 11, and anything outside throws std::out_of_range. Kind 0, the
  // counts, offers no print.
  EXPECT_THROW(reportKind(12), std::out_of_range);
  EXPECT_THROW(reportKind(-1), std::out_of_range);
  EXPECT_FALSE(reportKind(0).showsPrint);
}

// Count rows are grouped by SAYIMADI and ordered by name, so Raf A comes first although it was
// inserted after Raf B. Each group's only sub-item is its mark. Raf A has both rows at 1 and gets
// E. Raf B has one row at 0 and gets H. Raf C's NULL counts as not posted and also gets H.
TEST_F(ReportsTest, ACountIsPostedOnlyWhenEveryOneOfItsRowsIs) {
  t.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES "
      "('Raf B', 1, 1, 1), ('Raf B', 2, 1, 0), ('Raf A', 1, 1, 1), ('Raf A', 2, 3, 1), "
      "('Raf C', 1, 1, NULL)");
  const Report report = readReport(t.db(), 0, 1);
  ASSERT_EQ(report.rows.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Raf A", "E"}, {"Raf B", "H"}, {"Raf C", "H"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.rows[i].caption, expected[i].first);
    EXPECT_EQ(report.rows[i].subItems, std::vector<std::string>{expected[i].second});
  }
}

// For kind 1, the transfers, the caption is the receiving warehouse (GIRDEPOID 3). For kind 2, the
// receipts, it is the sending warehouse (DEPOID 3). The date shows the time only when the stored
// value has one.
TEST_F(ReportsTest, WarehouseReportsShowTheWarehouseTheirColumnNames) {
  // A transfer from 1 to 3, and a receipt from 3 into 1.
  t.exec(
      "INSERT INTO TBLDEPOHAREKETBASLIK (KARTNO, DEPOID, GIRDEPOID, TARIH, ENTEGRE) VALUES "
      "(1, 1, 3, '2026-03-14 09:26:53', 1)");
  t.exec(
      "INSERT INTO TBLDEPOKABULBASLIK (KARTNO, DEPOID, GIRDEPOID, TARIH, ENTEGRE) VALUES "
      "(4, 3, 1, '2026-03-14', 0)");
  EXPECT_EQ(reportKind(1).columns[0].caption, "Giriş Deposu");
  const Report transfers = readReport(t.db(), 1, 1);
  ASSERT_EQ(transfers.rows.size(), 1u);
  EXPECT_EQ(transfers.rows[0].caption, "Araç 3");
  EXPECT_EQ(transfers.rows[0].subItems, (std::vector<std::string>{"14.03.2026 09:26:53", "E"}));

  EXPECT_EQ(reportKind(2).columns[0].caption, "Çıkış Deposu");
  const Report receipts = readReport(t.db(), 2, 1);
  ASSERT_EQ(receipts.rows.size(), 1u);
  EXPECT_EQ(receipts.rows[0].kartno, 4);
  EXPECT_EQ(receipts.rows[0].caption, "Araç 3");
  EXPECT_EQ(receipts.rows[0].subItems, (std::vector<std::string>{"14.03.2026", "H"}));
}

// Kind 9 lists collections by customer card 6, Öz Gıda. 1234.567 rounds to 1.234,57 in both the
// row and the total.
TEST_F(ReportsTest, CollectionsAreListedByCustomer) {
  t.exec(
      "INSERT INTO TBLCARIGIRIS (KARTNO, CARIID, TARIH, TUTARI, ENTEGRE) VALUES "
      "(1, 6, '2026-03-14', 1234.567, 1)");
  const Report report = readReport(t.db(), 9, 1);
  ASSERT_EQ(report.rows.size(), 1u);
  EXPECT_EQ(report.rows[0].caption, "Öz Gıda");
  EXPECT_EQ(report.rows[0].subItems, (std::vector<std::string>{"14.03.2026", "E", "1.234,57"}));
  EXPECT_EQ(report.totalText, "İşlemler Toplamı: 1.234,57");
}

// sendAgain sets ENTEGRE back to 0 for the chosen document only. For a count this means every row
// sharing its name.
TEST_F(ReportsTest, SendAgainResetsOnlyTheChosenDocument) {
  t.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES "
      "('Raf ''A''', 1, 1, 1), ('Raf ''A''', 2, 1, 1), ('Raf B', 1, 1, 1)");
  addInvoice("TBLSATFATBASLIK", 1, "A-1", 5, "2026-03-14", "1", "1");
  addInvoice("TBLSATFATBASLIK", 2, "A-2", 5, "2026-03-14", "1", "1");
  t.exec("INSERT INTO TBLCARIGIRIS (KARTNO, CARIID, TUTARI, ENTEGRE) VALUES (3, 5, 1, 1)");

  const Report counts = readReport(t.db(), 0, 1);
  ASSERT_EQ(counts.rows[0].caption, "Raf 'A'");
  sendAgain(t.db(), 0, counts.rows[0]);
  // Both rows of Raf 'A' are reset, so the count is 2, while Raf B stays posted.
  EXPECT_EQ(t.integer("SELECT COUNT(*) FROM TBLSAYIM WHERE ENTEGRE = 0"), 2);
  EXPECT_EQ(t.integer("SELECT ENTEGRE FROM TBLSAYIM WHERE SAYIMADI = 'Raf B'"), 1);

  // Of the two sales invoices, only the one on the chosen row is reset, and here that is KARTNO 2.
  sendAgain(t.db(), 3, readReport(t.db(), 3, 1).rows[1]);
  EXPECT_EQ(t.integer("SELECT KARTNO FROM TBLSATFATBASLIK WHERE ENTEGRE = 0"), 2);
  EXPECT_EQ(t.integer("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1"), 1);

  sendAgain(t.db(), 9, readReport(t.db(), 9, 1).rows[0]);
  EXPECT_EQ(t.integer("SELECT ENTEGRE FROM TBLCARIGIRIS"), 0);
  EXPECT_FALSE(t.db().inTransaction());  // committed
}

// Lines are found by FATURAID, which equals the header's KARTNO 1, and ordered by SIRANO, so Çay
// (SIRANO 0) comes first. The unit name comes from the TBLBIRIMLEREX rows whose KARTNO is the
// BIRIMID. Unit 11 has two barcode rows, yet its line appears once. The amount is quantity times
// price: 3 × 2.5 = 7.5 and 1.5 × 20 = 30. The line of invoice 2 is left out.
TEST_F(ReportsTest, LinesOfADocumentInLineOrderWithUnitAndAmount) {
  t.exec("INSERT INTO TBLSTOKLAR (KARTNO, CINSI) VALUES (1, 'Çay'), (2, 'Şeker')");
  t.exec(
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, BARKOD) VALUES (11, 1, 'ADET', 'a'), "
      "(11, 1, 'ADET', 'b'), (21, 2, 'KG', 'c')");
  t.exec(
      "INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, FIYATI, SIRANO) VALUES "
      "(1, 2, 21, 1.5, 20, 1), (1, 1, 11, 3, 2.5, 0), (2, 1, 11, 9, 9, 0)");
  const std::vector<ReportLine> lines = reportLines(t.db(), 3, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].item, "Çay");
  EXPECT_EQ(lines[0].unit, "ADET");
  EXPECT_DOUBLE_EQ(lines[0].quantity, 3);
  EXPECT_DOUBLE_EQ(lines[0].amount, 7.5);
  EXPECT_EQ(lines[1].item, "Şeker");
  EXPECT_DOUBLE_EQ(lines[1].amount, 30);
  // Counts (kind 0) and collections (kind 9) have no lines, so both give an empty list.
  EXPECT_TRUE(reportLines(t.db(), 0, 1).empty());
  EXPECT_TRUE(reportLines(t.db(), 9, 1).empty());
}

// pendingCounts gives one row per module in a fixed order, with zeros included.
TEST_F(ReportsTest, PendingCountsHaveThirteenRowsInOrderEvenWhenAllAreZero) {
  const std::vector<std::string> modules{"SAYIM",
                                         "STOK HAREKET",
                                         "DEPO HAREKET",
                                         "DEPO KABUL",
                                         "SATIŞ FATURASI",
                                         "ALIŞ FATURASI",
                                         "SATIŞ İADE FATURASI",
                                         "ALIŞ İADE FATURASI",
                                         "SATIŞ İRSALİYESİ",
                                         "ALIŞ İRSALİYESİ",
                                         "ALINAN SİPARİŞ",
                                         "VERİLEN SİPARİŞ",
                                         "TAHSİLAT"};
  std::vector<PendingCount> counts = pendingCounts(t.db());
  ASSERT_EQ(counts.size(), modules.size());
  for (std::size_t i = 0; i < modules.size(); ++i) {
    EXPECT_EQ(counts[i].modul, modules[i]);
    EXPECT_EQ(counts[i].adet, 0);
  }

  // A count waits while any of its rows does; a NULL mark is not posted.
  t.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, ENTEGRE) VALUES ('Raf A', 0), ('Raf A', 0), "
      "('Raf B', 1), ('Raf B', 0), ('Raf C', 1)");
  addInvoice("TBLSATFATBASLIK", 1, "A-1", 5, "2026-03-14", "1", "0");
  addInvoice("TBLSATFATBASLIK", 2, "A-2", 5, "2026-03-14", "1", "NULL");
  addInvoice("TBLSATFATBASLIK", 3, "A-3", 5, "2026-03-14", "1", "1");
  t.exec("INSERT INTO TBLCARIGIRIS (KARTNO, ENTEGRE) VALUES (1, 0)");
  counts = pendingCounts(t.db());
  // Raf A and Raf B each have an unposted row, and Raf C is fully posted, so the count is 2
  // counts, not 3 rows. The invoices with ENTEGRE 0 and NULL both wait, giving 2.
  EXPECT_EQ(counts[0].adet, 2);   // SAYIM
  EXPECT_EQ(counts[4].adet, 2);   // SATIŞ FATURASI
  EXPECT_EQ(counts[5].adet, 0);   // ALIŞ FATURASI
  EXPECT_EQ(counts[12].adet, 1);  // TAHSİLAT
}

}  // namespace
}  // namespace zt::mobile::ops::test
