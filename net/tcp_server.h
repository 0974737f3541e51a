#pragma once
// A TCP server with one thread per accepted connection. The connection function runs on that
// thread with a transport over the socket and returns when the connection is done; the socket
// is closed after it returns. The limits bound the threads: a peer outside the allowed networks,
// or one over the connection cap, is closed at once; reads give up after the idle time-out.
#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/transport.h"
#include "net/connection_limits.h"

namespace zt::net {

class TcpServer {
 public:
  using ConnectionFunction = std::function<void(net::Transport&, const std::string& peer)>;

  explicit TcpServer(ConnectionFunction onConnection, net::ConnectionLimits limits = {});
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // Binds `address`:`port` (port 0 picks a free one) and starts accepting. Throws
  // std::system_error when the address cannot be bound.
  void start(const std::string& address, std::uint16_t port);
  std::uint16_t port() const { return port_; }
  // Stops accepting, closes every open connection and waits for their threads.
  void stop();

 private:
  struct Connection {
    explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void acceptLoop();
  // Whether the peer at `address` (nullopt: unknown) may be served now; logs and closes
  // `socket` when not. The caller holds mutex_ and has reaped finished connections.
  bool admit(asio::ip::tcp::socket& socket, const std::string& peer,
             const std::optional<net::IpBytes>& address);
  void reapFinished();  // joins threads of connections that ended; caller holds mutex_

  ConnectionFunction onConnection_;
  net::ConnectionLimits limits_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  std::thread acceptThread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::list<std::unique_ptr<Connection>> connections_;  // guarded by mutex_
};

}  // namespace zt::net
