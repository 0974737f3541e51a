#pragma once
// The synchronisation server from start-up to exit, shared by the headless program and the
// tray program: settings, the adapter of the configured ERP, its tables, the listening socket
// and the permission rows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/adapters/universal_data_mod.h"
#include "server/core/server_settings.h"
#include "server/protocol/command_handler.h"
#include "server/protocol/shared_adapter.h"
#include "net/tcp_server.h"

namespace zt::startup {

class ServerRuntime {
 public:
  enum class Outcome {
    Listening,  // serving terminals
    NoProduct,  // no or an unknown ERP product is configured: the program ends silently
  };

  // `programArgs`: the command line after the program name ("1" first lets the vehicle-loading
  // switch check its tables).
  ServerRuntime(std::filesystem::path exeDir, std::vector<std::string> programArgs);
  ~ServerRuntime();

  // Runs the start-up sequence: settings, adapter, connect, vehicle-loading switch, server
  // tables, listening on BINDADDRESS:PORT (or `bindAddress`:PORT when given), permission rows.
  // Throws std::exception with the text for the operator when a step fails; the server is then
  // not listening.
  Outcome start(const std::optional<std::string>& bindAddress = std::nullopt);
  // Stops listening and closes every open connection.
  void stop();

  const core::ServerSettings& settings() const { return settings_; }
  std::uint16_t port() const;
  bool vehicleLoading() const { return settings_.vehicleLoading(); }
  protocol::SharedAdapter* adapter() { return shared_.get(); }
  // The upload inbox; null until start() has got that far.
  core::UploadInbox* inbox() { return handler_ ? &handler_->inbox() : nullptr; }

 private:
  std::filesystem::path exeDir_;
  std::vector<std::string> programArgs_;
  core::ServerSettings settings_;
  std::unique_ptr<adapters::TztUniversalDataMod> adapter_;
  std::unique_ptr<protocol::SharedAdapter> shared_;
  std::unique_ptr<protocol::ztUniServer> handler_;
  std::unique_ptr<net::TcpServer> server_;
};

}  // namespace zt::startup
