// Upload cycles against the real server: new stock cards before the documents that use them,
// an unreachable server, documents held back or never picked up, Paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "upload_fixture.h"
#include "upload_server.h"

namespace zt::mobile::upload_test {
namespace {

using namespace std::chrono_literals;

// The sorted names in the server's count folder once `expected` files are there (the server
// writes them after its echo), or what is there after a while.
std::vector<std::string> countFileNames(UploadServer& server, std::size_t expected) {
  // Each pass lists the folder afresh, for up to 200 passes 50 ms apart (about ten seconds). A
  // missing folder counts as empty, and the final sort puts the names in alphabetical order for
  // the prefix checks.
  std::vector<std::string> files;
  for (int attempt = 0; attempt < 200 && files.size() < expected; ++attempt) {
    files.clear();
    if (std::filesystem::exists(server.home() / "SAYIMLAR")) {
      for (const auto& entry : std::filesystem::directory_iterator(server.home() / "SAYIMLAR")) {
        files.push_back(entry.path().filename().string());
      }
    }
    if (files.size() < expected) std::this_thread::sleep_for(50ms);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Members are built in declaration order, so the server is up and its port is known before the
// terminal writes that port into its settings.
class UploadCycleTest : public testing::Test {
 protected:
  UploadServer server;
  Terminal terminal{server.port()};
};

TEST_F(UploadCycleTest, AnInvoiceOnANewStockCardGoesOutInTheSameCycleWithTheServersNumbers) {
  // Negative numbers are temporary ones the server has not yet given: card -3 has main unit -4,
  // and that unit's row points back at card -3.
  terminal.exec(
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM, ETKENMADDE, GRUPADI, "
      "KOD1) VALUES (-3, 'YENI-3', 'Yeni Çay', 8, -4, 'İçecek', 'Sıcak', 'K1')");
  terminal.exec(
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1, "
      "ALISFIYATI1) VALUES (-4, -3, '2990000000035', 'PAKET', 1, 45.5, 30)");
  // Invoice header 1 with one line on card -3 and unit -4, so the invoice depends on the new card.
  insertDocument(terminal, "SATFAT", 1, "YS-1", -3, -4);
  // A line on the same card with another unit is not this card's unit: left alone.
  terminal.exec(
      "INSERT INTO TBLALFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (9, -3, -99, 1)");

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(kindOf(report, "READYENISTOK").sent, 1);
  EXPECT_EQ(kindOf(report, "READSATFAT").sent, 1);
  const std::int64_t card =
      settledErpValue(server, "Select Count(*) From TBLSTOKLAR Where STOKKODU = 'YENI-3'", 1);
  // ASSERT rather than EXPECT, because the queries below use the server's number for this card.
  ASSERT_EQ(card, 1);
  const std::int64_t cardNo =
      server.erpValue("Select KARTNO From TBLSTOKLAR Where STOKKODU = 'YENI-3'");
  const std::int64_t unitNo =
      server.erpValue("Select KARTNO From TBLBIRIMLEREX Where STOKID = " + formatInteger(cardNo));
  // The card's group texts and code, Turkish letters included, reach the ERP unchanged.
  EXPECT_EQ(
      server.erpValue("Select Count(*) From TBLSTOKLAR Where KARTNO = " + formatInteger(cardNo) +
                      " And ETKENMADDE = N'İçecek' And GRUPADI = N'Sıcak' And KOD1 = 'K1'"),
      1);

  // The terminal's card, unit and line carry the new numbers.
  EXPECT_EQ(
      terminal.value("Select ANABIRIM From TBLSTOKLAR Where KARTNO = " + formatInteger(cardNo)),
      unitNo);
  EXPECT_EQ(
      terminal.value("Select STOKID From TBLBIRIMLEREX Where KARTNO = " + formatInteger(unitNo)),
      cardNo);
  // TBLSATFATHAREKET holds only the invoice's line, so each scalar query reads that one line.
  EXPECT_EQ(terminal.value("Select STOKID From TBLSATFATHAREKET"), cardNo);
  EXPECT_EQ(terminal.value("Select BIRIMID From TBLSATFATHAREKET"), unitNo);
  EXPECT_EQ(terminal.value("Select STOKID From TBLALFATHAREKET"), -3);

  // The invoice reached the ERP with the new card on its line.
  EXPECT_EQ(settledErpValue(server,
                            "Select Count(*) From TBLSATFATHAREKET H Join TBLSATFATBASLIK B On "
                            "B.KARTNO = H.FATURAID Where B.BELGENO = 'YS-1' And H.STOKID = " +
                                formatInteger(cardNo),
                            1),
            1);
}

TEST_F(UploadCycleTest, DocumentsNotMarkedUnsentOrOnAnUnnumberedCardAreNotPickedUp) {
  // ENTEGRE "1" marks a document already sent and "NULL" leaves it unmarked. The receipt below is
  // on card -7, which has no stock row.
  insertDocument(terminal, "SATFAT", 1, "GONDERILDI", 1, 1, "1");
  insertDocument(terminal, "SATFAT", 2, "BOS-ENTEGRE", 1, 1, "NULL");
  // A line on a temporary card number whose card is not (or no longer) waiting to be sent.
  insertDocument(terminal, "ALFAT", 3, "BEKLEYEN", -7, -7);

  const UploadReport report = terminal.cycle();

  // Nothing qualifies, so no connection is opened and none of the three documents counts as not
  // sent.
  EXPECT_EQ(report.connections, 0);
  EXPECT_EQ(report.sent + report.notSent, 0);
  // The held-back receipt keeps ENTEGRE 0 and can go out in a later cycle.
  EXPECT_EQ(terminal.value("Select Count(*) From TBLALFATBASLIK Where ENTEGRE = 0"), 1);
}

// NOT IN over a sub-select holding a NULL is never true: an orphan line on a temporary card
// number once held back every document of its kind for good.
TEST_F(UploadCycleTest, AnOrphanLineOnATemporaryCardHoldsBackOnlyItsOwnDocument) {
  insertDocument(terminal, "SATFAT", 1, "SERBEST");
  insertDocument(terminal, "SATFAT", 2, "BEKLEYEN", -7, -7);
  // A line with no document, on card -8, which has no stock row either.
  terminal.exec(
      "INSERT INTO TBLSATFATHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (NULL, -8, -8, 1)");

  const UploadReport report = terminal.cycle();

  EXPECT_EQ(kindOf(report, "READSATFAT").sent, 1);
  // A held-back document is not counted as not sent, because it was never picked up.
  EXPECT_EQ(kindOf(report, "READSATFAT").notSent, 0);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'SERBEST'"), 1);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'BEKLEYEN'"), 0);
  EXPECT_EQ(
      settledErpValue(server, "Select Count(*) From TBLSATFATBASLIK Where BELGENO = 'SERBEST'", 1),
      1);
}

TEST_F(UploadCycleTest, WithTheServerStoppedEverythingStaysUnsentAndAfterARestartGoesOnce) {
  insertDocument(terminal, "SATFAT", 1, "R-1");
  insertDocument(terminal, "SATFAT", 2, "R-2");
  insertDocument(terminal, "DEPOHAREKET", 1, "R-3");
  insertUnit(terminal, 1, 1, "8690000000011");
  terminal.exec("INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('R', 1, 2, 0)");
  // The demo ERP already holds transfers, so the last check compares with this count plus one.
  const std::int64_t transfers = server.erpValue("Select Count(*) From TBLDEPOHAREKETBASLIK");

  server.stop();
  const UploadReport offline = terminal.cycle();
  EXPECT_EQ(offline.connections, 0);
  EXPECT_EQ(offline.sent, 0);
  // There are four items: two invoices, one transfer and one count, spread across three kinds.
  EXPECT_EQ(offline.notSent, 4);
  EXPECT_EQ(offline.errors.size(), 3u);  // once per kind that had items
  EXPECT_FALSE(terminal.dm().online());
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSATFATBASLIK Where ENTEGRE = 0"), 2);
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSAYIM Where ENTEGRE = 0"), 1);

  server.start();
  const UploadReport online = terminal.cycle();
  EXPECT_TRUE(online.ok()) << (online.errors.empty() ? "" : online.errors.front());
  EXPECT_EQ(online.sent, 4);
  // One connection per kind with items, so both invoices share a single connection.
  EXPECT_EQ(online.connections, 3);
  // A third cycle finds nothing unsent, which shows that each item went exactly once.
  const UploadReport idle = terminal.cycle();
  EXPECT_EQ(idle.connections, 0);

  EXPECT_EQ(settledErpValue(
                server, "Select Count(*) From TBLSATFATBASLIK Where BELGENO In ('R-1', 'R-2')", 2),
            2);
  EXPECT_EQ(settledErpValue(server, "Select Count(*) From TBLDEPOHAREKETBASLIK", transfers + 1),
            transfers + 1);
}

TEST_F(UploadCycleTest, AVehicleLoadingThatHasNotLeftIsNeverSent) {
  // The departure flags are 0, NULL and 2, and none of them lets a loading go out.
  terminal.exec(
      "INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR, PLAKA, CIKISYAPTI) VALUES ('A', '34 A 1', 0), "
      "('B', '34 B 2', NULL), ('C', '34 C 3', 2)");

  const UploadReport report = terminal.cycle();

  EXPECT_EQ(report.connections, 0);
  EXPECT_EQ(terminal.value("Select Count(*) From TBLARACYUKLEMEBASLIK Where ENTEGRE = 1"), 0);
}

TEST_F(UploadCycleTest, PausedMakesTheCycleSkipEveryKind) {
  insertDocument(terminal, "SATFAT", 1, "P-1");
  // Built here rather than through cycle() so that the same uploader can be paused and then
  // resumed.
  TSendThread upload(terminal.dm(), kNoWaits);
  upload.setPaused(true);

  const UploadReport paused = upload.UploadCycle();
  EXPECT_EQ(paused.connections, 0);
  // A paused cycle leaves no kind in the report at all, rather than kinds with zero counts.
  EXPECT_TRUE(paused.kinds.empty());
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK"), 0);

  upload.setPaused(false);
  // Unpausing the same object is enough for the invoice to go.
  EXPECT_EQ(upload.UploadCycle().sent, 1);
}

TEST_F(UploadCycleTest, TwoCountsAreSentApartAndEachMarksOnlyItsOwnRows) {
  for (int unit = 1; unit <= 3; ++unit) {
    insertUnit(terminal, unit, 1, "869000000001" + std::to_string(unit));
  }
  // Two unsent names (RAF A with two rows, RAF B with one), plus ESKİ, which is already sent.
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF A', 1, 2, 0), "
      "('RAF B', 2, 3, 0), ('RAF A', 3, 1, 0), ('ESKİ', 1, 9, 1)");

