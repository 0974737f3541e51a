#pragma once
// A loopback print server for one job: it reads the command line and its argument lines exactly
// as they arrive (CR LF kept), the length line, the block, and answers with the echo the test
// chooses. What it received is kept for the test to look at.
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/number_text.h"
#include "support/scripted_server.h"

namespace zt::mobile::printing::test {

struct ReceivedJob {
  std::vector<std::string> lines;  // command, arguments and the length line, with their CR LF
  Bytes block;
};

// One raw line up to and including its LF.
inline std::string readRawLine(asio::ip::tcp::socket& socket) {
  std::string line;
  char c = 0;
  while (line.empty() || line.back() != '\n') {
    asio::read(socket, asio::buffer(&c, 1));
    line.push_back(c);
  }
  return line;
}

class PrintJobServer {
 public:
  // The echo for the length received; the length itself when not given. `answer` false: the
  // server takes the job and never answers (it waits until the client goes).
  explicit PrintJobServer(std::size_t argumentLines,
                          std::function<std::int64_t(std::int64_t)> echo = {}, bool answer = true)
      : server_([this, argumentLines, echo = std::move(echo), answer](asio::ip::tcp::socket& s) {
          {
            std::lock_guard lock(mutex_);
            connected_ = true;
          }
          ReceivedJob job;
          for (std::size_t i = 0; i < argumentLines + 2; ++i) job.lines.push_back(readRawLine(s));
          std::string lengthText = job.lines.back();
          lengthText.erase(lengthText.find_first_of("\r\n"));
          const std::int64_t length = parseWholeNumber(lengthText).value_or(-1);
          if (length > 0) {
            job.block.resize(static_cast<std::size_t>(length));
            asio::read(s, asio::buffer(job.block));
          }
          {
            std::lock_guard lock(mutex_);
            job_ = job;
          }
          if (answer) zt::test::scriptWriteLength(s, echo ? echo(length) : length);
          char c = 0;
          asio::error_code ec;
          asio::read(s, asio::buffer(&c, 1), ec);  // until the client closes
        }) {}

  std::uint16_t port() const { return server_.port(); }
  std::string address() const { return "127.0.0.1:" + std::to_string(port()); }
  bool connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
  }
  std::optional<ReceivedJob> job() const {
    std::lock_guard lock(mutex_);
    return job_;
  }

 private:
  mutable std::mutex mutex_;
  bool connected_ = false;
  std::optional<ReceivedJob> job_;
  zt::test::ScriptedServer server_;  // last: its thread uses the members above
};

// A loopback port on which nothing listens.
inline std::uint16_t closedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

}  // namespace zt::mobile::printing::test
