#pragma once
// The terminal command protocol of the synchronisation server: one command line after another
// on a connection, each handled on its own (no state between commands).
#include <filesystem>
#include <string>

#include "common/framing.h"
#include "server/core/server_settings.h"
#include "server/protocol/shared_adapter.h"

namespace zt::protocol {

class ztUniServer {
 public:
  ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir, SharedAdapter& adapter);

  // Reads one command line and handles it. Returns when the connection stays open for the
  // next command; throws when it must be closed (lost connection, broken framing, an
  // abandoned command). A line that matches no command is ignored.
  void serverExecute(net::FramedChannel& channel, const std::string& peer);

  // Handles commands until the peer disconnects or a command closes the connection. Logs why
  // a connection was closed; never throws.
  void serveConnection(net::Transport& transport, const std::string& peer);

  const core::ServerSettings& settings() const { return settings_; }

 private:
  core::ServerSettings settings_;
  std::filesystem::path exeDir_;
  SharedAdapter& adapter_;
};

}  // namespace zt::protocol