  const UploadReport report = terminal.cycle();

  // One send per count name, with both sends over one connection.
  EXPECT_EQ(kindOf(report, "READSAYIM").sent, 2);
  EXPECT_EQ(report.connections, 1);
  // Three rows newly marked, plus ESKİ, which was already 1.
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSAYIM Where ENTEGRE = 1"), 4);
  const std::vector<std::string> files = countFileNames(server, 2);
  ASSERT_EQ(files.size(), 2u);
  // rfind(x, 0) == 0 tests for a prefix: each file name begins with the name of its count.
  EXPECT_EQ(files[0].rfind("RAF A", 0), 0u) << files[0];
  EXPECT_EQ(files[1].rfind("RAF B", 0), 0u) << files[1];
}

// The name line is ASCII: "Ş" and "Ç" go as "S" and "C", not both as '?', so the two counts do
// not end in one file.
TEST_F(UploadCycleTest, CountNamesThatDifferOnlyInTurkishLettersLandInTwoFiles) {
  for (int unit = 1; unit <= 2; ++unit) {
    insertUnit(terminal, unit, 1, "869000000001" + std::to_string(unit));
  }
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('REYON Ş', 1, 2, 0), "
      "('REYON Ç', 2, 3, 0)");

  EXPECT_EQ(kindOf(terminal.cycle(), "READSAYIM").sent, 2);
  const std::vector<std::string> files = countFileNames(server, 2);
  ASSERT_EQ(files.size(), 2u);
  // Sorted names put "REYON C_" before "REYON S_"; in each file name an underscore follows the
  // count name.
  EXPECT_EQ(files[0].rfind("REYON C_", 0), 0u) << files[0];
  EXPECT_EQ(files[1].rfind("REYON S_", 0), 0u) << files[1];
}

