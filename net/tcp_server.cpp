/*
 * Accepts TCP connections on its own thread and serves each on a thread of its own. Connections
 * live in a mutex-guarded list. Finished ones are joined and removed only when the next connection
 * is accepted, before the allow list and the cap are checked. stop() wakes the blocking accept and
 * joins the accept thread. It then takes the list, shuts every socket down so that blocked reads
 * end, and joins each connection thread.
 */
#include "net/tcp_server.h"

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <system_error>

#include "net/log.h"
#include "net/socket_transport.h"

namespace zt::net {

TcpServer::TcpServer(ConnectionFunction onConnection, net::ConnectionLimits limits)
    : onConnection_(std::move(onConnection)), limits_(std::move(limits)) {}

TcpServer::~TcpServer() {
  stop();
}

void TcpServer::start(const std::string& address, std::uint16_t port) {
  // A bad address, or a failure to open, bind or listen, throws before the accept thread exists.
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // Reading the bound port back makes port 0 report the port the system chose.
  port_ = acceptor_.local_endpoint().port();
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

namespace {

net::IpBytes ipBytes(const asio::ip::address& address) {
  if (address.is_v4()) {
    // IPv4 peers are mapped so that they compare with networks parsed into the same form.
    return asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4()).to_bytes();
  }
  return address.to_v6().to_bytes();
}

// IPv4 peers of a dual-stack socket are shown as IPv4, as the operator writes them.
std::string peerText(const asio::ip::tcp::endpoint& remote) {
  asio::ip::address address = remote.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address.to_string() + ":" + std::to_string(remote.port());
}

void refuse(asio::ip::tcp::socket& socket, const std::string& peer, const std::string& why) {
  log::error(peer + ": connection refused: " + why);
  asio::error_code ignored;
  socket.close(ignored);
}

}  // namespace

bool TcpServer::admit(asio::ip::tcp::socket& socket, const std::string& peer,
                      const std::optional<net::IpBytes>& address) {
  // A peer whose address cannot be read cannot be shown to be in an allowed network.
  if (!limits_.allowedClients.empty() && (!address || !limits_.allows(*address))) {
    refuse(socket, peer, "not in DATABASE/ALLOWEDCLIENTS");
    return false;
  }
  // Reaping runs first, so only connections still running count against the cap.
  if (connections_.size() >= static_cast<std::size_t>(limits_.maxConnections)) {
    refuse(socket, peer,
           std::to_string(connections_.size()) + " connections open, DATABASE/MAXCONNECTIONS");
    return false;
  }
  return true;
}

void TcpServer::acceptLoop() {
  while (!stopping_) {
    asio::error_code ec;
    asio::ip::tcp::socket socket(io_);
    acceptor_.accept(socket, ec);
    // stop() wakes accept by shutting the acceptor down, and the error that follows is not logged.
    if (stopping_) return;
    if (ec) {
      log::error("accept failed: " + ec.message());
      // Out of descriptors, say: retrying at once would only spin and flood the log.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    asio::error_code peerError;
    const auto remote = socket.remote_endpoint(peerError);
    const std::string peer = peerError ? std::string("unknown peer") : peerText(remote);
    std::optional<net::IpBytes> address;
    if (!peerError) address = ipBytes(remote.address());

    // The same mutex guards reaping, admission and the push below, and it is the lock stop() takes
    // to swap the list.
    std::lock_guard lock(mutex_);
    reapFinished();
    if (!admit(socket, peer, address)) continue;
    // Replies go out as several writes (line, length, block): without this each later write
    // waits for the terminal's delayed acknowledgement of the one before.
    asio::error_code noDelayError;
    socket.set_option(asio::ip::tcp::no_delay(true), noDelayError);
    // Each Connection lives on the heap, so the pointer its thread captures stays valid while the
    // list changes.
    auto connection = std::make_unique<Connection>(std::move(socket));
    Connection* c = connection.get();
    const std::chrono::seconds idleTimeout(limits_.idleTimeoutSeconds);
    try {
      c->thread = std::thread([this, c, peer, idleTimeout] {
        try {
          SocketTransport transport(c->socket, idleTimeout);
          onConnection_(transport, peer);
        } catch (const std::exception& e) {
          log::error(peer + ": " + e.what());
        }
        asio::error_code ignored;
        // The socket is only shut down here; it closes when its Connection is destroyed after the
        // join.
        c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        // `done` is set last, so a join in reapFinished returns promptly.
        c->done = true;
      });
    } catch (const std::system_error& e) {
      // A thread that cannot start throws std::system_error. Its socket is then closed and never
      // listed.
      refuse(connection->socket, peer, std::string("no thread for it: ") + e.what());
      continue;
    }
    connections_.push_back(std::move(connection));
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
  // The exchange makes a second call a no-op; the destructor calls stop() too.
  if (stopping_.exchange(true)) return;
  if (acceptor_.is_open()) {
    // Wakes the blocking accept(); closing the descriptor under it is not safe.
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
  }
  if (acceptThread_.joinable()) acceptThread_.join();
  asio::error_code ignored;
  acceptor_.close(ignored);
  std::list<std::unique_ptr<Connection>> connections;
  {
    std::lock_guard lock(mutex_);
    // The list is taken under the lock. The accept thread is already joined, so nothing is added
    // afterwards.
    connections.swap(connections_);
  }
  // Every socket is shut down before any join, so each thread's poll or read wakes and none is
  // left waiting.
  for (auto& c : connections) ::shutdown(c->socket.native_handle(), SHUT_RDWR);
  for (auto& c : connections) c->thread.join();
}

}  // namespace zt::net
