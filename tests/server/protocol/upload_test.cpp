// Uploads: the echo, the transaction frame, and what bad lengths and lost connections do.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>

#include "common/memory_transport.h"
#include "protocol_helpers.h"

namespace zt::test {
namespace {

using namespace std::chrono_literals;

TEST(Uploads, ASalesInvoiceIsEchoedAndPostedWholeInOneTransaction) {
  RunningServer server;
  TestClient client = server.connect();
  const Bytes block = tradeDocument("A-1", 12, 3);
  client.sendLine("READSATFAT");
  client.sendBlock(block);
  // The server echoes the length of the block it received. The posting happens after the echo, and
  // the connection then stays quiet.
  EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  EXPECT_TRUE(client.silentFor(200ms));  // nothing follows the echo

  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE Where TIP = 1 And BELGENO = 'A-1'"), 1);
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGESATIR"), 3);
  // The posting's transaction is closed once the document is in, whether by commit or rollback.
  EXPECT_FALSE(server.erp().inTransaction());
}

TEST(Uploads, EveryTradeCommandPostsItsDocumentKind) {
  RunningServer server;
  const std::pair<const char*, int> commands[] = {
      {"READALFAT", 0},       {"READSATFAT", 1},       {"READALFATIADE", 2},
      {"READSATFATIADE", 3},  {"READALIRS", 4},        {"READSATIRS", 5},
      {"READALSIP", 6},       {"READVERSIP", 7},       {"READDEPOHAREKET", 100},
      {"READDEPOKABUL", 101}, {"READSTOKHAREKET", 102}};
  TestClient client = server.connect();
  for (const auto& [command, kind] : commands) {
    // Kinds 100 and up use the warehouse block layout. Its BELGENO is set to the command name so
    // the query below can find the document.
    const bool warehouse = kind >= 100;
    Bytes block;
    if (warehouse) {
      wire::WarehouseDocumentBlock document;
      document.header.BELGENO = command;
      document.lines.resize(1);
      wire::appendBlock(block, document);
    } else {
      block = tradeDocument(command, 1, 1);
    }
    client.sendLine(command);
    client.sendBlock(block);
    ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size())) << command;
    // GETPRGTYPE is answered with two lines, and both are read so the next command starts with a
    // clean stream.
    client.sendLine("GETPRGTYPE");  // a round trip: the posting before it has finished
    client.readLine();
    client.readLine();
    // count returns the first column of the query, so here it yields the document's TIP instead of
    // a row count.
    EXPECT_EQ(
        count(server, "Select TIP From TBLBELGE Where BELGENO = '" + std::string(command) + "'"),
        kind)
        << command;
  }
}

TEST(Uploads, ZeroOrNegativeLengthEndsTheCommandWithoutEcho) {
  RunningServer server;
  TestClient client = server.connect();
  // None of these lengths produces an echo or a read of a block. The connection stays open, as the
  // OK answer to GETPRGTYPE afterwards shows.
  for (const std::int64_t length : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN}) {
    client.sendLine("READSATFAT");
    client.sendLength(length);
    EXPECT_TRUE(client.silentFor(200ms)) << length;
  }
  client.sendLine("GETPRGTYPE");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 0);
}

TEST(Uploads, ALengthOverTheLimitClosesTheConnectionBeforeReadingTheBlock) {
  RunningServer server("[DATABASE]\nMAXBLOCKSIZE=100000\n");
  // Every length here is above MAXBLOCKSIZE=100000, down to 100001. Each one gets a fresh client
  // because the server drops the connection.
  for (const std::int64_t length : {std::int64_t{1} << 62, std::int64_t{0xFFFFFFFF},
                                    std::int64_t{0x7FFFFFFF}, std::int64_t{100001}}) {
    TestClient client = server.connect();
    client.sendLine("READSATFAT");
    client.sendLength(length);
    EXPECT_TRUE(client.closedByServer()) << length;
  }
  // The limit itself is accepted.
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  // Exactly 100000 bytes is at the limit, so it is read and echoed.
  client.sendBlock(Bytes(100000, 0));
  EXPECT_EQ(client.readLength(), 100000);
  expectServedNormally(server);
}

TEST(Uploads, FewerBytesThanAnnouncedAndADisconnectPostNothing) {
  RunningServer server;
  {
    TestClient client = server.connect();
    const Bytes block = tradeDocument("cut", 1, 2);
    client.sendLine("READSATFAT");
    client.sendLength(static_cast<std::int64_t>(block.size()));
    // The length announces the whole block, but 10 bytes are held back. The client then goes out
    // of scope and closes the connection before the block is complete.
    client.sendRaw(ByteView(block.data(), block.size() - 10));
    EXPECT_TRUE(client.silentFor(200ms));  // the server waits for the rest
  }
  expectServedNormally(server);
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 0);
}

