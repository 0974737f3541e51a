/*
 * Bounds blocking reads in time. readSome first waits in poll until the socket is readable or a
 * deadline passes. The deadline is the earlier of the idle time-out from now and the running
 * message's allowance. The first byte read after a writeAll starts a new message, and writeAll
 * ends it. So a message is everything the terminal sends between two server writes.
 */
#include "net/socket_transport.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace zt::net {
namespace {

using std::chrono::milliseconds;

// poll() takes an int of milliseconds; rounding up never wakes before the deadline.
int pollMilliseconds(SocketTransport::Clock::duration left) {
  const auto ms = std::chrono::ceil<milliseconds>(left).count();
  // Negative time left becomes 0 and very long waits are capped at INT_MAX.
  return static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT_MAX));
}

}  // namespace

void SocketTransport::awaitReadable() {
  // With no time-out, readSome falls straight through to a blocking read.
  if (idleTimeout_.count() == 0) return;
  auto deadline = Clock::now() + idleTimeout_;
  std::string reason = "nothing received for " + std::to_string(idleTimeout_.count()) + " s";
  if (inMessage_) {
    const auto allowance =
        idleTimeout_ +
        milliseconds(static_cast<std::int64_t>(messageBytes_ * 1000 / kPaceBytesPerSecond));
    if (messageStart_ + allowance < deadline) {
      deadline = messageStart_ + allowance;
      reason = "command not complete within " +
               std::to_string(std::chrono::ceil<std::chrono::seconds>(allowance).count()) + " s (" +
               std::to_string(messageBytes_) + " bytes received)";
    }
  }
  pollfd pfd{socket_.native_handle(), POLLIN, 0};
  for (;;) {
    const Clock::duration left = deadline - Clock::now();
    // The time left is recomputed on every pass, so an EINTR wake-up never extends the deadline.
    if (left <= Clock::duration::zero()) throw ReadTimedOut(reason);
    const int ready = ::poll(&pfd, 1, pollMilliseconds(left));
    // Readiness includes hang-up, and read_some then reports end of stream or the error.
    if (ready > 0) return;
    if (ready < 0 && errno != EINTR) throw net::ConnectionClosed(std::strerror(errno));
  }
}

std::size_t SocketTransport::readSome(std::span<std::uint8_t> buffer) {
  awaitReadable();
  // The time is taken before the read so that a new message starts when its first byte was ready.
  const Clock::time_point arrived = Clock::now();
  asio::error_code ec;
  const std::size_t n = socket_.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
  // End of stream returns 0, the transport's sign that the peer closed.
  if (ec == asio::error::eof) return 0;
  if (ec) throw net::ConnectionClosed(ec.message());
  if (!inMessage_) {
    inMessage_ = true;
    messageStart_ = arrived;
    messageBytes_ = 0;
  }
  messageBytes_ += n;
  return n;
}

void SocketTransport::writeAll(ByteView bytes) {
  inMessage_ = false;
  asio::error_code ec;
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()), ec);
  if (ec) throw net::ConnectionClosed(ec.message());
}

}  // namespace zt::net
