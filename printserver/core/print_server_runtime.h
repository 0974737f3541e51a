#pragma once
// The print server's listening side: port 1455 on every address, one thread per terminal, each
// job handed to the dispatcher once its echo is sent.
#include <cstdint>
#include <string>

#include "net/connection_limits.h"
#include "net/tcp_server.h"
#include "printserver/core/print_protocol.h"

namespace zt::print {

inline constexpr std::uint16_t kPrintServerPort = 1455;

class PrintServerRuntime {
 public:
  explicit PrintServerRuntime(PrintJobSink& sink, net::ConnectionLimits limits = {},
                              std::uint64_t maxBlockBytes = kDefaultMaxPrintBlockBytes);

  // Binds `address`:`port` (0 picks a free port). Throws std::system_error when it cannot.
  void start(const std::string& address, std::uint16_t port);
  std::uint16_t port() const { return server_.port(); }
  // Closes every connection and waits for their threads (a job being printed ends first).
  void stop() { server_.stop(); }

 private:
  void serve(net::Transport& transport, const std::string& peer);

  PrintJobSink& sink_;
  std::uint64_t maxBlockBytes_;
  net::TcpServer server_;
};

}  // namespace zt::print
