#pragma once
// The framing's transport over a connected TCP socket, with blocking reads and writes. Reads are
// bounded in time (see net::ConnectionLimits::idleTimeoutSeconds): a terminal that falls silent
// or trickles its bytes is cut off, so it cannot hold its thread for ever.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "common/transport.h"

namespace zt::net {

// The terminal took longer than it may for the next bytes; the connection is to be closed.
class ReadTimedOut : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SocketTransport : public net::Transport {
 public:
  using Clock = std::chrono::steady_clock;
  // Bytes per second a message's allowance grows by as its bytes arrive.
  static constexpr std::uint64_t kPaceBytesPerSecond = 8 * 1024;

  // `idleTimeout` zero waits without limit, as a plain blocking socket.
  explicit SocketTransport(asio::ip::tcp::socket& socket,
                           std::chrono::seconds idleTimeout = std::chrono::seconds(0))
      : socket_(socket), idleTimeout_(idleTimeout) {}

  // Throws ReadTimedOut when no byte comes within the idle time-out, or when the message under
  // way (everything the terminal sends between two writes of the server) runs past its
  // allowance: the idle time-out from its first byte, plus one second per 8 KiB received.
  std::size_t readSome(std::span<std::uint8_t> buffer) override;
  // Ends the message under way: the terminal's next byte starts the next one.
  void writeAll(ByteView bytes) override;

 private:
  // Waits until the socket has a byte (or the peer's end) to read.
  void awaitReadable();

  asio::ip::tcp::socket& socket_;
  std::chrono::seconds idleTimeout_;
  bool inMessage_ = false;
  Clock::time_point messageStart_;
  std::uint64_t messageBytes_ = 0;
};

}  // namespace zt::net