TEST_F(UploadCycleTest, ACollectionWithCashAndAChequeKeepsTheChequesFraction) {
  terminal.exec(
      "INSERT INTO TBLCARIGIRIS (KARTNO, BELGENO, TARIH, CARIID, PERSONELID, TUTARI, KASA, "
      "KAYITTARIHI, ENTEGRE) VALUES (4, 'TAH-4', '2026-03-02 11:00:00', 1, 1, 250.75, 1, "
      "'2026-03-02 11:00:00', 0)");
  // Cash of 100 (ISLEM 0) and a cheque of 150.75 (ISLEM 1) add up to the header's 250.75. The
  // cheque row shares SIRANO 2 with its detail line.
  terminal.exec(
      "INSERT INTO TBLCARIGIRISDETAY (BASLIKID, TUTAR, SIRANO, ISLEM) VALUES (4, 100, 1, 0), "
      "(4, 150.75, 2, 1)");
  terminal.exec(
      "INSERT INTO TBLCEKGIRIS (BASLIKID, BANKA, BELGENO, TUTARI, VADE, SIRANO) VALUES (4, "
      "'Ziraat', 'C-77', 150.75, '2026-06-30 00:00:00', 2)");

  const UploadReport report = terminal.cycle();

  EXPECT_EQ(kindOf(report, "READCARIGIRIS").sent, 1);
  ASSERT_EQ(settledErpValue(server, "Select Count(*) From TBLCEKGIRIS Where BELGENO = 'C-77'", 1),
            1);
  auto rows = server.erp().open("Select TUTARI From TBLCEKGIRIS Where BELGENO = 'C-77'");
  ASSERT_TRUE(rows->next());
  // The amount is read as text and parsed, so a value of 150 or 151 in place of 150.75 would fail.
  EXPECT_DOUBLE_EQ(std::stod(rows->firstText()), 150.75);
  EXPECT_EQ(server.erpValue("Select Count(*) From TBLCARIGIRISDETAY D Join TBLCARIGIRIS G On "
                            "G.KARTNO = D.BASLIKID Where G.BELGENO = 'TAH-4'"),
            2);
}

TEST_F(UploadCycleTest, AHeaderWithoutLinesOrBarcodesStillGoesOutAndIsMarked) {
  terminal.exec(
      "INSERT INTO TBLSATFATBASLIK (KARTNO, BELGENO, CARIID, ENTEGRE) VALUES (5, 'BOS', 1, 0)");
  terminal.exec("INSERT INTO TBLFATURASERINOBASLIK (KOD) VALUES ('FAT-BOS')");

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // Two items go out: the invoice and the serial number header, and each is marked afterwards.
  EXPECT_EQ(report.sent, 2);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK"), 1);
  EXPECT_EQ(terminal.value("Select SEND From TBLFATURASERINOBASLIK"), 1);
}

}  // namespace
}  // namespace zt::mobile::upload_test
