// Downloads answered by the adapter: paging, argument parsing and the vehicle-loading switch.
#include <fstream>

#include "protocol_helpers.h"

namespace zt::test {
namespace {

// Collects each TStokRec's KARTNO in reply order, so a page can be compared as a list of card
// numbers.
std::vector<int> stockNumbers(const Bytes& block) {
  std::vector<int> numbers;
  for (const auto& rec : wire::readRecords<wire::TStokRec>(block)) numbers.push_back(rec.KARTNO);
  return numbers;
}

TEST(Downloads, StockPagesAscendByKeyUntilAnEmptyPage) {
  RunningServer server("", /*pageSize=*/2);
  // With a page size of 2 and cards inserted as 5,1,9,3,7, the pages come back sorted: {1,3}, then
  // {5,7}, then {9}. After that an empty page ends the loop.
  for (int k : {5, 1, 9, 3, 7}) addStock(server.erp(), k, "S" + std::to_string(k), "Stok");
  TestClient client = server.connect();

  std::vector<std::vector<int>> pages;
  // "-1" starts below every card. Each later request sends the last card number of the page before
  // it.
  std::string lastKey = "-1";
  for (;;) {
    client.sendLine("GETSTOK");
    client.sendLine(lastKey);
    const std::vector<int> page = stockNumbers(client.readReply());
    if (page.empty()) break;
    pages.push_back(page);
    lastKey = std::to_string(page.back());
  }
  EXPECT_EQ(pages, (std::vector<std::vector<int>>{{1, 3}, {5, 7}, {9}}));
}

TEST(Downloads, ALastKeyAboveEveryCardOrNotANumberGivesAnEmptyPage) {
  RunningServer server;
  addStock(server.erp(), 1, "S1", "Stok");
  // "1" equals the only card and "999" is above it, so neither has a later card. The other
  // arguments are not plain numbers, including one with a leading space and the empty line. Every
  // case gets "OK", length 0 and nothing after.
  for (const char* lastKey : {"1", "999", "abc", "1; DROP TABLE TBLSTOKLAR", " 0", ""}) {
    TestClient client = server.connect();
    client.sendLine("GETSTOK");
    client.sendLine(lastKey);
    EXPECT_EQ(client.readLine(), "OK") << lastKey;
    EXPECT_EQ(client.readLength(), 0) << lastKey;
    EXPECT_TRUE(client.silentFor(std::chrono::milliseconds(100)));
  }
  // The card table still holds exactly its one row after an argument that contained SQL text.
  EXPECT_EQ(count(server, "Select Count(*) From TBLSTOKLAR"), 1);
}

TEST(Downloads, CustomersAndUnitsPageByTheirKeys) {
  RunningServer server;
  addCustomer(server.erp(), 4, "C4", "Şahin Gıda");
  server.erp().execute(
      "Insert Into TBLBIRIMLER (IND, STOKID, BARKOD, BIRIMADI) Values "
      "(10, 1, '869000', 'ADET'), (11, 1, '869001', 'KOLİ')");
  TestClient client = server.connect();
  client.sendLine("GETCARI");
  client.sendLine("0");
  const auto customers = wire::readRecords<wire::TCariRec>(client.readReply());
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers[0].FIRMAADI, "Şahin Gıda");

  client.sendLine("GETBIRIM");
  // Units page by IND. After 10, only the row with IND 11 remains, and its IND comes back as
  // EXTERNALDBIND.
  client.sendLine("10");
  const auto units = wire::readRecords<wire::TBirimRec>(client.readReply());
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].EXTERNALDBIND, 11);
  EXPECT_EQ(units[0].BIRIMADI, "KOLİ");
}

TEST(Downloads, GetEkstreWithANonIntegerCustomerClosesTheConnection) {
  RunningServer server;
  // "12a" and "" are not integers, and 99999999999 is too large for a 32-bit integer. Each case
  // closes its own connection instead of replying.
  for (const char* argument : {"12a", "", "99999999999"}) {
    TestClient client = server.connect();
    client.sendLine("GETEKSTRE");
    client.sendLine(argument);
    EXPECT_TRUE(client.closedByServer()) << argument;
  }
  expectServedNormally(server);
}

