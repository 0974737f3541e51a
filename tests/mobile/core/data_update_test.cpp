// The data update against the real ztUniServer with its embedded demo ERP: every table ends up
// holding exactly what the server serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/master_records.h"
#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/store_records.h"
#include "fake_download_server.h"
#include "mobile/core/headless.h"
#include "mobile/core/password_hash.h"
#include "support/test_client.h"
#include "update_terminal.h"
#include "upload_server.h"

namespace zt::mobile::update_test {
namespace {

using test::DemoServer;

// What the server serves, counted on a connection of the test's own.
template <class R>
std::int64_t servedPaged(std::uint16_t port, const std::string& command, std::int32_t R::*key) {
  // Walks a paged download the way a cursor would. It sends the command, then the highest key seen
  // so far, and adds up the records in each reply until a reply comes back empty. For example,
  // with 300 stock cards and pages of 128, it sends -1 and gets 128, sends the highest KARTNO and
  // gets 128, sends the next highest and gets 44, then gets an empty page and returns 300.
  test::TestClient client(port);
  std::int64_t last = -1;
  std::int64_t count = 0;
  for (;;) {
    client.sendLine(command);
    client.sendLine(formatInteger(last));
    const auto records = wire::readRecords<R>(client.readReply());
    if (records.empty()) return count;
    count += static_cast<std::int64_t>(records.size());
    // The next cursor is the largest key in the page rather than the key of the last record, so
    // the order of records within a page does not matter.
    for (const R& r : records) last = std::max<std::int64_t>(last, r.*key);
  }
}

// Counts a single-reply download. okFirst is for commands answered with an extra "OK" line before
// the framed reply, as the fake server's default GETYETKILER handler does.
template <class R>
std::int64_t served(std::uint16_t port, const std::string& command, bool okFirst = false) {
  test::TestClient client(port);
  client.sendLine(command);
  if (okFirst) {
    EXPECT_EQ(client.readLine(), "OK");
  }
  return static_cast<std::int64_t>(wire::readRecords<R>(client.readReply()).size());
}

// One demo server with 300 stock cards, 140 customers and program type 2 is shared by every
// DemoUpdate test. Each test makes its own UpdateTerminal against it, so the tests rely on the
// server's data staying the same between them.
class DemoUpdate : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new DemoServer({.stockCards = 300, .customers = 140, .programType = 2});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static DemoServer* server_;
};
DemoServer* DemoUpdate::server_ = nullptr;

TEST_F(DemoUpdate, FullRebuildFillsEveryTableWithExactlyTheServersRows) {
  UpdateTerminal terminal(server_->port());

  // The rebuild leaves the database closed, so it is reopened before any row is counted.
  ASSERT_TRUE(runFullRebuild(terminal.dm()));
  EXPECT_FALSE(terminal.db().connected());
  terminal.dm().openStandardDatabase();

  const std::uint16_t port = server_->port();
  // The expected counts are taken from the server on separate connections after the rebuild.
  // TBLAYARLAR must hold exactly one settings row.
  const struct {
    const char* table;
    std::int64_t expected;
  } tables[] = {
      {"TBLSTOKLAR", servedPaged(port, "GETSTOK", &wire::TStokRec::KARTNO)},
      {"TBLBIRIMLEREX", servedPaged(port, "GETBIRIM", &wire::TBirimRec::EXTERNALDBIND)},
      {"TBLCARI", servedPaged(port, "GETCARI", &wire::TCariRec::KARTNO)},
      {"TBLDEPOLAR", served<wire::TDepoRec>(port, "GETDEPOLAR")},
      {"TBLPERSONEL", served<wire::TPersonelRec>(port, "GETPERSONEL")},
      {"TBLBAYRAKKODLARI", served<wire::TBayrakKodRec>(port, "GETBAYRAKKODLARI")},
      {"TBLPRINTER", served<wire::TDizaynRec>(port, "GETDIZAYN")},
      {"TBLYETKILER", served<wire::TYetkiRec>(port, "GETYETKILER", true)},
      {"TBLDEPOENVANTER", served<wire::TEnvanterRec>(port, "GETDEPOENVANTER")},
      {"TBLSTOKHAREKETTANIMLAR", served<wire::TStokHareketTanimRec>(port, "GETSTOKHAREKETTANIM")},
      {"TBLBIRIMMUADILKOD", served<wire::TMuadilKodRec>(port, "GETMUADILKOD")},
      {"TBLAYARLAR", 1},
  };
  for (const auto& t : tables) EXPECT_EQ(terminal.rows(t.table), t.expected) << t.table;
  // The stock count is checked against the ERP's own table as well as against what the server
  // sent.
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), server_->erpValue("SELECT COUNT(*) FROM TBLSTOKLAR"));
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 300);  // more than two pages of the server's 128
  EXPECT_GT(terminal.rows("TBLPERSONEL"), 0);
  EXPECT_GT(terminal.rows("TBLYETKILER"), 0);
  // The program type given to the server ends up in the settings row.
  EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), 2);

  // The indexes come after the data.
  EXPECT_EQ(terminal.value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), 30);
  // Staff log in with "1234": only its hash is on the terminal.
  const std::string hash = terminal.text(
      "SELECT PASSWORD FROM TBLPERSONEL WHERE "
      "KULLANICIADI = 'AYSE'");
  // The stored password verifies against "1234" but differs from it, so only the hash is kept.
  EXPECT_TRUE(verifyPassword(hash, "1234"));
  EXPECT_NE(hash, "1234");
  // The last message box announces completion, and the index-building status was shown along the
  // way.
  const auto messages = terminal.feedback().messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), (std::pair<std::string, std::string>{"Bilgi", "İşlem Tamamlandı"}));
  EXPECT_TRUE(terminal.feedback().sawStatus("İndexler oluşturuluyor"));
}

