/*
 * Runs the print protocol on each connection the TCP server accepts, with one shared sink and
 * block cap, and logs any exception a connection ends with.
 */
#include "printserver/core/print_server_runtime.h"

#include "net/log.h"

namespace zt::print {

// Members initialise in declaration order, and server_ comes last, so sink_ and maxBlockBytes_ are
// set before the handler that reads them exists.
PrintServerRuntime::PrintServerRuntime(PrintJobSink& sink, net::ConnectionLimits limits,
                                       std::uint64_t maxBlockBytes)
    : sink_(sink),
      maxBlockBytes_(maxBlockBytes),
      server_(
          [this](net::Transport& transport, const std::string& peer) { serve(transport, peer); },
          std::move(limits)) {}

void PrintServerRuntime::start(const std::string& address, std::uint16_t port) {
  server_.start(address, port);
}

void PrintServerRuntime::serve(net::Transport& transport, const std::string& peer) {
  try {
    servePrintConnection(transport, peer, sink_, maxBlockBytes_);
  } catch (const std::exception& e) {
    // Nothing goes back to the terminal: it sees the connection close without an echo.
    log::error("print connection from " + peer + " closed: " + e.what());
  }
}

}  // namespace zt::print
