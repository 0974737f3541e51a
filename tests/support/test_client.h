#pragma once
// A terminal's side of the protocol for tests: a blocking loopback socket with a receive
// time-out, raw writes, and framed reads.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace zt::test {

class TestClient {
 public:
  explicit TestClient(std::uint16_t port,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

  void sendRaw(std::string_view bytes);
  void sendRaw(ByteView bytes);
  void sendLine(std::string_view line);  // adds CR LF
  void sendLength(std::int64_t length);
  void sendBlock(ByteView block);  // length, then the bytes

  // Read helpers throw std::runtime_error on time-out or when the server closed.
  std::string readLine();  // without CR LF
  std::int64_t readLength();
  Bytes readExact(std::size_t count);
  // "OK", length, block: returns the block.
  Bytes readReply();

  // True when the server sends nothing within `wait` (the connection stays silent).
  bool silentFor(std::chrono::milliseconds wait);
  // True when the server closes the connection within the time-out (nothing else arrives).
  bool closedByServer();

  void close();

 private:
  std::size_t readSome(std::uint8_t* buffer, std::size_t size, std::chrono::milliseconds wait);

  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  std::chrono::milliseconds timeout_;
};

}  // namespace zt::test
