/*
 * Builds the protocol stack in dependency order: the settings file, the test adapter over the
 * SQLite ERP double, the shared adapter, the ztUniServer handler, then the TCP server that passes
 * each connection to the handler. The destructor stops the TCP server first. The members are then
 * destroyed in reverse declaration order, so the handler outlives the server.
 */
#include "support/server_fixture.h"

#include <fstream>

namespace zt::test {

RunningServer::RunningServer(const std::string& settingsText, int pageSize) {
  // With empty text no file is written, and readServerSettings reads the folder as it is.
  if (!settingsText.empty()) {
    std::ofstream(home() / core::kSettingsFileName) << settingsText;
  }
  adapter_ = std::make_unique<TestDataMod>(std::make_unique<SqliteErpDouble>(home() / "erp.db"),
                                           home(), pageSize);
  shared_ = std::make_unique<protocol::SharedAdapter>(adapter_.get());
  handler_ =
      std::make_unique<protocol::ztUniServer>(core::readServerSettings(home()), home(), *shared_);
  // The connection limits come from the handler's settings.
  server_ = std::make_unique<net::TcpServer>(
      [this](net::Transport& transport, const std::string& peer) {
        handler_->serveConnection(transport, peer);
      },
      handler_->settings().connections);
  // BINDADDRESS of the settings (every address unless the test says otherwise), a free port.
  server_->start(handler_->settings().bindAddress, 0);
}

RunningServer::~RunningServer() {
  server_->stop();
}

}  // namespace zt::test
