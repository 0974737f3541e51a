#pragma once
// A running ztUniServer for protocol tests: a temporary program folder with a settings file,
// the ERP test double with the test adapter, and the TCP server on a free port with the
// connection limits and the bind address of the settings.
#include <filesystem>
#include <memory>
#include <string>

#include "server/protocol/command_handler.h"
#include "net/tcp_server.h"
#include "support/test_client.h"
#include "support/test_data_mod.h"
#include "support/test_paths.h"

namespace zt::test {

class RunningServer {
 public:
  // `settingsText` is written as the folder's ZENTARO.DAT before the server reads it.
  explicit RunningServer(const std::string& settingsText = "", int pageSize = 128);
  ~RunningServer();

  std::uint16_t port() const { return server_->port(); }
  TestClient connect() const { return TestClient(port()); }
  const std::filesystem::path& home() const { return home_.path(); }
  SqliteErpDouble& erp() { return adapter_->erp(); }
  TestDataMod& adapter() { return *adapter_; }
  const core::ServerSettings& settings() const { return handler_->settings(); }
  protocol::ztUniServer& handler() { return *handler_; }
  protocol::SharedAdapter& shared() { return *shared_; }

 private:
  TempDir home_;
  std::unique_ptr<TestDataMod> adapter_;
  std::unique_ptr<protocol::SharedAdapter> shared_;
  std::unique_ptr<protocol::ztUniServer> handler_;
  std::unique_ptr<net::TcpServer> server_;
};

}  // namespace zt::test