TEST_F(DemoUpdate, MenuUpdateReplacesTheOldRowsAndLeavesNoTransactionOpen) {
  UpdateTerminal terminal(server_->port());
  // These leftover rows must not survive the update. The stock row has a KARTNO the server does
  // not serve, and the extra settings row would make two.
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO, CINSI) VALUES(999999, 'Eski')");
  terminal.exec("INSERT INTO TBLAYARLAR(PROGRAMTIP) VALUES(1)");

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 300);
  EXPECT_EQ(terminal.value("SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO = 999999"), 0);
  EXPECT_EQ(terminal.rows("TBLAYARLAR"), 1);
  EXPECT_EQ(terminal.rows("TBLBIRIMMUADILKOD"), 0);  // not part of this update
  EXPECT_GT(terminal.rows("TBLCARI"), 0);
  // No transaction is left open and no message box is raised. The menu update reports completion
  // only as a status.
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_EQ(terminal.feedback().statuses().back(), "İşlem Tamamlandı");
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

// The stock and unit steps empty their tables: a card made on the terminal and not yet sent
// would go, and the lines written on it would pass to the next card given its number.
TEST_F(DemoUpdate, AnUnsentNewStockCardRefusesTheUpdateAndKeepsTheCardAndItsLines) {
  // The refusal must hold whether or not integrated documents would be deleted.
  for (const bool deleteIntegrated : {false, true}) {
    SCOPED_TRACE(deleteIntegrated);
    UpdateTerminal terminal(server_->port());
    // A terminal-made stock card with KARTNO -1, a unit row for it, and an order line pointing at
    // both.
    terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, ANABIRIM) VALUES(-1, 'YC-9', -1)");
    terminal.exec(
        "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BARKOD) VALUES(-1, -1, '2990000000091')");
    // An order does not block an update of its own.
    terminal.exec("INSERT INTO TBLALSIPBASLIK(KARTNO, ENTEGRE) VALUES(1, 0)");
    terminal.exec(
        "INSERT INTO TBLALSIPHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI) VALUES(1, -1, -1, 3)");

    // The update is refused because of the card. The order on its own would not block it.
    EXPECT_FALSE(terminal.menuUpdate({.deleteIntegrated = deleteIntegrated}));

    const auto messages = terminal.feedback().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, std::string>{
                               "Hata",
                               "Entegre Edilmemiş\r\r1 ADET YENİ STOK KARTI\r\rVar. Güncelleme "
                               "Yapılamaz"}));
    EXPECT_EQ(terminal.text("SELECT STOKKODU FROM TBLSTOKLAR WHERE KARTNO = -1"), "YC-9");
    EXPECT_EQ(terminal.rows("TBLBIRIMLEREX"), 1);
    EXPECT_EQ(terminal.rows("TBLALSIPHAREKET"), 1);
    // TBLPERSONEL stays empty, which shows the check runs before anything is downloaded.
    EXPECT_EQ(terminal.rows("TBLPERSONEL"), 0);  // nothing was downloaded
  }
}

// With program type 3 the terminal's own customer row is kept as the only customer row, while
// stock is still replaced from the server.
TEST(DemoUpdateProgramType, TypeThreeKeepsTheTerminalsCustomers) {
  DemoServer server({.stockCards = 5, .customers = 5, .programType = 3});
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(42, 'Yerel')");

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(FIRMAADI) FROM TBLCARI"), "Yerel");
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 5);
  EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), 3);
}

