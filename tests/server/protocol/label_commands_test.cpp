// Label serial check-out and release, and invoice serial lists.
#include "protocol_helpers.h"

namespace zt::test {
namespace {

using namespace std::chrono_literals;

// These settings go with the label table ZBS00102TBLETIKET. The tests insert and count through
// that table name under these settings.
const char* const kLabelSettings = "[DATABASE]\nFIRMA=001\nDONEM=02\n";
const char* const kLabelTable = "ZBS00102TBLETIKET";

// Sends ADDETIKETSERINO with one serial and returns the single reply line: a barcode, "-1" or
// "-2".
std::string checkOut(TestClient& client, const std::string& serial) {
  client.sendLine("ADDETIKETSERINO");
  client.sendLine(serial);
  return client.readLine();
}

TEST(LabelCommands, CheckOutAnswersTheBarcodeOnceThenMinusOne) {
  RunningServer server(kLabelSettings);
  addLabel(server.erp(), kLabelTable, "S-1", "8690000000011");
  addLabel(server.erp(), kLabelTable, "O'Hara", "8690000000028");
  TestClient client = server.connect();
  // An empty serial answers "-2" and an unknown one "-1". A serial gives its barcode only once;
  // after that it answers "-1". Quotes in a serial are matched as plain text, so only S-1 and
  // O'Hara end up with OKUNDU = 1.
  EXPECT_EQ(checkOut(client, ""), "-2");
  EXPECT_EQ(checkOut(client, "unknown"), "-1");
  EXPECT_EQ(checkOut(client, "S-1"), "8690000000011");
  EXPECT_EQ(checkOut(client, "S-1"), "-1");
  EXPECT_EQ(checkOut(client, "O'Hara"), "8690000000028");
  EXPECT_EQ(checkOut(client, "x' Or '1'='1"), "-1");
  EXPECT_EQ(count(server, "Select Count(*) From ZBS00102TBLETIKET Where OKUNDU = 1"), 2);
  // The lookup names the table's index.
  bool namesIndex = false;
  // Scans every SQL text the ERP double received for the index hint on the label table.
  for (const auto& sql : server.erp().log()) {
    namesIndex |= sql.find("WITH(INDEX=ZBS00102TBLETIKET_INDEX)") != std::string::npos;
  }
  EXPECT_TRUE(namesIndex);
}

TEST(LabelCommands, TheYarnSwitchUsesTheYarnSackTable) {
  // With IPLIKSEVKIYAT=1 lookups go to TBLIPLIKCUVAL only, so a serial that exists only in the
  // label table answers "-1".
  RunningServer server(std::string(kLabelSettings) + "IPLIKSEVKIYAT=1\n");
  addLabel(server.erp(), "TBLIPLIKCUVAL", "Y-1", "YARN1");
  addLabel(server.erp(), kLabelTable, "Y-2", "LABEL2");
  TestClient client = server.connect();
  EXPECT_EQ(checkOut(client, "Y-1"), "YARN1");
  EXPECT_EQ(checkOut(client, "Y-2"), "-1");
}

TEST(LabelCommands, ReleaseReadsWhole130ByteRecordsAndAnswersOne) {
  RunningServer server(kLabelSettings);
  addLabel(server.erp(), kLabelTable, "S-1", "B1");
  addLabel(server.erp(), kLabelTable, "S-2", "B2");
  TestClient client = server.connect();
  checkOut(client, "S-1");
  checkOut(client, "S-2");

  Bytes block = serialBlock({"S-1", "S-2"});
  // Two serials make 260 bytes, 130 per record. Cutting the block to 200 leaves S-1 whole and 70
  // stray bytes. The echo is 200, then "1". Only S-1 is released: it checks out again, while S-2
  // stays taken.
  block.resize(200);  // one whole record and a 70-byte rest
  client.sendLine("DELETEETIKETSERINO");
  client.sendBlock(block);
  EXPECT_EQ(client.readLength(), 200);
  EXPECT_EQ(client.readLine(), "1");
  EXPECT_EQ(checkOut(client, "S-1"), "B1");
  EXPECT_EQ(checkOut(client, "S-2"), "-1");
}

TEST(LabelCommands, ReleaseWithNothingToReleaseStillAnswersOne) {
  RunningServer server(kLabelSettings);
  TestClient client = server.connect();
  client.sendLine("DELETEETIKETSERINO");
  // A zero length gets no echo, only "1". A 129-byte block holds no whole record; it is echoed and
  // still answered "1".
  client.sendLength(0);
  EXPECT_EQ(client.readLine(), "1");  // no echo before it
  client.sendLine("DELETEETIKETSERINO");
  client.sendBlock(Bytes(129, 0));
  EXPECT_EQ(client.readLength(), 129);
  EXPECT_EQ(client.readLine(), "1");
}

TEST(LabelCommands, AFailedReleaseRollsBackAndClosesWithoutTheOne) {
  RunningServer server(kLabelSettings);
  addLabel(server.erp(), kLabelTable, "S-1", "B1");
  TestClient client = server.connect();
  checkOut(client, "S-1");
  // The release statement fails. The 130-byte echo still arrives, then the connection closes
  // without "1", and S-1 keeps OKUNDU = 1.
  server.erp().failWhenContains("OKUNDU = 0");
  client.sendLine("DELETEETIKETSERINO");
  client.sendBlock(serialBlock({"S-1"}));
  EXPECT_EQ(client.readLength(), 130);
  EXPECT_TRUE(client.closedByServer());
  server.erp().clearFailures();
  EXPECT_EQ(count(server, "Select OKUNDU From ZBS00102TBLETIKET"), 1);
}

TEST(LabelCommands, InvoiceSerialListNeedsTheCodeAndAtLeastOneBarcode) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("SAVEFATURASERINO");
  // A list with only the invoice code and no barcode is echoed, but nothing more is sent and no
  // header row is written.
  client.sendBlock(serialBlock({"FAT-1"}));
  EXPECT_EQ(client.readLength(), 130);
  EXPECT_TRUE(client.silentFor(200ms));
  EXPECT_EQ(count(server, "Select Count(*) From TBLFATURASERINOBASLIK"), 0);

