#pragma once
// What a command's handling works with, and the helpers that every command shares.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/framing.h"
#include "server/core/server_settings.h"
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
};

// "OK", the block's length, the block.
void sendReply(net::FramedChannel& channel, const Bytes& block);

// Receives an upload block: reads the length; for 0 or less returns nothing and sends nothing;
// a length above the configured maximum closes the connection before anything is allocated;
// otherwise reads exactly that many bytes and echoes their count.
std::optional<Bytes> receiveBlock(const CommandContext& ctx);

// Runs `work` between start and commit on `conn`. On failure rolls back (a failing rollback is
// only logged) and rethrows the original error.
void runInTransaction(erp::ErpConnection& conn, const std::function<void()>& work);

}  // namespace zt::protocol
