// How command lines are matched, and what the commands without ERP data answer.
#include <chrono>

#include "common/wire_date.h"
#include "protocol_helpers.h"

namespace zt::test {
namespace {

using namespace std::chrono_literals;

// LOGIN gets no reply at all. The GETPRGTYPE answer that follows shows the connection stayed open
// and LOGIN took no argument line.
TEST(CommandWords, LoginProducesNoBytesAndTheConnectionStaysOpen) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("LOGIN");
  EXPECT_TRUE(client.silentFor(300ms));
  client.sendLine("GETPRGTYPE");
  EXPECT_EQ(client.readLine(), "OK");
}

TEST(CommandWords, WordsMatchCaseInsensitivelyButWithoutTrimming) {
  RunningServer server;
  addStock(server.erp(), 1, "S1", "Stok 1");
  TestClient client = server.connect();

  // A lower-case command word is recognised. The "0" line is GETSTOK's argument, and the reply is
  // one TStokRec for the single card.
  client.sendLine("getstok");
  client.sendLine("0");
  EXPECT_EQ(client.readReply().size(), wire::recordSize<wire::TStokRec>);

  // Each of these has a leading space, a trailing space or an extra letter, or is unknown or
  // empty. The server sends nothing for any of them.
  for (const char* ignored : {" GETSTOK", "GETSTOK ", "GETSTOKX", "UNKNOWN", ""}) {
    client.sendLine(ignored);
    EXPECT_TRUE(client.silentFor(200ms)) << "'" << ignored << "'";
  }
  // The ignored lines consumed nothing more: the next line is a command again.
  client.sendLine("GetStok");
  client.sendLine("0");
  EXPECT_EQ(client.readReply().size(), wire::recordSize<wire::TStokRec>);
}

TEST(CommandWords, GetDateTimeAnswersOkLength12AndTheServerClock) {
  RunningServer server;
  TestClient client = server.connect();
  client.sendLine("GETDATETIME");
  EXPECT_EQ(client.readLine(), "OK");
  ASSERT_EQ(client.readLength(), 12);
  // Only the year is compared with the test's own clock. The other fields are range-checked
  // because the two clocks are read at different moments.
  const auto rec = wire::decodeRecord<wire::TSaatRec>(client.readExact(12));
  const wire::CivilDateTime now = wire::nowLocal();
  EXPECT_EQ(rec.year, now.year);
  EXPECT_GE(rec.month, 1);
  EXPECT_LE(rec.month, 12);
  EXPECT_GE(rec.day, 1);
  EXPECT_LE(rec.hour, 23);
}

TEST(CommandWords, GetPrgTypeAnswersOkAndTheProgramType) {
  RunningServer server("[GENEL]\nPROGRAMTIPI=5\n");
  TestClient client = server.connect();
  client.sendLine("GETPRGTYPE");
  EXPECT_EQ(client.readLine(), "OK");
  EXPECT_EQ(client.readLine(), "5");
}

TEST(CommandWords, ALineOver16384BytesClosesTheConnection) {
  RunningServer server;
  TestClient client = server.connect();
  // This is 16385 bytes before the newline, one over the limit. The server drops the connection,
  // and a new connection still works.
  client.sendRaw(std::string(16385, 'A') + "\n");
  EXPECT_TRUE(client.closedByServer());
  expectServedNormally(server);
}

TEST(CommandWords, ALineOfExactly16384BytesIsIgnoredLikeAnyUnknownLine) {
  RunningServer server;
  TestClient client = server.connect();
  // 16384 bytes ending in CRLF is still accepted as a line. It is ignored as an unknown word, and
  // the next command is answered.
  client.sendRaw(std::string(16384, 'A') + "\r\n");
  client.sendLine("GETPRGTYPE");
  EXPECT_EQ(client.readLine(), "OK");
}

TEST(CommandWords, ManyCommandsOnOneConnectionAreEachHandled) {
  RunningServer server;
  TestClient client = server.connect();
  // Twenty requests in a row each get the full 12-byte reply.
  for (int i = 0; i < 20; ++i) {
    client.sendLine("GETDATETIME");
    EXPECT_EQ(client.readReply().size(), 12u);
  }
}

}  // namespace
}  // namespace zt::test
