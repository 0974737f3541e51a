/*
 * Adapts a connected asio TCP socket to the framing's transport. End of stream reads as zero
 * bytes, and any other read or write error throws ConnectionClosed with the error's message.
 */
#include "server/protocol/socket_transport.h"

namespace zt::protocol {

std::size_t SocketTransport::readSome(std::span<std::uint8_t> buffer) {
  asio::error_code ec;
  const std::size_t n = socket_.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
  if (ec == asio::error::eof) return 0;
  if (ec) throw net::ConnectionClosed(ec.message());
  return n;
}

void SocketTransport::writeAll(ByteView bytes) {
  asio::error_code ec;
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()), ec);
  if (ec) throw net::ConnectionClosed(ec.message());
}

}  // namespace zt::protocol
