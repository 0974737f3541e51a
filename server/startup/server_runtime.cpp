#include "server/startup/server_runtime.h"

#include "server/core/log.h"
#include "server/startup/adapter_factory.h"
#include "server/startup/erp_connection_factory.h"
#include "server/startup/permissions.h"
#include "server/startup/server_tables.h"

namespace zt::startup {

ServerRuntime::ServerRuntime(std::filesystem::path exeDir, std::vector<std::string> programArgs)
    : exeDir_(std::move(exeDir)), programArgs_(std::move(programArgs)) {}

ServerRuntime::~ServerRuntime() { stop(); }

ServerRuntime::Outcome ServerRuntime::start(const std::optional<std::string>& bindAddress) {
  settings_ = core::readServerSettings(exeDir_);
  for (const std::string& warning : settings_.warnings) log::error("ZENTARO.DAT: " + warning);
  if (settings_.port < 1 || settings_.port > 65535) {
    throw std::runtime_error("PORT " + std::to_string(settings_.port) +
                             " in ZENTARO.DAT is not a TCP port");
  }

  adapters::AdapterOptions options{exeDir_, programArgs_, {}};
  adapter_ = makeAdapter(settings_, makeErpConnection(settings_, exeDir_), std::move(options));
  if (!adapter_) return Outcome::NoProduct;
  adapter_->ConnectToDB();
  adapter_->setUseAracYukleme(settings_.vehicleLoading());
  ensureServerTables(*adapter_, settings_);

  shared_ = std::make_unique<protocol::SharedAdapter>(adapter_.get());
  handler_ = std::make_unique<protocol::ztUniServer>(settings_, exeDir_, *shared_);
  server_ = std::make_unique<protocol::TcpServer>(
      [this](net::Transport& transport, const std::string& peer) {
        handler_->serveConnection(transport, peer);
      },
      settings_.connections);
  server_->start(bindAddress.value_or(settings_.bindAddress),
                 static_cast<std::uint16_t>(settings_.port));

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