TEST(Uploads, AFailedPostingIsRolledBackAndTheNextCommandIsServed) {
  RunningServer server;
  // With the header insert succeeding and the line inserts failing, a document row left in
  // TBLBELGE would show that the header was not rolled back.
  server.erp().failWhenContains("TBLBELGESATIR");  // the header goes in, the lines fail
  TestClient client = server.connect();
  const Bytes block = tradeDocument("F-1", 1, 2);
  client.sendLine("READSATFAT");
  client.sendBlock(block);
  EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  // The echo comes before the posting, so the failure is invisible to the client. The 12-byte
  // GETDATETIME reply shows that the connection keeps working after it.
  client.sendLine("GETDATETIME");
  EXPECT_EQ(client.readReply().size(), 12u);
  server.erp().clearFailures();
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 0);
  EXPECT_FALSE(server.erp().inTransaction());
}

TEST(Uploads, ABlockTooShortForADocumentIsEchoedAndIgnored) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  // These 8103 zero bytes are still echoed like any block, yet no document comes of them.
  client.sendBlock(Bytes(8103, 0));
  EXPECT_EQ(client.readLength(), 8103);
  client.sendLine("GETPRGTYPE");
  client.readLine();
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 0);
}

TEST(Uploads, ACollectionIsPosted) {
  RunningServer server;
  wire::CollectionBlock collection;
  collection.header.CARIID = 9;
  collection.header.TUTARI = 250.5;
  // HAREKETSAYISI is 2, matching the two lines. The posted row's SATIRSAYISI is expected to be 2.
  collection.header.HAREKETSAYISI = 2;
  collection.lines.resize(2);
  collection.lines[1].ISLEM = 1;
  collection.cheques.resize(1);
  Bytes block;
  wire::appendBlock(block, collection);
  TestClient client = server.connect();
  client.sendLine("READCARIGIRIS");
  client.sendBlock(block);
  EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  client.sendLine("GETPRGTYPE");
  client.readLine();
  EXPECT_EQ(count(server, "Select SATIRSAYISI From TBLTAHSILAT Where CARIID = 9"), 2);
}

TEST(Uploads, NewStockCardAnswersTheEchoThenTheTwoNewNumbers) {
  RunningServer server;
  // Stock 500 already exists, so the new card is expected to be numbered 501.
  addStock(server.erp(), 500, "OLD", "Eski");
  wire::TYeniStokRec card;
  card.STOKKODU = "YENI-1";
  card.CINSI = "Yeni Ürün";
  card.BARKOD = "8690001";
  card.BIRIMADI = "ADET";
  Bytes block;
  wire::appendRecord(block, card);
  TestClient client = server.connect();
  client.sendLine("READYENISTOK");
  client.sendBlock(block);
  // 936 bytes is the size of one TYeniStokRec record. After the echo come two more 8-byte values:
  // the new stock number and the new unit number.
  EXPECT_EQ(client.readLength(), 936);
  const std::int64_t stock = client.readLength();
  const std::int64_t unit = client.readLength();
  EXPECT_EQ(stock, 501);
  // The unit row found by the returned number must belong to stock 501.
  EXPECT_EQ(count(server, "Select STOKID From TBLBIRIMLER Where IND = " + std::to_string(unit)),
            501);
}

// An ERP whose adapter makes no cards answers -1 and -1; the terminal leaves its card alone.
class NoNewCardsDataMod : public TestDataMod {
 public:
  using TestDataMod::TestDataMod;
  // Calls the TztUniversalDataMod version directly, skipping TestDataMod's own override.
  void ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) override {
    TztUniversalDataMod::ReadYeniStok(S, StokNo, BirimNo);
  }
};