TEST(HeadlessUpdate, RebuildsFromTheServerAndPrintsTheStatusTexts) {
  DemoServer server({.stockCards = 5, .customers = 5, .programType = 2});
  UpdateTerminal terminal(server.port());
  // runHeadlessUpdate works from the home directory, so the test's open connection is closed
  // first.
  terminal.db().close();
  std::ostringstream out;

  EXPECT_EQ(runHeadlessUpdate(terminal.home(), out), 0);

  const std::string printed = out.str();
  // Status texts are printed one per line, and a message box is printed as "title: text".
  for (const char* line : {"Ayarlar okunuyor\n", "5 Stok okundu\n", "Muadil Kodlar Okunuyor\n",
                           "İndexler oluşturuluyor\n", "Bilgi: İşlem Tamamlandı\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  }
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 5);
}

// The fake server is destroyed at the end of the block, so its port has no listener by the time
// the terminal connects.
TEST(HeadlessUpdate, AnUnreachableServerFailsWithTheReason) {
  std::uint16_t port = 0;
  {
    FakeDownloadServer gone;  // a port where nobody listens any more
    port = gone.port();
  }
  UpdateTerminal terminal(port);
  terminal.db().close();
  std::ostringstream out;

  EXPECT_EQ(runHeadlessUpdate(terminal.home(), out), 1);

  // The message lines that the menu shows separated by "\r" are printed here separated by "\n".
  EXPECT_NE(out.str().find("Hata: Server Bulunamadı\nKontrol Edip Tekrar Deneyin\n"),
            std::string::npos)
      << out.str();
}

// The rebuild is made beside the old file and takes its place only once it is complete.
TEST(HeadlessUpdate, AnUnreachableServerLeavesTheOldDatabaseAsItWas) {
  // A failed download must leave the existing database untouched.
  std::uint16_t port = 0;
  {
    FakeDownloadServer gone;
    port = gone.port();
  }
  UpdateTerminal terminal(port);
  terminal.exec("INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(42, 'Yerel')");
  terminal.db().close();
  std::ostringstream out;

  EXPECT_EQ(runHeadlessUpdate(terminal.home(), out), 1);

  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.text("SELECT FIRMAADI FROM TBLCARI"), "Yerel");
  // The old file still has its rows and all 30 indexes.
  EXPECT_EQ(terminal.value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), 30);
  // Only the database and the settings file may remain in the home directory, so no half-built
  // file is left beside the old one.
  for (const auto& entry : std::filesystem::directory_iterator(terminal.home())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "ZENTARO.DB" || entry.path() == settingsFilePath(terminal.home()))
        << name << " left behind";
  }
}

TEST(HeadlessUpdate, UnsentDocumentsRefuseTheRebuild) {
  DemoServer server({.stockCards = 5, .customers = 5, .programType = 2});
  UpdateTerminal terminal(server.port());
  // An unsent warehouse-movement header has ENTEGRE 0.
  terminal.exec("INSERT INTO TBLDEPOHAREKETBASLIK(KARTNO, ENTEGRE) VALUES(1, 0)");
  terminal.db().close();
  std::ostringstream out;

  EXPECT_EQ(runHeadlessUpdate(terminal.home(), out), 1);

  EXPECT_NE(out.str().find("Entegre Edilmemiş\n\n1 ADET DEPO HAREKET\n\nVar. Güncelleme Yapılamaz"),
            std::string::npos)
      << out.str();
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.rows("TBLDEPOHAREKETBASLIK"), 1);
  // Refused before any download, so TBLSTOKLAR stays empty and the header stays.
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 0);
}

// A file that cannot be read is what a rebuild mends; what it may still hold goes only with the
// administrator's word.
TEST(HeadlessUpdate, AnUnreadableFileIsReplacedOnlyWithDiscardUnsent) {
  DemoServer server({.stockCards = 5, .customers = 5, .programType = 2});
  UpdateTerminal terminal(server.port());
  terminal.db().close();
  // 4096 'x' bytes overwrite the database file so that it cannot be read as a database.
  const std::string garbage(4096, 'x');
  std::ofstream(terminal.dm().databasePath(), std::ios::binary | std::ios::trunc) << garbage;

  std::ostringstream refused;
  EXPECT_EQ(runHeadlessUpdate(terminal.home(), refused), 1);
  EXPECT_NE(refused.str().find("Database Okunamadı"), std::string::npos) << refused.str();
  // The file keeps its size, which shows the refused run did not replace it.
  EXPECT_EQ(std::filesystem::file_size(terminal.dm().databasePath()), garbage.size());

  std::ostringstream discarded;
  // The third argument discards what the file may hold, and only then is it rebuilt.
  EXPECT_EQ(runHeadlessUpdate(terminal.home(), discarded, true), 0) << discarded.str();
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 5);
}

}  // namespace
}  // namespace zt::mobile::update_test
