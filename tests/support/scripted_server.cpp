/*
 * Binds a loopback listener on a port the system picks before the constructor returns, so `port()`
 * is valid and a client may connect at once. A thread accepts exactly one connection, runs the
 * script on it and closes it. The destructor shuts down the listener to wake an accept that is
 * still waiting, then joins the thread.
 */
#include "support/scripted_server.h"

#include "common/framing.h"

namespace zt::test {

ScriptedServer::ScriptedServer(Script script) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  acceptor_.open(endpoint.protocol());
  acceptor_.bind(endpoint);
  acceptor_.listen();
  port_ = acceptor_.local_endpoint().port();
  thread_ = std::thread([this, script = std::move(script)] {
    asio::error_code ec;
    asio::ip::tcp::socket socket(io_);
    acceptor_.accept(socket, ec);
    // When the accept fails, for example because the destructor closed the listener, the script
    // never runs.
    if (ec) return;
    try {
      script(socket);
    } catch (const std::exception&) {
      // The client went away; the test looks at the client's side.
    }
    socket.close(ec);
  });
}

ScriptedServer::~ScriptedServer() {
  asio::error_code ec;
  // Unblocks an accept that never came.
  ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
  acceptor_.close(ec);
  if (thread_.joinable()) thread_.join();
}

std::string scriptReadLine(asio::ip::tcp::socket& socket) {
  std::string line;
  char c = 0;
  while (asio::read(socket, asio::buffer(&c, 1)) == 1 && c != '\n') line.push_back(c);
  // A CR before the LF is dropped. For "OK\r\n" the result is "OK".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void scriptWrite(asio::ip::tcp::socket& socket, std::string_view bytes) {
  asio::write(socket, asio::buffer(bytes.data(), bytes.size()));
}

void scriptWriteLength(asio::ip::tcp::socket& socket, std::int64_t length) {
  std::uint8_t bytes[8];
  // The length goes out as 8 bytes in the encoding of net::encodeLength.
  net::encodeLength(length, bytes);
  asio::write(socket, asio::buffer(bytes, 8));
}

}  // namespace zt::test
