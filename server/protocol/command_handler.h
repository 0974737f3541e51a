#pragma once
// The terminal command protocol of the synchronisation server: one command line after another
// on a connection, each handled on its own (no state between commands).
#include <filesystem>
#include <memory>
#include <string>

#include "common/framing.h"
#include "server/core/server_settings.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/shared_adapter.h"

namespace zt::protocol {

class ztUniServer {
 public:
  // Opens the upload inbox of `exeDir` (throws core::InboxError when it cannot: without it no
  // echo could promise that an upload is stored).
  ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir, SharedAdapter& adapter);
  // The same with an inbox of the caller's, e.g. core::UploadInbox::inMemory() for a scratch
  // server (the fuzzer).
  ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir, SharedAdapter& adapter,
              std::unique_ptr<core::UploadInbox> inbox);

  // Reads one command line and handles it. Returns when the connection stays open for the
  // next command; throws when it must be closed (lost connection, broken framing, an
  // abandoned command). A line that matches no command is ignored.
  void serverExecute(net::FramedChannel& channel, const std::string& peer);

  // Handles commands until the peer disconnects or a command closes the connection. Logs why
  // a connection was closed; never throws.
  void serveConnection(net::Transport& transport, const std::string& peer);

  const core::ServerSettings& settings() const { return settings_; }
  core::UploadInbox& inbox() { return *inbox_; }

  // Posts the uploads that were stored but not finished when the server stopped (see
  // upload_posting.h). Called at start-up before the first connection is accepted.
  int postUnfinishedUploads();

 private:
  core::ServerSettings settings_;
  std::filesystem::path exeDir_;
  SharedAdapter& adapter_;
  std::unique_ptr<core::UploadInbox> inbox_;
};

}  // namespace zt::protocol
