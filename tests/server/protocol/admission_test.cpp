// Who gets a connection: the allowed client networks, the cap on simultaneous connections and
// the bind address, through the TCP server and through the server's start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "guarded_server.h"
#include "server/startup/demo_setup.h"
#include "server/startup/server_runtime.h"
#include "support/server_process.h"

namespace zt::test {
namespace {

using namespace std::chrono_literals;

// The number of threads of this process.
int threadCount() {
  // Reads this process's thread count from the Threads: line of /proc/self/status, which exists on
  // Linux. Returns -1 if no such line is found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // substr(8) skips the eight characters of Threads:, and stoi skips the whitespace that
    // follows.
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

// A new connection is served once the server has noticed that an old one ended.
bool servedSoon(GuardedServer& server) {
  // Retries for about 5 seconds (100 tries, 50 ms apart), since a slot frees up only once the
  // server has noticed the close.
  for (int attempt = 0; attempt < 100; ++attempt) {
    TestClient client = server.connect();
    if (answers(client)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(AllowedClients, OnlyPeersInTheListedNetworksAreServed) {
  struct Case {
    const char* settings;
    bool served;
  };
  const Case cases[] = {
      {"", true},
      {"ALLOWEDCLIENTS=127.0.0.1/32\n", true},
      {"ALLOWEDCLIENTS=10.0.0.0/8, 127.0.0.0/8\n", true},
      {"ALLOWEDCLIENTS=10.0.0.0/8\n", false},
      {"ALLOWEDCLIENTS=127.0.0.2\n", false},
      {"ALLOWEDCLIENTS=::1\n", false},  // IPv6 loopback is not IPv4 loopback
  };
  for (const Case& c : cases) {
    GuardedServer server(std::string("[DATABASE]\n") + c.settings);
    // stderr is captured for each case, to check that a refused peer is logged with its address
    // and the setting's name and a served one is not.
    testing::internal::CaptureStderr();
    TestClient client = server.connect();
    if (c.served) {
      EXPECT_TRUE(answers(client)) << c.settings;
    } else {
      EXPECT_TRUE(client.closedByServer()) << c.settings;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const bool logged = log.find("127.0.0.1:") != std::string::npos &&
                        log.find("not in DATABASE/ALLOWEDCLIENTS") != std::string::npos;
    EXPECT_EQ(logged, !c.served) << c.settings << log;
  }
}

TEST(AllowedClients, IPv4NetworksMatchIPv4PeersOnADualStackSocket) {
  // BINDADDRESS=:: makes the server listen on IPv6 as well, yet an IPv4 client must still be
  // matched against IPv4 networks.
  for (const auto& [allowed, served] : {std::pair{"127.0.0.0/8", true}, {"10.0.0.0/8", false}}) {
    std::unique_ptr<GuardedServer> server;
    try {
      server = std::make_unique<GuardedServer>(
          std::string("[DATABASE]\nBINDADDRESS=::\nALLOWEDCLIENTS=") + allowed + "\n");
    } catch (const std::system_error& e) {
      // Where binding to :: fails, the machine has no IPv6 and the test is skipped.
      GTEST_SKIP() << "no IPv6 here: " << e.what();
    }
    testing::internal::CaptureStderr();
    TestClient client = server->connect();  // an IPv4 client
    EXPECT_EQ(answers(client), served) << allowed;
    const std::string log = testing::internal::GetCapturedStderr();
    if (!served) {
      EXPECT_NE(log.find("127.0.0.1:"), std::string::npos) << log;  // not as ::ffff:127.0.0.1
    }
  }
}

TEST(ConnectionCap, AConnectionOverTheCapIsClosedAndTheOthersGoOn) {
  GuardedServer server("[DATABASE]\nMAXCONNECTIONS=3\n");
  std::vector<std::unique_ptr<TestClient>> clients;
  // Fills the cap of three with clients, each of which must get an answer.
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<TestClient>(server.port()));
    ASSERT_TRUE(answers(*clients.back())) << i;
  }
  testing::internal::CaptureStderr();
  TestClient extra = server.connect();
  EXPECT_TRUE(extra.closedByServer());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("connection refused: 3 connections open"), std::string::npos) << log;
  // The refusal leaves the three connections already open working.
  for (auto& client : clients) EXPECT_TRUE(answers(*client));

  clients.front()->close();  // a place comes free
  EXPECT_TRUE(servedSoon(server));
}

TEST(ConnectionCap, AFloodOfConnectionsLeavesThreadsBoundedAndTheServerServing) {
  constexpr int kCap = 20;
  constexpr int kFlood = 300;
  GuardedServer server("[DATABASE]\nMAXCONNECTIONS=" + std::to_string(kCap) + "\n");
  const int threadsBefore = threadCount();
  testing::internal::CaptureStderr();
  std::vector<std::unique_ptr<TestClient>> clients;
  // 300 connections against a cap of 20.
  for (int i = 0; i < kFlood; ++i) clients.push_back(std::make_unique<TestClient>(server.port()));
  // The server takes connections in the order they came: the first kCap are served.
  for (int i = kCap; i < kFlood; ++i) ASSERT_TRUE(clients[i]->closedByServer()) << i;
  const int threadsDuring = threadCount();
  for (int i = 0; i < kCap; ++i) EXPECT_TRUE(answers(*clients[i])) << i;
  testing::internal::GetCapturedStderr();

  // Thread growth during the flood stays within the cap, so refused connections do not each keep a
  // thread.
  EXPECT_LE(threadsDuring - threadsBefore, kCap);
  clients.clear();
  // Dropping every client frees the slots, after which new connections are served again.
  EXPECT_TRUE(servedSoon(server));
}

TEST(BindAddress, TheServerListensOnTheConfiguredAddressOnly) {
  struct Case {
    const char* bindAddress;
    const char* reached;
    bool connects;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.1", "127.0.0.2", false},  // another loopback address: not listened on
      {"0.0.0.0", "127.0.0.2", true},
  };
  for (const Case& c : cases) {
    GuardedServer server(std::string("[DATABASE]\nBINDADDRESS=") + c.bindAddress + "\n");
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    asio::error_code ec;
    socket.connect({asio::ip::make_address(c.reached), server.port()}, ec);
    EXPECT_EQ(!ec, c.connects) << c.bindAddress << " reached at " << c.reached << ": "
                               << ec.message();
  }
}

// A demo program folder whose ZENTARO.DAT also carries `keys` (DATABASE section).
void makeHome(const std::filesystem::path& home,
              const std::vector<std::pair<const char*, const char*>>& keys) {
  // Builds a small demo home on a free port, then writes the given keys into the DATABASE section
  // of its settings file.
  startup::DemoOptions demo;
  demo.port = freeLoopbackPort();
  demo.stockCards = 3;
  demo.customers = 2;
  startup::makeDemoHome(home, demo);
  IniFile ini(home / core::kSettingsFileName);
  for (const auto& [key, value] : keys) ini.writeString("DATABASE", key, value);
  ini.save();
}

TEST(ServerStartUp, TheConnectionSettingsReachTheListeningServer) {
  TempDir home;
  // With a cap of 1 and an idle timeout of 1, the second client gets no answer and the first is
  // closed after sitting idle.
  makeHome(home.path(),
           {{"BINDADDRESS", "127.0.0.1"}, {"MAXCONNECTIONS", "1"}, {"IDLETIMEOUT", "1"}});
  startup::ServerRuntime runtime(home.path(), {});
  ASSERT_EQ(runtime.start(), startup::ServerRuntime::Outcome::Listening);
  TestClient first(runtime.port());
  ASSERT_TRUE(answers(first));
  TestClient second(runtime.port());
  EXPECT_FALSE(answers(second));        // over the cap
  EXPECT_TRUE(first.closedByServer());  // idle for a second
  runtime.stop();
}

TEST(ServerStartUp, ABadBindAddressStopsTheStartUpAndIsNamed) {
  TempDir home;
  // 300 is not a valid octet, so the address cannot be parsed. start must throw with the address
  // quoted.
  makeHome(home.path(), {{"BINDADDRESS", "192.168.1.300"}});
  startup::ServerRuntime runtime(home.path(), {});
  try {
    runtime.start();
    FAIL() << "started";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'192.168.1.300'"), std::string::npos) << e.what();
  }
  // A failed start leaves port() at 0.
  EXPECT_EQ(runtime.port(), 0);
}

}  // namespace
}  // namespace zt::test