TEST(Uploads, NewStockCardOnAnErpWithoutCardsIsAnsweredMinusOneTwice) {
  TempDir home;
  // The handler is driven over an in-memory transport with no socket. Its whole output can then be
  // compared byte for byte: three 8-byte lengths, the echo followed by -1 and -1.
  NoNewCardsDataMod adapter(std::make_unique<SqliteErpDouble>(home.path() / "erp.db"), home.path());
  protocol::SharedAdapter shared(&adapter);
  protocol::ztUniServer handler(core::readServerSettings(home.path()), home.path(), shared);
  // Every length on the wire is 8 bytes, as produced by net::encodeLength.
  const auto appendLength = [](Bytes& out, std::int64_t length) {
    std::uint8_t bytes[8];
    net::encodeLength(length, bytes);
    out.insert(out.end(), bytes, bytes + 8);
  };
  Bytes block;
  wire::appendRecord(block, wire::TYeniStokRec{});
  Bytes input;
  for (const char c : std::string("READYENISTOK\r\n"))
    input.push_back(static_cast<std::uint8_t>(c));
  appendLength(input, static_cast<std::int64_t>(block.size()));
  input.insert(input.end(), block.begin(), block.end());
  net::MemoryTransport transport(input);
  handler.serveConnection(transport, "t");
  Bytes expected;
  for (const std::int64_t length :
       {static_cast<std::int64_t>(block.size()), std::int64_t{-1}, std::int64_t{-1}}) {
    appendLength(expected, length);
  }
  EXPECT_EQ(transport.output(), expected);
}

TEST(Uploads, NewStockCardThatFailsClosesTheConnectionInsteadOfLeavingTheTerminalWaiting) {
  RunningServer server;
  // The failure on the unit insert comes after the echo. Since the two numbers can never be sent,
  // the server closes the connection, and the card row goes with it, leaving TBLSTOKLAR empty.
  server.erp().failWhenContains("TBLBIRIMLER");
  Bytes block;
  wire::appendRecord(block, wire::TYeniStokRec{});
  TestClient client = server.connect();
  client.sendLine("READYENISTOK");
  client.sendBlock(block);
  EXPECT_EQ(client.readLength(), 936);
  EXPECT_TRUE(client.closedByServer());
  server.erp().clearFailures();
  EXPECT_EQ(count(server, "Select Count(*) From TBLSTOKLAR"), 0);
}

TEST(Uploads, VehicleLoadingWithTheFeatureOffClosesTheConnection) {
  // With PROGRAMTIPI=1, READARACYUKLEME closes the connection, and later connections are still
  // served.
  RunningServer server("[GENEL]\nPROGRAMTIPI=1\n");
  TestClient client = server.connect();
  client.sendLine("READARACYUKLEME");
  EXPECT_TRUE(client.closedByServer());
  expectServedNormally(server);
}

TEST(Uploads, CountFileIsWrittenInTheCountFolder) {
  RunningServer server;
  wire::TSayimRec item;
  item.BARKOD = "8690001";
  item.MIKTAR = 12.5;
  Bytes block;
  wire::appendRecord(block, item);
  TestClient client = server.connect();
  client.sendLine("READSAYIM");
  // A count upload has a name line between the command and the block. The file written in SAYIMLAR
  // starts with that name followed by an underscore.
  client.sendLine("RAF1");
  client.sendBlock(block);
  EXPECT_EQ(client.readLength(), 528);
  client.sendLine("GETPRGTYPE");
  client.readLine();

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(server.home() / "SAYIMLAR")) {
    files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename().string().rfind("RAF1_", 0), 0u);
  std::ifstream in(files[0], std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  // One line per item: the barcode, spaces, the quantity, and CRLF.
  EXPECT_EQ(content, "8690001       12.5\r\n");
}

TEST(Uploads, ACountNameNeverLeavesTheCountFolderAndTheCountIsStillStored) {
  RunningServer server;
  // Path separators, dots, colons and wildcards become underscores, and an empty name becomes
  // SAYIM. Turkish letters, whether UTF-8 or Windows-1254, become plain ASCII. For example,
  // "../zt7probe" gives "___zt7probe_".
  const std::pair<std::string, std::string> names[] = {{"../zt7probe", "___zt7probe_"},
                                                       {"a/b", "a_b_"},
                                                       {"..a", "__a_"},
                                                       {"c:\\d", "c__d_"},
                                                       {"", "SAYIM_"},
                                                       {"\xC5\x9E"
                                                        "UBAT",
                                                        "SUBAT_"},
                                                       {"\xC7"  // Windows-1254 "Ç"
                                                        "AY",
                                                        "CAY_"},
                                                       {"x*?|", "x____"}};
  wire::TSayimRec item;
  item.BARKOD = "1";
  Bytes block;
  wire::appendRecord(block, item);
  for (const auto& [name, prefix] : names) {
    TestClient client = server.connect();
    client.sendLine("READSAYIM");
    // The name line ends in a bare LF here, unlike the CRLF that sendCount uses.
    client.sendRaw(name + "\n");
    client.sendBlock(block);
    EXPECT_EQ(client.readLength(), 528) << name;
    client.sendLine("GETPRGTYPE");
    client.readLine();
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(server.home() / "SAYIMLAR")) {
    files.push_back(entry.path().filename().string());
  }
  for (const auto& [name, prefix] : names) {
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [&](const std::string& f) { return f.rfind(prefix, 0) == 0; }),
              1)
        << name;
  }
  // A name of its own: the temp folder above is shared with everything else on the machine.
  EXPECT_FALSE(std::filesystem::exists(server.home() / "zt7probe"));
  // Checks both the home folder and its parent for a file that escaped through "..".
  EXPECT_FALSE(std::filesystem::exists(server.home().parent_path() / "zt7probe"));
}

