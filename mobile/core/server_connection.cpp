/*
 * Implements the terminal's TCP client on a non-blocking asio socket, bounding every wait with
 * poll and a time-out. connect tries each resolved endpoint in turn, then wraps the socket in a
 * ClientTransport and a FramedChannel; the channel's presence is what marks the connection open.
 * Every read and write goes through guarded, which closes everything on any exception.
 * ConnectServer, ReadReply and SendBlock build the protocol's exchanges on top of it.
 */
#include "mobile/core/server_connection.h"

#include <poll.h>

#include <algorithm>
#include <asio.hpp>
#include <optional>
#include <thread>

#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is readable (or writable); false when the time-out passed first.
bool waitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd pfd{fd, events, 0};
  int ready = 0;
  do {
    // A retry after EINTR restarts the full time-out, so the total wait can exceed it.
    ready = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  // 0 means the time-out passed and a negative result means a poll error; both give false.
  return ready > 0;
}

// The socket in non-blocking mode, every wait bounded by the read time-out.
class ClientTransport : public net::Transport {
 public:
  ClientTransport(asio::ip::tcp::socket& socket, std::chrono::milliseconds timeout)
      : socket_(socket), timeout_(timeout) {}

  std::size_t readSome(std::span<std::uint8_t> buffer) override {
    for (;;) {
      asio::error_code ec;
      const std::size_t n = socket_.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
      // With no data yet, the socket reports would_block; poll then waits up to timeout_ before
      // the read is retried.
      if (ec == asio::error::would_block || ec == asio::error::try_again) {
        if (!waitFor(socket_.native_handle(), POLLIN, timeout_)) {
          throw net::ConnectionClosed("the server did not answer in time");
        }
        continue;
      }
      // A closed peer reads as 0 bytes rather than as an error.
      if (ec == asio::error::eof) return 0;
      if (ec) throw net::ConnectionClosed(ec.message());
      return n;
    }
  }

  void writeAll(ByteView bytes) override {
    std::size_t done = 0;
    // write_some may take only part of the bytes, so the loop resumes at `done`.
    while (done < bytes.size()) {
      asio::error_code ec;
      const std::size_t n =
          socket_.write_some(asio::buffer(bytes.data() + done, bytes.size() - done), ec);
      if (ec == asio::error::would_block || ec == asio::error::try_again) {
        if (!waitFor(socket_.native_handle(), POLLOUT, timeout_)) {
          throw net::ConnectionClosed("the server did not take the data in time");
        }
        continue;
      }
      if (ec) throw net::ConnectionClosed(ec.message());
      done += n;
    }
  }

 private:
  asio::ip::tcp::socket& socket_;
  std::chrono::milliseconds timeout_;
};

bool isOk(const std::string& line) {
  // Accepts exactly two characters, so "OK", "ok", "Ok" and "oK" all pass.
  return line.size() == 2 && (line[0] == 'O' || line[0] == 'o') &&
         (line[1] == 'K' || line[1] == 'k');
}

}  // namespace

struct ServerConnection::Impl {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  std::optional<ClientTransport> transport;
  std::optional<net::FramedChannel> channel;

  void close() {
    // The channel refers to the transport, and the transport to the socket, so they are dropped in
    // that order. Errors are swallowed so that closing a socket that was never opened cannot
    // throw.
    channel.reset();
    transport.reset();
    asio::error_code ec;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
  }

  net::FramedChannel& open() {
    if (!channel) throw net::ConnectionClosed("not connected to the server");
    return *channel;
  }
};

ServerConnection::ServerConnection(ConnectionLimits limits)
    : impl_(std::make_unique<Impl>()), limits_(limits) {}

ServerConnection::~ServerConnection() {
  impl_->close();
}

