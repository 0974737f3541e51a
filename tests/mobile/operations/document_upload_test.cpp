// The whole road of a document written with the editor: the terminal filled from the demo ERP,
// lines scanned from its units (one through a serial label), saved, one upload cycle, and the
// document in the ERP once with all its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/core/data_update.h"
#include "mobile/core/send_thread.h"
#include "support/demo_server.h"

namespace zt::mobile::ops::test {
namespace {

TEST(DocumentUpload, AnEditedInvoiceReachesTheErpOnceWithAllItsLines) {
  zt::test::DemoServer server({.stockCards = 12, .customers = 4, .programType = 6});
  DocumentTerminal terminal(server.port());
  ASSERT_TRUE(runFullRebuild(terminal.dm()));
  terminal.dm().openStandardDatabase();

  const QueryResult customerRow = terminal.db().query(
      "SELECT KARTNO, FIRMAADI, BAKIYE FROM TBLCARI WHERE COALESCE(DELETED, 0) = 0 "
      "ORDER BY KARTNO LIMIT 1");
  ASSERT_EQ(customerRow.size(), 1u);
  TMusteri customer;
  customer.KartNo = static_cast<std::int32_t>(customerRow.integer(0, "KARTNO"));
  customer.FirmaAdi = customerRow.text(0, "FIRMAADI");
  customer.Bakiye = customerRow.number(0, "BAKIYE");
  const QueryResult units = terminal.db().query(
      "SELECT B.BARKOD FROM TBLBIRIMLEREX B JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID "
      "WHERE COALESCE(B.BARKOD, '') <> '' AND B.SATISFIYATI1 > 0 ORDER BY B.KARTNO LIMIT 3");
  ASSERT_EQ(units.size(), 3u);

  // The first item through a label of the ERP.
  server.erp().execute(
      "INSERT INTO ZBS00101TBLETIKET (SERINO, BARKOD, OKUNDU) VALUES (N'YOL-SR-1', N'" +
      units.text(0, "BARKOD") + "', 0)");
  terminal.rights.USEBARKODSERINO = 1;
  auto ed = terminal.editor(0, customer);
  ed->scanBarcode("YOL-SR-1", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(server.erpValue("SELECT OKUNDU FROM ZBS00101TBLETIKET WHERE SERINO = N'YOL-SR-1'"), 1);

  // Lines picked from the stock list complete it.
  const QueryResult picks = terminal.db().query(
      "SELECT B.KARTNO, B.STOKID FROM TBLBIRIMLEREX B JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID "
      "WHERE B.BARKOD IN ('" +
      units.text(1, "BARKOD") + "', '" + units.text(2, "BARKOD") + "') ORDER BY B.KARTNO");
  ASSERT_EQ(picks.size(), 2u);
  ed->addPicked({{picks.integer(0, "KARTNO"), picks.integer(0, "STOKID"), 2},
                 {picks.integer(1, "KARTNO"), picks.integer(1, "STOKID"), 1.5}});
  ASSERT_EQ(ed->document().lines().size(), 3u);

  const std::optional<SavedDocument> saved =
      ed->save({"YOL-1", "14.03.2026", "", "", false}, saveMoment());
  ASSERT_TRUE(saved.has_value());

  TSendThread upload(terminal.dm(), UploadTiming{{}, {}, {}});
  const UploadReport report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(terminal.integer("SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = " +
                             formatInteger(saved->kartno)),
            1);
  const std::string lines =
      "SELECT COUNT(*) FROM TBLSATFATHAREKET H JOIN TBLSATFATBASLIK B ON H.FATURAID = B.KARTNO "
      "WHERE B.BELGENO = 'YOL-1'";
  EXPECT_EQ(zt::test::settled([&] { return server.erpValue(lines); }, 3), 3);
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'YOL-1'"), 1);
  // Its serial list went with it, under the key the header carries.
  const std::string serials =
      "SELECT COUNT(*) FROM TBLFATURASERINODETAY D JOIN TBLFATURASERINOBASLIK B ON D.BASLIKID = "
      "B.ID WHERE B.KOD = '" +
      saved->serialKey + "' AND D.BARKOD = 'YOL-SR-1'";
  EXPECT_EQ(zt::test::settled([&] { return server.erpValue(serials); }, 1), 1);

  // A second cycle sends nothing again.
  EXPECT_TRUE(upload.UploadCycle().ok());
  EXPECT_EQ(server.erpValue("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE BELGENO = 'YOL-1'"), 1);
  EXPECT_EQ(server.erpValue(lines), 3);
}

}  // namespace
}  // namespace zt::mobile::ops::test
