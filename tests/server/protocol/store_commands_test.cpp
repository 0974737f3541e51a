// Downloads from the server's own store files: permissions, regions, protocols, designs.
#include "common/wire_date.h"
#include "protocol_helpers.h"
#include "server/core/settings_store.h"

namespace zt::test {
namespace {

// Opens its own connection to the store file for each statement, so the setup rows are written to
// the file before any client of the running server connects.
void runOnStore(const std::filesystem::path& file, const std::string& sql) {
  core::TsqliteDM store;
  store.ConnectToDB(file);
  store.execute(sql);
}

TEST(StoreCommands, GetYetkilerSendsOkTwiceThenThePermissionRecords) {
  RunningServer server;
  {
    core::TsqliteDM store;
    store.ConnectToDB(server.home() / "ZENTARO.DB");
    // These calls create the permission rows with their default values, which the record of person
    // 7 is later checked against: printer port COM4, FATURASIL 1 and KDVDAHILFIYAT 0.
    store.CheckPersonelYetki(7, "Ayşe Yılmaz");
    store.CheckPersonelYetki(8, "Mehmet Öz");
  }
  // Only the row of person 8 changes here, so the second record must carry DEPOID 3 and
  // KDVDAHILFIYAT 1 while the first keeps its defaults.
  runOnStore(server.home() / "ZENTARO.DB",
             "UPDATE TBLYETKILER SET DEPOID = 3, KDVDAHILFIYAT = 1 WHERE PERSONELID = 8");
  TestClient client = server.connect();
  client.sendLine("GETYETKILER");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(client.readLine(), "OK");
  const std::int64_t length = client.readLength();
  // Each permission record takes 192 bytes on the wire, so two people give 384 bytes, the exact
  // count read on the next line.
  ASSERT_EQ(length, 2 * 192);
  const auto rights = wire::readRecords<wire::TYetkiRec>(client.readExact(384));
  EXPECT_EQ(rights[0].PERSONELID, 7);
  EXPECT_EQ(rights[0].YAZICIPORTU, "COM4");
  EXPECT_EQ(rights[0].FATURASIL, 1);
  EXPECT_EQ(rights[0].KDVDAHILFIYAT, 0);
  EXPECT_EQ(rights[1].DEPOID, 3);
  EXPECT_EQ(rights[1].KDVDAHILFIYAT, 1);
}

// An empty permission table still gets both OK lines, followed by a length of zero and no record
// bytes.
TEST(StoreCommands, GetYetkilerWithAnEmptyStoreSendsOkOkAndLengthZero) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("GETYETKILER");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(client.readLength(), 0);
}

TEST(StoreCommands, RegionsComeOneAtATimeWithTheirCustomers) {
  RunningServer server;
  const auto file = server.home() / "ZENTARO.DB";
  runOnStore(file, "INSERT INTO TBLBOLGELER (ID, PERSONEL) VALUES (2, 7), (5, 8)");
  runOnStore(file,
             "INSERT INTO TBLBOLGELERDETAY (BOLGEID, CARIID) VALUES (2, 100), (2, 101), "
             "(5, 200)");
  TestClient client = server.connect();
  std::vector<std::pair<int, std::vector<int>>> regions;
  // The client passes the ID of the last region it received and gets back the next region after
  // it. "0" is below every ID, so the requests go 0 → region 2, 2 → region 5, and 5 → an empty
  // reply, which ends the loop.
  std::string lastKey = "0";
  for (;;) {
    client.sendLine("GETBOLGELER");
    client.sendLine(lastKey);
    const auto region = wire::readRegion(client.readReply());
    if (!region) break;
    std::vector<int> customers;
    for (const auto& c : region->customers) customers.push_back(c.CARIID);
    regions.emplace_back(region->header.ID, customers);
    lastKey = std::to_string(region->header.ID);
  }
  EXPECT_EQ(regions, (std::vector<std::pair<int, std::vector<int>>>{{2, {100, 101}}, {5, {200}}}));

  // A key that is not a number gets an empty reply, the same as the end of the list.
  client.sendLine("GETBOLGELER");
  client.sendLine("x");
  EXPECT_TRUE(client.readReply().empty());
}

TEST(StoreCommands, AProtocolCarriesItsCountsConditionsAndDates) {
  RunningServer server;
  const auto file = server.home() / "ZENTARO.DB";
  runOnStore(file,
             "INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) VALUES "
             "(3, 'P', '2026-01-01 00:00:00', '2026-12-31 00:00:00', NULL)");
  runOnStore(file,
             "INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES "
             "(3, 4, 1, 'İstanbul'), (3, 0, 2, 'A')");
  runOnStore(file,
             "INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, "
             "FIYATTIP, FIYAT, ISKONTO1) VALUES (3, 4, 0, 'S1', 1, 12.75, 5)");
  TestClient client = server.connect();
  client.sendLine("GETPROTOKOL");
  client.sendLine("0");
  const Bytes block = client.readReply();
  // The block is a 40-byte header, then 520 bytes for each customer condition and 568 bytes for
  // each stock condition: 40 + 2×520 + 568 = 1648.
  EXPECT_EQ(block.size(), 40u + 2 * 520 + 568);
  const auto protocol = wire::readProtocol(block);
  ASSERT_TRUE(protocol);
  EXPECT_EQ(protocol->header.ID, 3);
  EXPECT_EQ(protocol->header.CARICOUNT, 2);
  EXPECT_EQ(protocol->header.STOKCOUNT, 1);
  // KDVDAHIL is NULL in the store and arrives as 0.
  EXPECT_EQ(protocol->header.KDVDAHIL, 0);
  EXPECT_EQ(protocol->header.BASLAMA, wire::toWireDate({2026, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(protocol->header.BITIS, wire::toWireDate({2026, 12, 31, 0, 0, 0, 0}));
  EXPECT_EQ(protocol->customers[0].FLDVALUE, "İstanbul");
  EXPECT_EQ(protocol->stocks[0].FIYAT, 12.75);
  EXPECT_EQ(protocol->stocks[0].ISKONTO1, 5);

  // 3 is the last protocol ID, so asking for the one after it returns an empty reply.
  client.sendLine("GETPROTOKOL");
  client.sendLine("3");
  EXPECT_TRUE(client.readReply().empty());
}

// The design lines come from ZtUNISERVER.DB, not ZENTARO.DB, and they arrive in the order they
// were inserted.
TEST(StoreCommands, GetDizaynSendsEveryDesignLineOfTheDesignStore) {
  RunningServer server;
  runOnStore(server.home() / "ZtUNISERVER.DB",
             "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 2, '[BASLIK]'), "
             "(1, 2, 'Tutar: %TUTAR%')");
  TestClient client = server.connect();
  client.sendLine("GETDIZAYN");
  const auto lines = wire::readRecords<wire::TDizaynRec>(client.readReply());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].PRNDATA, "Tutar: %TUTAR%");
  EXPECT_EQ(lines[1].ISLEM, 2);
}

}  // namespace
}  // namespace zt::test