void ServerConnection::connect(const ServerAddress& address) {
  // Closing first lets socket.open succeed again for the new endpoint.
  disconnect();
  asio::error_code ec;
  asio::ip::tcp::resolver resolver(impl_->io);
  const auto endpoints = resolver.resolve(address.host, std::to_string(address.port), ec);
  if (ec) throw net::ConnectionClosed(address.host + ": " + ec.message());

  std::string reason = "no address for " + address.host;
  for (const auto& entry : endpoints) {
    auto& socket = impl_->socket;
    socket.open(entry.endpoint().protocol(), ec);
    if (ec) {
      reason = ec.message();
      continue;
    }
    socket.non_blocking(true, ec);
    socket.connect(entry.endpoint(), ec);
    // A non-blocking connect usually reports in_progress; writability then signals completion, and
    // SO_ERROR carries its result.
    if (ec == asio::error::in_progress || ec == asio::error::would_block) {
      if (!waitFor(socket.native_handle(), POLLOUT, limits_.connectTimeout)) {
        reason = "connection timed out";
        socket.close(ec);
        continue;
      }
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(socket.native_handle(), SOL_SOCKET, SO_ERROR, &error, &size);
      ec = error ? asio::error_code(error, asio::system_category()) : asio::error_code();
    }
    if (ec) {
      reason = ec.message();
      socket.close(ec);
      continue;
    }
    // Disables Nagle's delay so that short command lines go out at once; a failure here is
    // ignored.
    socket.set_option(asio::ip::tcp::no_delay(true), ec);
    impl_->transport.emplace(socket, limits_.readTimeout);
    impl_->channel.emplace(*impl_->transport);
    return;
  }
  // The message is that of the last endpoint tried.
  throw net::ConnectionClosed(reason);
}

bool ServerConnection::connected() const {
  return impl_->channel.has_value();
}

void ServerConnection::disconnect() {
  impl_->close();
}

// A failed read or write leaves the connection closed: its framing state is unknown.
template <class F>
static auto guarded(ServerConnection& connection, F&& work) -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    // After any exception the framing position is unknown, so the connection is closed before
    // rethrowing.
    connection.disconnect();
    throw;
  }
}

void ServerConnection::writeLine(std::string_view line) {
  guarded(*this, [&] { impl_->open().writeLine(line); });
}

void ServerConnection::writeLength(std::int64_t length) {
  guarded(*this, [&] { impl_->open().writeLength(length); });
}

void ServerConnection::writeBytes(ByteView bytes) {
  guarded(*this, [&] { impl_->open().writeBytes(bytes); });
}

std::string ServerConnection::readLine() {
  return guarded(*this, [&] { return impl_->open().readLine(); });
}

std::int64_t ServerConnection::readLength() {
  return guarded(*this, [&] { return impl_->open().readLength(); });
}

Bytes ServerConnection::readBlock(std::uint64_t size) {
  return guarded(*this, [&] {
    // The check runs inside guarded, so an oversized announcement closes the connection too.
    if (size > limits_.maxBlockBytes) {
      throw net::ProtocolError("the server announced a block of " + std::to_string(size) +
                               " bytes, more than the " + std::to_string(limits_.maxBlockBytes) +
                               " accepted");
    }
    return impl_->open().readBlock(size);
  });
}

ConnectionLimits interactiveLimits(const ConnectionLimits& base) {
  ConnectionLimits limits = base;
  // Example: a base of 10000 and 120000 becomes 5000 and 15000, while a base connect time of 3000
  // stays 3000.
  limits.connectTimeout = std::min(limits.connectTimeout, std::chrono::milliseconds(5000));
  limits.readTimeout = std::min(limits.readTimeout, std::chrono::milliseconds(15000));
  return limits;
}

bool ConnectServer(ServerConnection& client, TztDM& dm, bool showError) {
  try {
    client.connect(dm.server());
    // The online flag follows every attempt, success or failure.
    dm.setOnline(true);
    return true;
  } catch (const std::exception& e) {
    dm.setOnline(false);
    dm.playErrorSound();
    if (showError) {
      dm.feedback().showMessage(
          "Hata", std::string("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n") + e.what());
    }
    return false;
  }
}

bool ReadReply(ServerConnection& client, Bytes& block) {
  block.clear();
  // On anything other than OK, the rest of the reply stays unread on the connection.
  if (!isOk(client.readLine())) return false;
  const std::int64_t length = client.readLength();
  if (length <= 0) return false;
  block = client.readBlock(static_cast<std::uint64_t>(length));
  return block.size() == static_cast<std::uint64_t>(length);
}

bool SendBlock(std::string_view command, ServerConnection& client, ByteView block,
               std::chrono::milliseconds pause) {
  const auto size = static_cast<std::int64_t>(block.size());
  client.writeLine(command);
  client.writeLength(size);
  client.writeBytes(block);
  // The server answers with the length it received, so a mismatch means the block did not arrive
  // whole.
  const bool echoed = client.readLength() == size;
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
  return echoed;
}

}  // namespace zt::mobile
