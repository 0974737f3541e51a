/*
 * Listens on one TCP address and runs each accepted connection on its own thread. Each thread
 * hands the callback a socket transport and the peer's address text. The accept loop keeps the
 * connection list under a mutex and joins finished threads before adding a new one. stop wakes the
 * blocking accept, then shuts down and joins every connection still open.
 */
#include "server/protocol/tcp_server.h"

#include <sys/socket.h>

#include "server/core/log.h"
#include "server/protocol/socket_transport.h"

namespace zt::protocol {

TcpServer::TcpServer(ConnectionFunction onConnection) : onConnection_(std::move(onConnection)) {}

TcpServer::~TcpServer() {
  stop();
}

void TcpServer::start(const std::string& address, std::uint16_t port) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // Reading the port back gives the port actually bound, which matters when 0 was requested.
  port_ = acceptor_.local_endpoint().port();
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

void TcpServer::acceptLoop() {
  while (!stopping_) {
    asio::error_code ec;
    asio::ip::tcp::socket socket(io_);
    acceptor_.accept(socket, ec);
    // stop sets the flag before waking accept, so whatever accept returns after that is dropped.
    if (stopping_) return;
    if (ec) {
      log::error("accept failed: " + ec.message());
      continue;
    }
    std::string peer;
    asio::error_code peerError;
    const auto remote = socket.remote_endpoint(peerError);
    // A peer whose address cannot be read is logged under an empty name.
    if (!peerError) peer = remote.address().to_string() + ":" + std::to_string(remote.port());

    std::lock_guard lock(mutex_);
    reapFinished();
    auto connection = std::make_unique<Connection>(std::move(socket));
    Connection* c = connection.get();
    connections_.push_back(std::move(connection));
    c->thread = std::thread([this, c, peer] {
      try {
        SocketTransport transport(c->socket);
        onConnection_(transport, peer);
      } catch (const std::exception& e) {
        log::error(peer + ": " + e.what());
      }
      asio::error_code ignored;
      c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      // Set last, after the shutdown, so reapFinished only joins a thread that has nothing left to
      // do.
      c->done = true;
    });
  }
}

void TcpServer::reapFinished() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if ((*it)->done) {
      (*it)->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
}

void TcpServer::stop() {
  if (stopping_.exchange(true)) return;
  if (acceptor_.is_open()) {
    // Wakes the blocking accept(); closing the descriptor under it is not safe.
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
  }
  if (acceptThread_.joinable()) acceptThread_.join();
  asio::error_code ignored;
  acceptor_.close(ignored);
  // Swapped out under the lock so the shutdowns and joins below run without holding it.
  std::list<std::unique_ptr<Connection>> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  // Shutting down every socket first wakes each blocked read, so the joins do not wait on idle
  // terminals.
  for (auto& c : connections) ::shutdown(c->socket.native_handle(), SHUT_RDWR);
  for (auto& c : connections) c->thread.join();
}

}  // namespace zt::protocol
