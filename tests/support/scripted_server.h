#pragma once
// A one-connection loopback server whose behaviour the test writes: it accepts one connection
// and runs `script` on it in a thread of its own. For peers that misbehave in ways the real
// server never does (wrong replies, closing mid-block, never answering).
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <thread>

namespace zt::test {

class ScriptedServer {
 public:
  using Script = std::function<void(asio::ip::tcp::socket&)>;

  explicit ScriptedServer(Script script);
  // Waits for the script to end (after closing the listening socket).
  ~ScriptedServer();

  std::uint16_t port() const { return port_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  std::thread thread_;
};

// Helpers for scripts: read one line (without CR LF), write raw bytes, write a length.
std::string scriptReadLine(asio::ip::tcp::socket& socket);
void scriptWrite(asio::ip::tcp::socket& socket, std::string_view bytes);
void scriptWriteLength(asio::ip::tcp::socket& socket, std::int64_t length);

}  // namespace zt::test
