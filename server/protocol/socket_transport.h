#pragma once
// The framing's transport over a connected TCP socket, with blocking reads and writes.
#include <asio.hpp>

#include "common/transport.h"

namespace zt::protocol {

class SocketTransport : public net::Transport {
 public:
  explicit SocketTransport(asio::ip::tcp::socket& socket) : socket_(socket) {}

  std::size_t readSome(std::span<std::uint8_t> buffer) override;
  void writeAll(ByteView bytes) override;

 private:
  asio::ip::tcp::socket& socket_;
};

}  // namespace zt::protocol
