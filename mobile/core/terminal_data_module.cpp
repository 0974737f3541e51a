/*
 * Builds the data module from the settings file and guards the server address with a mutex, so the
 * upload thread and the screens can read and change it at the same time.
 */
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

TztDM::TztDM(std::filesystem::path home, UserFeedback& feedback, ConnectionLimits limits)
    : home_(std::move(home)), feedback_(feedback), limits_(limits) {
  const TerminalSettings settings = readTerminalSettings(settingsFile());
  server_.host = settings.ip;
  server_.port = settings.port;
  errorSound_ = settings.errorSound;
  okSound_ = settings.okSound;
}

ServerAddress TztDM::server() const {
  // Returns a copy taken under the lock, so a reader never gets a host from one change and a port
  // from another.
  std::lock_guard guard(serverMutex_);
  return server_;
}

void TztDM::setHost(std::string host) {
  std::lock_guard guard(serverMutex_);
  server_.host = std::move(host);
}

void TztDM::setPort(std::uint16_t port) {
  std::lock_guard guard(serverMutex_);
  server_.port = port;
}

}  // namespace zt::mobile
