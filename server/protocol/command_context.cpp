#include "server/protocol/command_context.h"

#include "server/core/log.h"

namespace zt::protocol {

void sendReply(net::FramedChannel& channel, const Bytes& block) {
  channel.writeLine("OK");
  channel.writeLength(static_cast<std::int64_t>(block.size()));
  channel.writeBytes(block);
}

std::optional<Bytes> receiveBlock(const CommandContext& ctx) {
  const std::int64_t length = ctx.channel.readLength();
  if (length <= 0) return std::nullopt;
  if (static_cast<std::uint64_t>(length) > ctx.settings.maxBlockBytes) {
    throw net::ProtocolError("upload block of " + std::to_string(length) +
                             " bytes is over the limit of " +
                             std::to_string(ctx.settings.maxBlockBytes));
  }
  Bytes block = ctx.channel.readBlock(static_cast<std::uint64_t>(length));
  ctx.channel.writeLength(static_cast<std::int64_t>(block.size()));
  return block;
}

void runInTransaction(erp::ErpConnection& conn, const std::function<void()>& work) {
  try {
    conn.startTransaction();
    work();
    conn.commit();
  } catch (...) {
    try {
      conn.rollback();
    } catch (const std::exception& e) {
      log::error(std::string("rollback failed: ") + e.what());
    }
    throw;
  }
}

}  // namespace zt::protocol
