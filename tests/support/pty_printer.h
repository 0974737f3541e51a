#pragma once
// A serial printer for tests: socat links two pseudo-terminals, the terminal opens `port()` as
// it would open /dev/ttyS0 or /dev/rfcomm0, and everything written there is collected from the
// other end by a thread of its own (a pty's buffer is small; a writer must never wait on the
// test).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/test_paths.h"

namespace zt::test {

class PtyPrinter {
 public:
  // Throws std::runtime_error when socat cannot be started.
  PtyPrinter();
  ~PtyPrinter();
  PtyPrinter(const PtyPrinter&) = delete;
  PtyPrinter& operator=(const PtyPrinter&) = delete;

  // The device the terminal opens.
  std::string port() const;

  // What arrived, once `count` bytes have come or `timeout` has passed.
  std::string received(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // What arrived once nothing more came for `quiet`.
  std::string receivedWhenQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300));

  // The printer goes away: socat is killed and both devices vanish.
  void unplug();

 private:
  void collect();

  TempDir folder_;
  ChildProcess socat_;
  int holder_ = -1;  // keeps the port's side open between the terminal's opens
  int reader_ = -1;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string bytes_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  bool stopping_ = false;
  std::thread collector_;
};

}  // namespace zt::test
