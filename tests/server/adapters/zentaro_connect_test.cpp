/*
 * Tests how TztZentaroDataMod connects using the settings in its folder. It must reach the period
 * database of the configured company, stay disconnected when the company code, database setting or
 * period database is unusable, and keep its settings-driven behaviour across a reconnect. The last
 * test shows that count uploads are written to a file under SAYIMLAR in a fixed barcode;quantity
 * format.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/document_records.h"
#include "common/master_records.h"
#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

TEST_F(ZentaroAdapterTest, ConnectsToThePeriodDatabaseOfTheConfiguredCompany) {
  exec("Insert Into TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) Values (7, N'D7', N'Ana', 0)");
  auto& zentaro = adapter();
  ASSERT_TRUE(zentaro.conn().connected());
  auto rows = zentaro.conn().open("Select KOD From TBLDEPOLAR Where KARTNO = 7");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->text("KOD"), "D7");
}

// The name becomes the test suffix through the instantiation lambda. The company code and database
// go to writeSettings.
struct DisconnectedCase {
  const char* name;
  const char* firma;
  const char* database;
};

class ZentaroDisconnectedTest : public ZentaroAdapterTest,
                                public ::testing::WithParamInterface<DisconnectedCase> {};

TEST_P(ZentaroDisconnectedTest, StaysDisconnected) {
  // The empty first argument writes no extra settings, so only the company and database differ
  // between the cases.
  writeSettings({}, GetParam().firma, GetParam().database);
  EXPECT_FALSE(adapter().conn().connected());
}

INSTANTIATE_TEST_SUITE_P(
    ZentaroSettings, ZentaroDisconnectedTest,
    ::testing::Values(DisconnectedCase{"UnknownCompany", "999", kZentaroCatalog},
                      DisconnectedCase{"CompanyWithQuote", "001' Or '1'='1", kZentaroCatalog},
                      DisconnectedCase{"EmptyDatabaseSetting", "001", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ZentaroAdapterTest, PeriodDatabaseThatDoesNotExistFailsTheConnect) {
  writeSettings({}, "002");
  // A separate adapter on a fresh EmbeddedConnection shows the throw from ConnectToDB itself, and
  // that a failed connect leaves conn() unconnected.
  adapters::TztZentaroDataMod zentaro(std::make_unique<erp::EmbeddedConnection>(),
                                      adapters::AdapterOptions{folder(), {}, {}});
  EXPECT_THROW(zentaro.ConnectToDB(), erp::ErpError);
  EXPECT_FALSE(zentaro.conn().connected());
}

TEST_F(ZentaroAdapterTest, ConnectingAgainKeepsTheDownloadFilterWhole) {
  writeSettings("[STOKFILTRE]\nOP=4\nFIELD=0\nVALUE=S2\n");
  exec(
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, DELETED) Values (1, N'S1', N'Bir', 0), "
      "(2, N'S2', N'İki', 0)");
  // The fixture has already connected once, so this second ConnectToDB must not duplicate or
  // corrupt the filter read from [STOKFILTRE]. The page must then hold only card 2 (S2), not both
  // cards.
  adapter().ConnectToDB();
  Bytes page;
  adapter().CreateStokStream(page, "0");
  const auto cards = decodeAll<wire::TStokRec>(page);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].KARTNO, 2);
}

TEST_F(ZentaroAdapterTest, CountFilesSeparateBarcodeAndQuantityBySemicolon) {
  // The separator setting is '|', yet the file is expected to use ';'. The expected content also
  // shows the quantity 3 written without decimals and the line ending in CRLF.
  writeSettings("[SAYIM]\nSEPERATOR=|\n");
  Bytes counts;
  wire::TSayimRec line;
  line.BARKOD = "8690000000001";
  line.MIKTAR = 3;
  wire::appendRecord(counts, line);
  adapter().ReadSayim("raf1", counts);
  const auto countFolder = folder() / "SAYIMLAR";
  ASSERT_TRUE(std::filesystem::exists(countFolder));
  // Only the first entry of SAYIMLAR is read, so the upload is expected to create exactly one file
  // there.
  const auto file = std::filesystem::directory_iterator(countFolder)->path();
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "8690000000001;3\r\n");
}

}  // namespace
}  // namespace zt::test
