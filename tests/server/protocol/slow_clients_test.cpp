// Time limits on reads: a silent or trickling terminal loses its connection, an active one
// keeps it, and a large block gets time in proportion to its size.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "guarded_server.h"
#include "protocol_helpers.h"

namespace zt::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOneSecond = "[DATABASE]\nIDLETIMEOUT=1\n";

std::int64_t documents(GuardedServer& server) {
  return server.adapter().GetDBValue("Select Count(*) From TBLBELGE", std::int64_t{-1});
}

TEST(IdleTimeout, ASilentConnectionIsClosedAndAnActiveOneIsNot) {
  GuardedServer server(kOneSecond);
  testing::internal::CaptureStderr();
  TestClient silent = server.connect();
  TestClient active = server.connect();
  for (int round = 0; round < 7; ++round) {  // 2.1 s in all, never 1 s without a command
    ASSERT_TRUE(answers(active)) << "round " << round;
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_TRUE(silent.closedByServer());
  EXPECT_TRUE(answers(active));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("nothing received for 1 s"), std::string::npos) << log;
}

TEST(IdleTimeout, ZeroWaitsWithoutLimit) {
  GuardedServer server("[DATABASE]\nIDLETIMEOUT=0\n");
  TestClient client = server.connect();
  EXPECT_TRUE(client.silentFor(1500ms));
  EXPECT_TRUE(answers(client));
}

TEST(IdleTimeout, ATerminalSilentInTheMiddleOfACommandIsClosed) {
  GuardedServer server(kOneSecond);
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  client.sendLength(100);  // and no block
  EXPECT_TRUE(client.closedByServer());
  EXPECT_EQ(documents(server), 0);
}

TEST(SlowClients, AByteAtATimeLineIsCutAtItsDeadline) {
  GuardedServer server(kOneSecond);
  testing::internal::CaptureStderr();
  TestClient client = server.connect();
  // Each byte comes well within the idle time-out; the line as a whole does not.
  const std::size_t sent = trickleUntilClosed(client, std::string(40, 'G'), 300ms);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_LT(sent, 40u);
  EXPECT_NE(log.find("command not complete within"), std::string::npos) << log;
  TestClient next = server.connect();  // the server itself is unharmed
  EXPECT_TRUE(answers(next));
}

TEST(SlowClients, ATricklingBlockIsCutLongBeforeItsAnnouncedSizeArrives) {
  GuardedServer server(kOneSecond);
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  client.sendLength(1'000'000);  // would earn two minutes if it came at 8 KiB a second
  const std::size_t sent = trickleUntilClosed(client, std::string(40, 'x'), 300ms);
  EXPECT_LT(sent, 40u);
}

TEST(SlowClients, ABlockGetsTimeInProportionToItsSize) {
  GuardedServer server(kOneSecond);
  const Bytes block = tradeDocument("B-1", 1, 8);
  ASSERT_GT(block.size(), 16'384u);  // earns the time-out plus two seconds at least
  TestClient client = server.connect();
  client.sendLine("READSATFAT");
  client.sendLength(static_cast<std::int64_t>(block.size()));
  // Four parts 400 ms apart: longer than the idle time-out as a whole, never idle for it.
  const std::size_t part = (block.size() + 3) / 4;
  for (std::size_t from = 0; from < block.size(); from += part) {
    if (from > 0) std::this_thread::sleep_for(400ms);
    client.sendRaw(ByteView(block).subspan(from, std::min(part, block.size() - from)));
  }
  EXPECT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  client.sendLine("GETPRGTYPE");  // a round trip: the posting before it has finished
  client.readLine();
  client.readLine();
  EXPECT_EQ(documents(server), 1);
}

}  // namespace
}  // namespace zt::test
