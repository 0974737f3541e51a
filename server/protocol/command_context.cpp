/*
 * Writes command replies and receives upload blocks. receiveUpload reads a length-prefixed block,
 * stores it in the inbox and only then echoes its length, so an echo is sent only after the store
 * has succeeded.
 */
#include "server/protocol/command_context.h"

#include "net/log.h"

namespace zt::protocol {

void sendReply(net::FramedChannel& channel, const Bytes& block) {
  channel.writeLine("OK");
  channel.writeLength(static_cast<std::int64_t>(block.size()));
  channel.writeBytes(block);
}

namespace {

std::optional<Bytes> readUploadBlock(const CommandContext& ctx) {
  const std::int64_t length = ctx.channel.readLength();
  if (length <= 0) return std::nullopt;
  // This check comes before readBlock, so an oversized length closes the connection without
  // allocating; the unsigned cast cannot wrap because length is positive here.
  if (static_cast<std::uint64_t>(length) > ctx.settings.maxBlockBytes) {
    throw net::ProtocolError("upload block of " + std::to_string(length) +
                             " bytes is over the limit of " +
                             std::to_string(ctx.settings.maxBlockBytes));
  }
  return ctx.channel.readBlock(static_cast<std::uint64_t>(length));
}

}  // namespace

std::optional<ReceivedUpload> receiveUpload(const CommandContext& ctx, std::string_view command,
                                            std::string_view argument,
                                            core::DuplicateRule duplicates) {
  auto block = readUploadBlock(ctx);
  if (!block) return std::nullopt;
  ReceivedUpload upload;
  try {
    core::InboxReceipt receipt = ctx.inbox.store(command, argument, ctx.peer, *block, duplicates);
    upload.entry.id = receipt.id;
    upload.entry.hash = std::move(receipt.hash);
    upload.original = std::move(receipt.original);
  } catch (const std::exception& e) {
    throw AbandonCommand(std::string(command) + ": the upload could not be stored, no echo: " +
                         e.what());
  }
  upload.entry.command = std::string(command);
  upload.entry.argument = std::string(argument);
  upload.entry.peer = ctx.peer;
  upload.entry.block = std::move(*block);
  try {
    ctx.channel.writeLength(static_cast<std::int64_t>(upload.entry.block.size()));
    upload.echoed = true;
  } catch (const net::ConnectionClosed& e) {
    log::error(ctx.peer + " " + std::string(command) + ": upload #" +
               std::to_string(upload.entry.id) + " stored, but the echo failed: " + e.what());
  }
  return upload;
}

}  // namespace zt::protocol
