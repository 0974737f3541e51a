/*
 * Checks how OdbcConnection fails when it cannot log in: on a loopback port with no listener, on a
 * listener that never answers, and with a driver name that does not exist. Each connect must throw
 * ErpError within the login time-out plus a margin. The message must carry the server and an SQL
 * state but never the password, and the object must stay disconnected. It must also still refuse
 * work and accept commit, rollback and disconnect afterwards.
 */
#include "server/erpdb/odbc_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace zt::erp {
namespace {

// A loopback port on which nothing listens: bound once to learn a free number, then closed.
int unusedLoopbackPort() {
  // Port 0 in the bind lets the kernel choose a free port, which getsockname then reads back
  // before the socket is closed.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  // The port is stored in network byte order.
  return ntohs(address.sin_port);
}

class OdbcUnreachableServer : public testing::Test {
 protected:
  // A distinctive value with non-ASCII letters, so searching the messages for it cannot match by
  // accident.
  static constexpr const char* kPassword = "Gizli-Şifre-4711";

  // A two-second login time-out keeps the failing connects short.
  static OdbcOptions quickOptions() {
    OdbcOptions options;
    options.port = unusedLoopbackPort();
    options.loginTimeoutSeconds = 2;
    return options;
  }

  // Connects and returns the error text; fails the test when no ErpError came in time.
  std::string failedConnect(const ConnectParams& params) {
    const auto started = std::chrono::steady_clock::now();
    std::string message;
    try {
      connection_.connect(params);
      ADD_FAILURE() << "connected to a port where nothing listens";
    } catch (const ErpError& e) {
      message = e.what();
    }
    // For example, with the 2-second time-out, the connect must fail in under 6 seconds.
    const auto took = std::chrono::steady_clock::now() - started;
    // The login time-out plus room for a slow, shared machine.
    EXPECT_LT(took, std::chrono::seconds(options_.loginTimeoutSeconds + 4));
    return message;
  }

  // options_ is declared before connection_, so it is initialized first and connection_ is built
  // from finished options.
  const OdbcOptions options_ = quickOptions();
  OdbcConnection connection_{options_};
};

TEST_F(OdbcUnreachableServer, ConnectFailsInTimeWithTheDriversReasonAndNoPassword) {
  const std::string message = failedConnect({"127.0.0.1", "ZENTARO", "sa", kPassword});
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
  // SQLSTATE class 08 is the standard connection-exception class.
  EXPECT_NE(message.find("[08"), std::string::npos) << "no connection SQL state: " << message;
  EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
  EXPECT_FALSE(connection_.connected());
}

TEST_F(OdbcUnreachableServer, ObjectStaysUsableAfterFailedConnects) {
  // The port inside the server text replaces the one chosen in quickOptions.
  const std::string server = "127.0.0.1," + std::to_string(unusedLoopbackPort());
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(failedConnect({server, "ZENTARO", "sa", kPassword}).empty());
    EXPECT_FALSE(connection_.connected());
  }
  // After failed connects, work that needs a server throws, while commit, rollback and disconnect
  // are accepted and do nothing visible.
  EXPECT_THROW(connection_.open("SELECT 1"), ErpError);
  EXPECT_THROW(connection_.execute("SELECT 1"), ErpError);
  EXPECT_THROW(connection_.startTransaction(), ErpError);
  EXPECT_NO_THROW(connection_.commit());
  EXPECT_NO_THROW(connection_.rollback());
  EXPECT_FALSE(connection_.inTransaction());
  EXPECT_NO_THROW(connection_.disconnect());
}

// A server that accepts the TCP connection but never answers the login.
TEST_F(OdbcUnreachableServer, SilentServerFailsAtTheLoginTimeout) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Once listening, the kernel completes the TCP handshake, so the failure can only come from the
  // login getting no reply.
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string server = "127.0.0.1," + std::to_string(ntohs(address.sin_port));

  const std::string message = failedConnect({server, "ZENTARO", "sa", kPassword});
  ::close(listener);
  // HYT00 is the ODBC SQLSTATE for an expired time-out.
  EXPECT_NE(message.find("HYT00"), std::string::npos) << message;
  EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
  EXPECT_FALSE(connection_.connected());
}

TEST(OdbcConnection, UnknownDriverIsAClearError) {
  OdbcOptions options;
  options.driver = "No Such Driver";
  OdbcConnection connection(options);
  try {
    connection.connect({"127.0.0.1", "ZENTARO", "sa", "pw-123456"});
    FAIL() << "connected without a driver";
  } catch (const ErpError& e) {
    // The unknown driver name must appear in the error text, so the cause is visible.
    EXPECT_NE(std::string(e.what()).find("No Such Driver"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(connection.connected());
}

}  // namespace
}  // namespace zt::erp
