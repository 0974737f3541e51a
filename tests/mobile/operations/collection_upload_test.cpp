// A collection of every item kind saved on a terminal filled from the demo ERP, one upload cycle,
// and the collection in the ERP: numbered by the office, its cheque, note and card under
// portfolio numbers, and the customer's balance recomputed from the account.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "mobile/operations/collection.h"
#include "mobile/operations/collection_save.h"
#include "support/demo_server.h"

namespace zt::mobile::ops::test {
namespace {

// Saves a collection with every item kind on a terminal rebuilt from a demo ERP server, runs one
// upload cycle and checks the ERP copy: one header numbered by the office, four detail rows,
// cheque, note and card rows under portfolio numbers, and the customer's balance recomputed from
// the account. The numbered helper accepts only the given prefix followed by exactly eight ASCII
// digits, so for TH, TH00000012 passes and TH123 fails; the unsigned char cast keeps isdigit
// defined for bytes above 127. The erpText and erpNumber lambdas turn a missing or null first
// value into an empty string or 0.
bool numbered(const std::string& text, const std::string& prefix) {
  if (text.size() != prefix.size() + 8 || text.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

TEST(CollectionUpload, ACollectionReachesTheErpOnceWithItsNumbersAndTheBalance) {
  // A demo ERP with 12 stock cards and 4 customers; runFullRebuild copies it into the terminal
  // before the standard database is opened.
  zt::test::DemoServer server({.stockCards = 12, .customers = 4, .programType = 6});
  DocumentTerminal terminal(server.port());
  ASSERT_TRUE(runFullRebuild(terminal.dm()));
  terminal.dm().openStandardDatabase();

  // Picks the first customer not deleted; COALESCE counts a null DELETED as not deleted.
  const QueryResult customerRow = terminal.db().query(
      "SELECT KARTNO FROM TBLCARI WHERE COALESCE(DELETED, 0) = 0 ORDER BY KARTNO LIMIT 1");
  ASSERT_EQ(customerRow.size(), 1u);
  const std::optional<TMusteri> customer =
      readCustomer(terminal.db(), customerRow.integer(0, "KARTNO"), 0);
  ASSERT_TRUE(customer.has_value());
  const std::string cariId = formatInteger(customer->KartNo);

  const auto erpText = [&](const std::string& sql) {
    auto rows = server.erp().open(sql);
    return rows->next() && !rows->firstIsNull() ? rows->firstText() : std::string();
  };
  const auto erpNumber = [&](const std::string& sql) {
    auto rows = server.erp().open(sql);
    return rows->next() && !rows->firstIsNull() ? std::stod(rows->firstText()) : 0.0;
  };
  const std::string account =
      "SELECT SUM(CARIBORC) - SUM(CARIALACAK) FROM CARIDOKUM WHERE CARIID = " + cariId;
  const double accountBefore = erpNumber(account);

  Collection collection(*customer);
  const auto add = [&](PaymentKind kind, const std::vector<std::string>& texts) {
    TahsilatItem item = newItem(kind, saveMoment());
    writeItemTexts(item, texts);
    collection.add(item, saveMoment());
  };
  add(PaymentKind::Cash, {"100,5"});
  add(PaymentKind::Cheque, {"Ziraat", "Kadıköy", "123", "ÇK-77", "Ali", "İstanbul", "01.03.2026",
                            "Ayşe", "30.04.2026", "200,25"});
  add(PaymentKind::Note, {"Fatma", "Mehmet", "Ankara", "02.03.2026", "Ankara", "Çankaya", "1",
                          "SN-7", "Adres", "", "15.05.2026", "300"});
  add(PaymentKind::Card,
      {"Garanti", "Bonus", "POS-9", "13.03.2026", "4111", "31.12.2028", "A1", "3", "49,99"});
  // No special codes are given; the description YOL-TAHSİLAT is how the ERP rows are found later.
  const std::int64_t kartno = saveCollection(
      terminal.db(), collection, {"14.03.2026", "YOL-TAHSİLAT", {}}, terminal.rights, saveMoment());
  EXPECT_NEAR(terminal.balance(customer->KartNo), customer->Bakiye - 650.74, 1e-9);

  TSendThread upload(terminal.dm(), UploadTiming{{}, {}, {}});
  const UploadReport report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // After the cycle, the terminal's header is marked ENTEGRE = 1.
  EXPECT_EQ(
      terminal.integer("SELECT ENTEGRE FROM TBLCARIGIRIS WHERE KARTNO = " + formatInteger(kartno)),
      1);
  // The ERP gives the header its own KARTNO, so ERP queries find it by its description instead of
  // the number returned on the terminal.
  const std::string header = "(SELECT KARTNO FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT')";
  // Reads the ERP's detail count under that header through settled, with 4 as the expected value.
  ASSERT_EQ(zt::test::settled(
                [&] {
                  return server.erpValue(
                      "SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID = " + header);
                },
                4),
            4);
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT'"),
            1);
  EXPECT_EQ(server.erpValue("SELECT CARIID FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT'"),
            customer->KartNo);
  EXPECT_NEAR(erpNumber("SELECT TUTARI FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT'"), 650.74,
              1e-9);
  // The office numbers the collection with its own prefix for collections.
  const std::string belgeNo =
      erpText("SELECT BELGENO FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT'");
  EXPECT_TRUE(numbered(belgeNo, "TH")) << belgeNo;

  // Cheque, note and card each under a portfolio number "B" and eight digits, the same on the
  // payment row that carries it.
  struct Portfolio {
    const char* table;
    int islem;
  };
  // ISLEM 1, 2 and 3 are the cheque, note and card detail rows; each kind row and its detail row
  // must carry the same PORTFOYNO.
  for (const Portfolio p :
       {Portfolio{"TBLCEKGIRIS", 1}, Portfolio{"TBLSENETGIRIS", 2}, Portfolio{"TBLVISAGIRIS", 3}}) {
    SCOPED_TRACE(p.table);
    const std::string own = std::string(" FROM ") + p.table + " WHERE BASLIKID = " + header;
    EXPECT_EQ(server.erpValue("SELECT COUNT(*)" + own), 1);
    const std::string portfoyNo = erpText("SELECT PORTFOYNO" + own);
    EXPECT_TRUE(numbered(portfoyNo, "B")) << portfoyNo;
    EXPECT_EQ(erpText("SELECT PORTFOYNO FROM TBLCARIGIRISDETAY WHERE ISLEM = " +
                      std::to_string(p.islem) + " AND BASLIKID = " + header),
              portfoyNo);
  }
  // The cheque keeps its own number, while the header's empty BELGENO is replaced by the office's.
  EXPECT_EQ(erpText("SELECT BELGENO FROM TBLCEKGIRIS WHERE BASLIKID = " + header), "ÇK-77");
  EXPECT_EQ(server.erpValue("SELECT TAKSITSAYISI FROM TBLVISAGIRIS WHERE BASLIKID = " + header), 3);

  // The balance is the account recomputed, which now holds the collection.
  EXPECT_NEAR(erpNumber(account), accountBefore - 650.74, 1e-6);
  // TBLCARI.BAKIYE in the ERP must equal the recomputed account, 650.74 below the earlier one.
  EXPECT_NEAR(erpNumber("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = " + cariId),
              accountBefore - 650.74, 1e-6);

  // A second cycle sends nothing again.
  EXPECT_TRUE(upload.UploadCycle().ok());
  // Still one header, so the second cycle did not send the collection again.
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ACIKLAMA = N'YOL-TAHSİLAT'"),
            1);
}

}  // namespace
}  // namespace zt::mobile::ops::test
