#pragma once
// What a command's handling works with, and the helpers that every command shares.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/framing.h"
#include "server/core/server_settings.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/shared_adapter.h"

namespace zt::protocol {

// Ends the command and closes the connection (nothing is reported to the terminal).
class AbandonCommand : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandContext {
  net::FramedChannel& channel;
  const core::ServerSettings& settings;
  const std::filesystem::path& exeDir;
  SharedAdapter& adapter;
  const std::string& peer;
  core::UploadInbox& inbox;
};

// "OK", the block's length, the block.
void sendReply(net::FramedChannel& channel, const Bytes& block);

// An upload block received, on disk in the inbox and echoed.
struct ReceivedUpload {
  core::InboxEntry entry;                        // with its block
  std::optional<core::InboxEntry> original;      // set when this upload is a duplicate
  bool echoed = false;                           // false when the terminal was gone already
};

// Receives an upload block: reads the length (0 or less: returns nullopt, nothing is stored or
// sent; above the configured maximum: closes the connection before anything is allocated),
// reads exactly that many bytes, writes them to the inbox and then echoes their count, so that
// the echo means "safely stored". A block that cannot be stored gets no echo and closes the connection (AbandonCommand):
// the terminal keeps its document and sends it again. An echo that cannot be written does not
// stop the posting (the upload is safe in the inbox); the caller closes the connection after it.
// Whether an identical earlier upload makes it a duplicate follows `duplicates`.
std::optional<ReceivedUpload> receiveUpload(const CommandContext& ctx, std::string_view command,
                                            std::string_view argument,
                                            core::DuplicateRule duplicates);

}  // namespace zt::protocol