  client.sendLine("SAVEFATURASERINO");
  client.sendBlock(serialBlock({"FAT-2", "B'1"}));
  EXPECT_EQ(client.readLength(), 260);
  client.sendLine("SAVEFATURASERINO");
  client.sendBlock(serialBlock({"FAT-3", "B2", "B3"}));
  EXPECT_EQ(client.readLength(), 390);
  // A round trip makes sure both lists are saved before the tables are counted.
  client.sendLine("GETPRGTYPE");
  client.readLine();

  EXPECT_EQ(count(server, "Select Count(*) From TBLFATURASERINOBASLIK"), 2);
  // The barcode B'1 is stored with its quote intact, under the FAT-2 header.
  EXPECT_EQ(count(server,
                  "Select Count(*) From TBLFATURASERINODETAY d Join "
                  "TBLFATURASERINOBASLIK b On b.ID = d.BASLIKID Where b.KOD = 'FAT-2' "
                  "And d.BARKOD = 'B''1'"),
            1);
  EXPECT_EQ(count(server,
                  "Select Count(*) From TBLFATURASERINODETAY d Join "
                  "TBLFATURASERINOBASLIK b On b.ID = d.BASLIKID Where b.KOD = 'FAT-3'"),
            2);
}

TEST(LabelCommands, AFailedInvoiceSerialListIsRolledBackAndTheConnectionStaysOpen) {
  RunningServer server;
  // The detail insert fails. The echo still arrives, GETPRGTYPE still answers on the same
  // connection, and the header row is rolled back.
  server.erp().failWhenContains("TBLFATURASERINODETAY");
  TestClient client = server.connect();
  client.sendLine("SAVEFATURASERINO");
  client.sendBlock(serialBlock({"FAT-1", "B1"}));
  EXPECT_EQ(client.readLength(), 260);
  client.sendLine("GETPRGTYPE");
  EXPECT_EQ(client.readLine(), "OK");
  server.erp().clearFailures();
  EXPECT_EQ(count(server, "Select Count(*) From TBLFATURASERINOBASLIK"), 0);
}

}  // namespace
}  // namespace zt::test