TEST(Downloads, GetEkstreSendsTheCustomersStatement) {
  RunningServer server;
  server.erp().execute(
      "Insert Into TBLEKSTRE (CARIID, TARIH, ISLEM, BORC, ALACAK) Values "
      "(12, '2026-03-01', 'Satış Faturası', 1234.56, 0), "
      "(13, '2026-03-02', 'Başka', 1, 0)");
  TestClient client = server.connect();
  client.sendLine("GETEKSTRE");
  client.sendLine("12");
  // Only customer 12's line comes back. BORC is a float on the wire, so it is compared with
  // 1234.56f.
  const auto lines = wire::readRecords<wire::TEkstreRec>(client.readReply());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].BORC, 1234.56f);
  EXPECT_EQ(lines[0].ISLEM, "Satış Faturası");
}

TEST(Downloads, GetFaturaWithVehicleLoadingOffClosesTheConnection) {
  // With PROGRAMTIPI=3 the server closes on GETFATURA rather than answering. A fresh connection
  // afterwards is still served.
  RunningServer server("[GENEL]\nPROGRAMTIPI=3\n");
  TestClient client = server.connect();
  client.sendLine("GETFATURA");
  client.sendLine("B0001");
  EXPECT_TRUE(client.closedByServer());
  expectServedNormally(server);
}

TEST(Downloads, GetFaturaWithVehicleLoadingOnAnswersTheInvoiceOrAnEmptyBlock) {
  RunningServer server("[GENEL]\nPROGRAMTIPI=2\n");
  // The stored document number is B'1, with the quote doubled only inside the SQL text. The
  // terminal sends it as plain text and gets document 42 as BASLIKID.
  server.erp().execute("Insert Into TBLBELGE (ID, TIP, CARIID, BELGENO) Values (42, 1, 3, 'B''1')");
  TestClient client = server.connect();
  client.sendLine("GETFATURA");
  client.sendLine("B'1");
  const auto invoice = wire::readDeliveryInvoice(client.readReply());
  ASSERT_TRUE(invoice);
  EXPECT_EQ(invoice->header.BASLIKID, 42);

  client.sendLine("GETFATURA");
  // A document number with no match gives an empty block, not a closed connection.
  client.sendLine("none");
  EXPECT_TRUE(client.readReply().empty());
}

TEST(Downloads, GetPictureSendsOneCardNumberAndItsBytesPerExchange) {
  RunningServer server;
  server.erp().execute(
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, RESIM) Values "
      "(3, 'A', 'A', X'FFD8FF00'), (4, 'B', 'B', NULL), (8, 'C', 'C', X'89504E')");
  TestClient client = server.connect();
  std::vector<std::pair<int, Bytes>> pictures;
  std::string lastKey = "0";
  // Each exchange returns the next card after lastKey that has a picture, with its bytes
  // unchanged. After card 8 there is none, and readPicture yields nothing.
  for (;;) {
    client.sendLine("GETPICTURE");
    client.sendLine(lastKey);
    const auto picture = wire::readPicture(client.readReply());
    if (!picture) break;
    pictures.emplace_back(picture->KARTNO, picture->picture);
    lastKey = std::to_string(picture->KARTNO);
  }
  EXPECT_EQ(pictures, (std::vector<std::pair<int, Bytes>>{{3, {0xFF, 0xD8, 0xFF, 0x00}},
                                                          {8, {0x89, 0x50, 0x4E}}}));
}

TEST(Downloads, AFailingDownloadSourceClosesTheConnectionWithoutAReply) {
  RunningServer server;
  // Every statement naming TBLDEPOLAR fails. GETDEPOLAR then closes the connection before any
  // reply bytes are sent.
  server.erp().failWhenContains("TBLDEPOLAR");
  TestClient client = server.connect();
  client.sendLine("GETDEPOLAR");
  EXPECT_TRUE(client.closedByServer());
  expectServedNormally(server);
}

TEST(Downloads, FlagCodesComeFromTheTextFileBesideTheServer) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("GETBAYRAKKODLARI");
  EXPECT_TRUE(client.readReply().empty());

  // Before the file exists the reply is empty. Afterwards its two CRLF-separated lines become two
  // records, the second with KOD 28.
  std::ofstream(server.home() / "BAYRAKKOD.TXT") << "27\r\n28\r\n";
  client.sendLine("GETBAYRAKKODLARI");
  const auto codes = wire::readRecords<wire::TBayrakKodRec>(client.readReply());
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1].KOD, 28);
}

}  // namespace
}  // namespace zt::test
