#pragma once
// A scripted ztUniServer for the data update tests: it listens on loopback, serves one terminal
// connection at a time, answers each command line with the handler registered for it and
// records every line the terminal sent (commands and arguments, in order). Unregistered
// commands get an empty download reply, after their argument line where they have one.
#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/bytes.h"
#include "common/record_layout.h"

namespace zt::mobile::update_test {

class FakeSession {
 public:
  explicit FakeSession(asio::ip::tcp::socket& socket, std::function<void(std::string)> record)
      : socket_(socket), record_(std::move(record)) {}

  // A line from the terminal, recorded. Throws when the terminal has gone.
  std::string readLine();
  void writeLine(std::string_view line);  // adds CR LF
  void writeLength(std::int64_t length);
  void writeBytes(ByteView bytes);
  // "OK", the length, the block.
  void reply(ByteView block);
  // Drops the connection, for the tests of a server that goes away mid-reply.
  void hangUp();

 private:
  asio::ip::tcp::socket& socket_;
  std::function<void(std::string)> record_;
  std::string pending_;
};

class FakeDownloadServer {
 public:
  using Handler = std::function<void(FakeSession&)>;

  FakeDownloadServer();
  ~FakeDownloadServer();
  FakeDownloadServer(const FakeDownloadServer&) = delete;
  FakeDownloadServer& operator=(const FakeDownloadServer&) = delete;

  std::uint16_t port() const { return port_; }
  // Replaces the answer to `command`. Set handlers before the terminal connects.
  void on(const std::string& command, Handler handler);
  // The program type GETPRGTYPE answers with (the second line, as given).
  void programType(const std::string& line);

  // Every line received so far.
  std::vector<std::string> lines() const;
  // The argument lines that followed each `command` line.
  std::vector<std::string> argumentsOf(std::string_view command) const;
  bool received(std::string_view command) const;

 private:
  void serve();
  Handler handlerFor(const std::string& command) const;

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;  // guarded by mutex_
  std::vector<std::string> lines_;           // guarded by mutex_
  std::atomic<int> listenFd_{-1};
  std::atomic<int> sessionFd_{-1};
  std::thread thread_;
};

// The block of `records`, followed by `extraBytes` zero bytes (a trailing piece).
template <class R>
Bytes blockOf(const std::vector<R>& records, std::size_t extraBytes = 0) {
  Bytes block;
  wire::appendRecords(block, records);
  block.resize(block.size() + extraBytes, 0);
  return block;
}

}  // namespace zt::mobile::update_test
