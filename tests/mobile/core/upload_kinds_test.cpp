// Each upload kind, written into the local tables, reaches the demo ERP through the real server
// and is marked sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "upload_fixture.h"
#include "upload_server.h"

namespace zt::mobile::upload_test {
namespace {

// Only regular files count, so subfolders are skipped. A folder that does not exist yet gives 0,
// which lets a case read its "before" value before the server has ever written a count file.
std::int64_t countFiles(const std::filesystem::path& folder) {
  if (!std::filesystem::exists(folder)) return 0;
  std::int64_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  return files;
}

// One upload kind as a test case. It holds the command the cycle reports, a writer that adds
// exactly one unsent item, a local query whose value must go from 1 to 0, and a reader of the
// server side whose value must rise by exactly one.
struct KindCase {
  const char* command;
  std::function<void(Terminal&)> write;  // one unsent item
  std::string unsent;                    // local count of unsent items
  // This is read once before writing and again after the cycle. The check is on the difference, so
  // rows already in the shared ERP, or rows left by earlier cases, do not matter.
  std::function<std::int64_t(UploadServer&)> posted;
};

// gtest calls this to print a parameter, so a failing case is shown by its command rather than as
// raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.command;
}

// The query is captured by value, so the returned reader stays valid after the argument's string
// is gone.
std::function<std::int64_t(UploadServer&)> erpCount(std::string sql) {
  return [sql](UploadServer& server) { return server.erpValue(sql); };
}

// For stem "SATFAT" this gives "Select Count(*) From TBLSATFATBASLIK Where ENTEGRE = 0".
std::string unsentHeaders(const std::string& stem) {
  return "Select Count(*) From TBL" + stem + "BASLIK Where ENTEGRE = 0";
}

// The ERP side counts every header of the table, not one document number, because only the rise by
// one from "before" is checked.
KindCase warehouseCase(const char* command, const std::string& stem) {
  return {command, [stem](Terminal& t) { insertDocument(t, stem, 1, "D-" + stem); },
          unsentHeaders(stem), erpCount("Select Count(*) From TBL" + stem + "BASLIK")};
}

// The ERP side is narrowed to the document number the writer used. For READSATFAT it counts
// headers whose BELGENO is 'T-SATFAT'.
KindCase tradeCase(const char* command, const std::string& stem) {
  return {command, [stem](Terminal& t) { insertDocument(t, stem, 1, "T-" + stem); },
          unsentHeaders(stem),
          erpCount("Select Count(*) From TBL" + stem + "BASLIK Where BELGENO = 'T-" + stem + "'")};
}

// There are sixteen cases, one per command, matching the sixteen kinds the cycle reports. They all
// share one server, so ERP counts grow from case to case.
std::vector<KindCase> kindCases() {
  return {
      {"READYENISTOK",
       [](Terminal& t) {
         // The new card and its unit carry negative numbers. The unsent query counts KARTNO < 0,
         // so it reaches 0 only once the upload has replaced the card's negative number.
         t.exec(
             "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM) VALUES (-1, "
             "'YENI-1', 'Yeni Ürün', 18, -1)");
         // KARTNO -1 matches the card's ANABIRIM and STOKID -1 matches its KARTNO, which ties this
         // unit row to the new card.
         t.exec(
             "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, "
             "SATISFIYATI1, ALISFIYATI1) VALUES (-1, -1, '2990000000011', 'ADET', 1, 10, 7)");
       },
       "Select Count(*) From TBLSTOKLAR Where KARTNO < 0",
       erpCount("Select Count(*) From TBLSTOKLAR Where STOKKODU = 'YENI-1'")},
      warehouseCase("READDEPOHAREKET", "DEPOHAREKET"),
      warehouseCase("READDEPOKABUL", "DEPOKABUL"),
      warehouseCase("READSTOKHAREKET", "STOKHAREKET"),
      {"READSAYIM",
       [](Terminal& t) {
         // Each count row needs a unit with a barcode, so both units get one before the counts are
         // written.
         insertUnit(t, 1, 1, "8690000000011");
         insertUnit(t, 2, 1, "8690000000028");
         // Both rows share one count name, and the unsent query counts distinct names, so two rows
         // still give 1. The server side is the number of files in its SAYIMLAR folder, not an ERP
         // table.
         t.exec(
             "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF A', 1, "
             "4, 0), ('RAF A', 2, 1.5, 0)");
       },
       "Select Count(Distinct SAYIMADI) From TBLSAYIM Where ENTEGRE = 0",
       [](UploadServer& s) { return countFiles(s.home() / "SAYIMLAR"); }},
      tradeCase("READSATFAT", "SATFAT"),
      tradeCase("READALFAT", "ALFAT"),
      tradeCase("READSATIRS", "SATIRS"),
      tradeCase("READALIRS", "ALIRS"),
      tradeCase("READSATFATIADE", "SATFATIADE"),
      tradeCase("READALFATIADE", "ALFATIADE"),
      {"READCARIGIRIS",
       [](Terminal& t) {
         t.exec(
             "INSERT INTO TBLCARIGIRIS (KARTNO, BELGENO, TARIH, CARIID, PERSONELID, TUTARI, "
             "KASA, KAYITTARIHI, ENTEGRE) VALUES (1, 'TAH-1', '2026-03-02 11:00:00', 1, 1, 50, "
             "1, '2026-03-02 11:00:00', 0)");
         // BASLIKID 1 ties this detail row to the header written just above.
         t.exec(
             "INSERT INTO TBLCARIGIRISDETAY (BASLIKID, TUTAR, SIRANO, ISLEM) VALUES (1, 50, "
             "1, 0)");
       },
       "Select Count(*) From TBLCARIGIRIS Where ENTEGRE = 0",
       erpCount("Select Count(*) From TBLCARIGIRIS Where BELGENO = 'TAH-1'")},
      tradeCase("READALSIP", "ALSIP"),
      tradeCase("READVERSIP", "VERSIP"),
      {"READARACYUKLEME",
       [](Terminal& t) {
         // ENTEGRE is left unset here, which is why the unsent query wraps it in Coalesce so that
         // NULL counts as unsent.
         t.exec(
             "INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR, PLAKA, CEPTEL, CIKISYAPTI, "
             "CIKISTARIHI) VALUES ('Ali Şoför', '34 ZT 1453', '05550000000', 1, "
             "'2026-03-02 07:30:00')");
         t.exec(
             "INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MIKTAR) VALUES (1, 77, "
             "3)");
       },
       "Select Count(*) From TBLARACYUKLEMEBASLIK Where Coalesce(ENTEGRE, 0) = 0",
       erpCount("Select Count(*) From TBLARACYUKLEMEDETAY D Join TBLARACYUKLEMEBASLIK B On "
                "B.ID = D.BASLIKID Where B.PLAKA = '34 ZT 1453' And D.EXTERNALID = 77")},
      {"SAVEFATURASERINO",
       [](Terminal& t) {
         // Serial numbers are marked through SEND rather than ENTEGRE, and an unset SEND counts as
         // unsent.
         t.exec("INSERT INTO TBLFATURASERINOBASLIK (KOD) VALUES ('FAT-9')");
         t.exec("INSERT INTO TBLFATURASERINODETAY (BASLIKID, BARKOD) VALUES (1, 'SN-001')");
       },
       "Select Count(*) From TBLFATURASERINOBASLIK Where Coalesce(SEND, 0) = 0",
       erpCount("Select Count(*) From TBLFATURASERINODETAY D Join TBLFATURASERINOBASLIK B On "
                "B.ID = D.BASLIKID Where B.KOD = 'FAT-9'")},
  };
}

// One server for all kinds; vehicle loading is on (program type 2), which the others ignore.
class UploadKindTest : public testing::TestWithParam<KindCase> {
 protected:
  static void SetUpTestSuite() {
    // A single server serves every instantiated case, so it is made once here rather than in each
    // test's SetUp.
    server_ = std::make_unique<UploadServer>(UploadServerOptions{.programType = 2});
    // Vehicle loading on: the server's start-up made the loading tables in the ERP.
  }
  // The server is stopped only after the last case of the suite.
  static void TearDownTestSuite() { server_.reset(); }

