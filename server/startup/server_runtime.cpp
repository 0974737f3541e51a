/*
 * Owns the server's parts and builds them in this order: settings, the connected adapter, the
 * SharedAdapter over it, the handler over both, then the TCP server, whose callback calls the
 * handler. The later parts hold the adapter by pointer or reference. Members are destroyed in
 * reverse order of declaration, after stop(), so adapter_ outlives all of them.
 */
#include "server/startup/server_runtime.h"

#include "net/log.h"
#include "server/startup/connected_adapter.h"
#include "server/startup/permissions.h"

namespace zt::startup {

ServerRuntime::ServerRuntime(std::filesystem::path exeDir, std::vector<std::string> programArgs)
    : exeDir_(std::move(exeDir)), programArgs_(std::move(programArgs)) {}

ServerRuntime::~ServerRuntime() { stop(); }

ServerRuntime::Outcome ServerRuntime::start(const std::optional<std::string>& bindAddress) {
  settings_ = core::readServerSettings(exeDir_);
  // Warnings from the settings are logged but do not stop start-up; only a port outside 1 to 65535
  // does.
  for (const std::string& warning : settings_.warnings) log::error("ZENTARO.DAT: " + warning);
  if (settings_.port < 1 || settings_.port > 65535) {
    throw std::runtime_error("PORT " + std::to_string(settings_.port) +
                             " in ZENTARO.DAT is not a TCP port");
  }

  adapter_ = connectConfiguredAdapter(settings_, exeDir_, programArgs_);
  if (!adapter_) return Outcome::NoProduct;

  shared_ = std::make_unique<protocol::SharedAdapter>(adapter_.get());
  handler_ = std::make_unique<protocol::ztUniServer>(settings_, exeDir_, *shared_);
  // Uploads stored before the last stop but not finished are posted before new ones arrive.
  if (const int unfinished = handler_->postUnfinishedUploads()) {
    log::info(std::to_string(unfinished) + " unfinished upload(s) from before the last stop");
  }
  server_ = std::make_unique<net::TcpServer>(
      [this](net::Transport& transport, const std::string& peer) {
        handler_->serveConnection(transport, peer);
      },
      settings_.connections);
  server_->start(bindAddress.value_or(settings_.bindAddress),
                 static_cast<std::uint16_t>(settings_.port));

  // Permission rows come last, once the socket is already listening.
  const int staff = ensurePermissionRows(*adapter_, exeDir_);
  log::info("ERP product " + settings_.erpProduct + ", " + std::to_string(staff) +
            " staff members with permission rows");
  return Outcome::Listening;
}

std::uint16_t ServerRuntime::port() const { return server_ ? server_->port() : 0; }

void ServerRuntime::stop() {
  if (server_) server_->stop();
}

}  // namespace zt::startup
