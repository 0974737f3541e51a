/*
 * Plays a terminal's side of the protocol. The constructor connects a loopback TCP socket to the
 * given port with Nagle's delay off, and the send helpers write whole buffers synchronously. Every
 * read goes through readSome(), which polls for up to a wait and then reads once; it returns
 * size_t(-1) on time-out and 0 on close or error. readExact turns those into exceptions, while
 * silentFor and closedByServer test them directly. Only blocking calls are used, so io_ is never
 * run.
 */
#include "support/test_client.h"

#include <poll.h>

#include <stdexcept>

#include "common/framing.h"

namespace zt::test {

TestClient::TestClient(std::uint16_t port, std::chrono::milliseconds timeout) : timeout_(timeout) {
  socket_.connect({asio::ip::make_address("127.0.0.1"), port});
  socket_.set_option(asio::ip::tcp::no_delay(true));
}

void TestClient::sendRaw(std::string_view bytes) {
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
}

void TestClient::sendRaw(ByteView bytes) {
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
}

void TestClient::sendLine(std::string_view line) {
  sendRaw(std::string(line) + "\r\n");
}

void TestClient::sendLength(std::int64_t length) {
  std::uint8_t bytes[8];
  net::encodeLength(length, bytes);
  sendRaw(ByteView(bytes, 8));
}

void TestClient::sendBlock(ByteView block) {
  sendLength(static_cast<std::int64_t>(block.size()));
  sendRaw(block);
}

// poll errors count as a time-out along with real ones. A peer close also wakes poll, and
// read_some then reports an error, giving 0.
std::size_t TestClient::readSome(std::uint8_t* buffer, std::size_t size,
                                 std::chrono::milliseconds wait) {
  pollfd pfd{socket_.native_handle(), POLLIN, 0};
  const int ready = ::poll(&pfd, 1, static_cast<int>(wait.count()));
  if (ready <= 0) return static_cast<std::size_t>(-1);  // time-out
  asio::error_code ec;
  const std::size_t n = socket_.read_some(asio::buffer(buffer, size), ec);
  if (ec) return 0;  // closed or reset
  return n;
}

// Each partial read restarts timeout_, so the total wait can exceed it.
Bytes TestClient::readExact(std::size_t count) {
  Bytes out(count);
  std::size_t got = 0;
  while (got < count) {
    const std::size_t n = readSome(out.data() + got, count - got, timeout_);
    if (n == static_cast<std::size_t>(-1)) throw std::runtime_error("time-out waiting for reply");
    if (n == 0) throw std::runtime_error("server closed the connection");
    got += n;
  }
  return out;
}

// Reads one byte at a time so nothing past the newline is consumed; a following length or block
// stays on the socket. A bare LF also ends the line.
std::string TestClient::readLine() {
  std::string line;
  for (;;) {
    const Bytes b = readExact(1);
    if (b[0] == '\n') break;
    line.push_back(static_cast<char>(b[0]));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::int64_t TestClient::readLength() {
  const Bytes b = readExact(8);
  return net::decodeLength(b.data());
}

// Any first line other than "OK" throws with that line quoted. A zero length gives an empty block.
Bytes TestClient::readReply() {
  const std::string ok = readLine();
  if (ok != "OK") throw std::runtime_error("expected OK, got '" + ok + "'");
  const std::int64_t length = readLength();
  if (length < 0) throw std::runtime_error("negative reply length");
  return readExact(static_cast<std::size_t>(length));
}

// A byte that does arrive is consumed and lost.
bool TestClient::silentFor(std::chrono::milliseconds wait) {
  std::uint8_t byte;
  return readSome(&byte, 1, wait) == static_cast<std::size_t>(-1);
}

// Returns false both on time-out and when data arrives; in the latter case one byte is consumed.
bool TestClient::closedByServer() {
  std::uint8_t byte;
  return readSome(&byte, 1, timeout_) == 0;
}

void TestClient::close() {
  asio::error_code ignored;
  socket_.close(ignored);
}

}  // namespace zt::test