// The count files of one folder, name to content.
std::map<std::string, std::string> countFiles(const RunningServer& server) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(server.home() / "SAYIMLAR")) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return files;
}

// Each count is followed by a GETPRGTYPE round trip, so the file exists before the caller looks.
// An ASSERT failure here returns only from this helper.
void sendCount(TestClient& client, std::string_view nameLine, const std::string& barcode) {
  wire::TSayimRec item;
  item.BARKOD = barcode;
  item.MIKTAR = 1;
  Bytes block;
  wire::appendRecord(block, item);
  client.sendLine("READSAYIM");
  client.sendRaw(std::string(nameLine) + "\r\n");
  client.sendBlock(block);
  ASSERT_EQ(client.readLength(), 528) << nameLine;
  client.sendLine("GETPRGTYPE");  // a round trip: the count before it is written
  client.readLine();
  client.readLine();
}

// No count ever takes the place of another: two terminals under one name, and names that differ
// only in Turkish letters (UTF-8 as sent), each keep their own file.
TEST(Uploads, EveryCountKeepsAFileOfItsOwn) {
  RunningServer server;
  TestClient first = server.connect();
  TestClient second = server.connect();
  sendCount(first, "RAF9", "111");
  sendCount(second, "RAF9", "222");
  sendCount(first, "REYON \xC5\x9E", "333");   // Ş
  sendCount(first, "REYON \xC3\x87", "444");   // Ç

  const auto files = countFiles(server);
  std::map<std::string, std::string> byContent;
  // Each file's content begins with its 3-digit barcode. Four distinct keys therefore mean that no
  // count overwrote another.
  for (const auto& [name, content] : files) byContent[content.substr(0, 3)] = name;
  ASSERT_EQ(byContent.size(), 4u) << ::testing::PrintToString(files);
  EXPECT_EQ(byContent["111"].rfind("RAF9_", 0), 0u);
  EXPECT_EQ(byContent["222"].rfind("RAF9_", 0), 0u);
  EXPECT_EQ(byContent["333"].rfind("REYON S_", 0), 0u) << byContent["333"];
  EXPECT_EQ(byContent["444"].rfind("REYON C_", 0), 0u) << byContent["444"];
}

// The terminal sends a count again when the echo was lost: the same bytes write nothing new.
TEST(Uploads, ACountSentAgainWritesNoSecondFile) {
  RunningServer server;
  TestClient client = server.connect();
  sendCount(client, "RAF1", "555");
  // The identical bytes are sent again under the same name, and only the first one produces a
  // file.
  sendCount(client, "RAF1", "555");
  EXPECT_EQ(countFiles(server).size(), 1u);
}

// One server-wide lock: postings from several terminals never overlap on the adapter.
TEST(Uploads, ConcurrentPostingsFromSeveralTerminalsAllLand) {
  RunningServer server;
  std::vector<std::thread> terminals;
  // Four terminals each send five documents of two lines, giving 20 headers and 40 lines. The
  // names "T<t>-<d>" keep every document distinct.
  for (int t = 0; t < 4; ++t) {
    terminals.emplace_back([&server, t] {
      TestClient client = server.connect();
      for (int d = 0; d < 5; ++d) {
        const Bytes block = tradeDocument("T" + std::to_string(t) + "-" + std::to_string(d), t, 2);
        client.sendLine("READSATFAT");
        client.sendBlock(block);
        EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
      }
      client.sendLine("GETPRGTYPE");
      client.readLine();
    });
  }
  for (auto& t : terminals) t.join();
  EXPECT_EQ(count(server, "Select Count(*) From TBLBELGE"), 20);
  // Each document's lines point at its own header: no posting saw another's Max(ID).
  EXPECT_EQ(count(server,
                  "Select Count(*) From TBLBELGE b Where (Select Count(*) From "
                  "TBLBELGESATIR s Where s.BELGEID = b.ID) <> 2"),
            0);
}

}  // namespace
}  // namespace zt::test