  static std::unique_ptr<UploadServer> server_;
};

// Out-of-class definition of the static member; it stays empty until SetUpTestSuite runs.
std::unique_ptr<UploadServer> UploadKindTest::server_;

TEST_P(UploadKindTest, ReachesTheErpAndIsMarkedSent) {
  const KindCase& c = GetParam();
  UploadServer& server = *server_;
  // Taken before the item is written, so the later check is "one more than before".
  const std::int64_t before = c.posted(server);
  Terminal terminal(server.port());
  c.write(terminal);
  // This is an ASSERT so that a writer that left 0 or 2 unsent items stops the case before a cycle
  // could hide it.
  ASSERT_EQ(terminal.value(c.unsent), 1);

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // Exactly one item and one connection: kinds with nothing pending must not open a connection.
  EXPECT_EQ(report.sent, 1);
  EXPECT_EQ(report.connections, 1);
  // The report lists all sixteen kinds whether or not they had work.
  ASSERT_EQ(report.kinds.size(), 16u);
  for (const UploadKindReport& kind : report.kinds) {
    // Only the case's own kind connects. For READSAYIM, for example, the fifteen other kinds must
    // all report false.
    EXPECT_EQ(kind.connected, kind.command == std::string(c.command)) << kind.command;
  }
  EXPECT_EQ(terminal.value(c.unsent), 0);
  // The server-side value must end at exactly before + 1, read through settled rather than once.
  EXPECT_EQ(settled([&] { return c.posted(server); }, before + 1), before + 1);

  // Once marked, the next cycle has nothing to send and connects nowhere.
  const UploadReport again = terminal.cycle();
  // With nothing left unsent, the second pass opens no connection and counts nothing as either
  // sent or not sent.
  EXPECT_EQ(again.connections, 0);
  EXPECT_EQ(again.sent + again.notSent, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UploadKindTest, testing::ValuesIn(kindCases()),
                         [](const testing::TestParamInfo<KindCase>& param) {
                           // Each case is named by its command. These are upper-case letters only
                           // and all different, as gtest names require.
                           return std::string(param.param.command);
                         });

}  // namespace
}  // namespace zt::mobile::upload_test
