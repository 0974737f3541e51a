#pragma once
// A ztUniServer on loopback whose TCP server runs with the connection limits of its settings
// text, and helpers for watching what the server does with a connection.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "server/protocol/command_handler.h"
#include "server/protocol/tcp_server.h"
#include "support/test_client.h"
#include "support/test_data_mod.h"
#include "support/test_paths.h"

namespace zt::test {

class GuardedServer {
 public:
  // `settingsText` becomes ZENTARO.DAT; the server listens on its BINDADDRESS, on a free port.
  explicit GuardedServer(const std::string& settingsText) {
    std::ofstream(home_.path() / core::kSettingsFileName) << settingsText;
    adapter_ = std::make_unique<TestDataMod>(
        std::make_unique<SqliteErpDouble>(home_.path() / "erp.db"), home_.path());
    shared_ = std::make_unique<protocol::SharedAdapter>(adapter_.get());
    handler_ = std::make_unique<protocol::ztUniServer>(core::readServerSettings(home_.path()),
                                                       home_.path(), *shared_);
    server_ = std::make_unique<protocol::TcpServer>(
        [this](net::Transport& transport, const std::string& peer) {
          handler_->serveConnection(transport, peer);
        },
        handler_->settings().connections);
    server_->start(handler_->settings().bindAddress, 0);
  }
  ~GuardedServer() { server_->stop(); }

  std::uint16_t port() const { return server_->port(); }
  TestClient connect() const { return TestClient(port()); }
  TestDataMod& adapter() { return *adapter_; }

 private:
  TempDir home_;
  std::unique_ptr<TestDataMod> adapter_;
  std::unique_ptr<protocol::SharedAdapter> shared_;
  std::unique_ptr<protocol::ztUniServer> handler_;
  std::unique_ptr<protocol::TcpServer> server_;
};

// True when the connection answers a command.
inline bool answers(TestClient& client) {
  try {
    client.sendLine("GETDATETIME");
    return client.readReply().size() == 12;
  } catch (const std::exception&) {
    return false;
  }
}

// Sends `bytes` one at a time, `pause` apart, until the server closes the connection. Returns
// how many bytes went out before it did.
inline std::size_t trickleUntilClosed(TestClient& client, const std::string& bytes,
                                      std::chrono::milliseconds pause) {
  for (std::size_t sent = 0; sent < bytes.size(); ++sent) {
    try {
      client.sendRaw(bytes.substr(sent, 1));
    } catch (const std::exception&) {
      return sent;  // the server closed between two bytes
    }
    if (!client.silentFor(pause)) return sent + 1;  // closed (the server never answers here)
  }
  return bytes.size();
}

}  // namespace zt::test
