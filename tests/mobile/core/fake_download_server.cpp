#include "fake_download_server.h"

#include <sys/socket.h>

#include <set>

#include "common/framing.h"

namespace zt::mobile::update_test {

namespace {

// Commands that read one argument line before their reply.
const std::set<std::string, std::less<>> kWithArgument = {"GETSTOK", "GETBIRIM", "GETCARI",
                                                          "GETBOLGELER", "GETPROTOKOL"};

}  // namespace

// Reads into pending_ until a full line is there, then cuts it at LF. One trailing CR is dropped,
// so lines ending in either CRLF or LF give the same text. Bytes after the LF stay in pending_ for
// the next call.
std::string FakeSession::readLine() {
  for (;;) {
    const auto lf = pending_.find('\n');
    if (lf != std::string::npos) {
      std::string line = pending_.substr(0, lf);
      pending_.erase(0, lf + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      record_(line);
      return line;
    }
    char buffer[4096];
    // When the terminal closes the connection, read_some throws. That exception ends the session
    // loop in serve.
    const std::size_t n = socket_.read_some(asio::buffer(buffer));  // throws at the end
    pending_.append(buffer, n);
  }
}

void FakeSession::writeLine(std::string_view line) {
  const std::string text = std::string(line) + "\r\n";
  asio::write(socket_, asio::buffer(text));
}

// The length goes out as 8 bytes encoded by net::encodeLength, ahead of the block.
void FakeSession::writeLength(std::int64_t length) {
  std::uint8_t bytes[8];
  net::encodeLength(length, bytes);
  asio::write(socket_, asio::buffer(bytes, 8));
}

void FakeSession::writeBytes(ByteView bytes) {
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
}

// An empty block gives "OK" followed by a length of 0, which the terminal reads as a download with
// no records.
void FakeSession::reply(ByteView block) {
  writeLine("OK");
  writeLength(static_cast<std::int64_t>(block.size()));
  writeBytes(block);
}

void FakeSession::hangUp() {
  // Errors are ignored because the connection may already be gone.
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

FakeDownloadServer::FakeDownloadServer() {
  // Port 0 lets the OS choose the port, which is read back after bind.
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  acceptor_.open(endpoint.protocol());
  acceptor_.bind(endpoint);
  acceptor_.listen();
  port_ = acceptor_.local_endpoint().port();
  listenFd_ = acceptor_.native_handle();
  programType("1");
  // The default permissions answer sends an extra "OK" before the normal reply.
  on("GETYETKILER", [](FakeSession& s) {
    s.writeLine("OK");
    s.reply({});
  });
  // The thread starts last, once the acceptor is listening and the default handlers are in place.
  thread_ = std::thread([this] { serve(); });
}

FakeDownloadServer::~FakeDownloadServer() {
  // Wakes the blocked accept or read; the thread then ends.
  ::shutdown(listenFd_, SHUT_RDWR);
  // sessionFd_ is read once, so serve resetting it to -1 cannot come between the check and the
  // shutdown.
  if (const int fd = sessionFd_; fd >= 0) ::shutdown(fd, SHUT_RDWR);
  thread_.join();
}

void FakeDownloadServer::on(const std::string& command, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[command] = std::move(handler);
}

void FakeDownloadServer::programType(const std::string& line) {
  on("GETPRGTYPE", [line](FakeSession& s) {
    s.writeLine("OK");
    s.writeLine(line);
  });
}

std::vector<std::string> FakeDownloadServer::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Pairs each occurrence of the command with the line after it. A command that is the very last
// line has no argument yet and is skipped.
std::vector<std::string> FakeDownloadServer::argumentsOf(std::string_view command) const {
  const std::vector<std::string> all = lines();
  std::vector<std::string> arguments;
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i] == command) arguments.push_back(all[i + 1]);
  }
  return arguments;
}

bool FakeDownloadServer::received(std::string_view command) const {
  for (const std::string& line : lines()) {
    if (line == command) return true;
  }
  return false;
}

// Returns a copy of the handler, so it runs without the mutex held and its reads can record lines.
FakeDownloadServer::Handler FakeDownloadServer::handlerFor(const std::string& command) const {
  std::lock_guard lock(mutex_);
  const auto found = handlers_.find(command);
  return found == handlers_.end() ? Handler{} : found->second;
}

void FakeDownloadServer::serve() {
  for (;;) {
    asio::ip::tcp::socket socket(io_);
    asio::error_code ec;
    acceptor_.accept(socket, ec);
    // accept fails once the destructor has shut down the listening socket, and that ends the
    // thread.
    if (ec) return;  // shut down
    sessionFd_ = socket.native_handle();
    FakeSession session(socket, [this](std::string line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
    });
    try {
      for (;;) {
        const std::string command = session.readLine();
        if (const Handler handler = handlerFor(command)) {
          handler(session);
        } else {
          // The argument line is consumed before the empty reply, so it is not taken as the next
          // command.
          if (kWithArgument.count(command) > 0) session.readLine();
          session.reply({});
        }
        // A handler that hung up has closed the socket, so the session ends.
        if (!socket.is_open()) break;
      }
    } catch (const std::exception&) {
      // the terminal disconnected, or a handler hung up
    }
    // Cleared so that the destructor does not shut down a descriptor that no longer belongs to a
    // session.
    sessionFd_ = -1;
  }
}

}  // namespace zt::mobile::update_test
