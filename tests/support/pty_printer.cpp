/*
 * Starts a socat child that links two pseudo-terminals, named by links in a temporary folder:
 * "printer" for the terminal and "reader" for the test. The constructor waits for socat's ready
 * line, opens both sides and starts the collector thread. The collector appends to `bytes_` under
 * `mutex_`, stamps `last_` and notifies `arrived_`, and both `received` functions wait on that
 * condition. The destructor sets `stopping_` and joins, which the collector notices within one 20
 * ms poll.
 */
#include "support/pty_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace zt::test {
namespace {

std::string programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // Each PATH entry is tried in order. With PATH unset, /usr/bin and /bin are tried.
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  throw std::runtime_error(name + " is not installed");
}

int openSide(const std::string& path, int flags) {
  // O_NOCTTY keeps the pty from becoming this process's controlling terminal, and O_NONBLOCK keeps
  // opens and reads from blocking.
  const int fd = ::open(path.c_str(), flags | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  return fd;
}

}  // namespace

PtyPrinter::PtyPrinter() {
  const std::string reader = (folder_.path() / "reader").string();
  if (!socat_.start({programOnPath("socat"), "-d", "-d", "pty,raw,echo=0,link=" + port(),
                     "pty,raw,echo=0,link=" + reader},
                    folder_.path() / "socat.log", "starting data transfer loop")) {
    throw std::runtime_error("socat did not start: " + readTextFile(folder_.path() / "socat.log"));
  }
  // `holder_` is opened and never read.
  holder_ = openSide(port(), O_RDONLY);
  reader_ = openSide(reader, O_RDONLY);
  collector_ = std::thread([this] { collect(); });
}

PtyPrinter::~PtyPrinter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  collector_.join();
  if (reader_ >= 0) ::close(reader_);
  if (holder_ >= 0) ::close(holder_);
}

std::string PtyPrinter::port() const {
  return (folder_.path() / "printer").string();
}

void PtyPrinter::collect() {
  char buffer[4096];
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    pollfd watch{reader_, POLLIN, 0};
    // The 20 ms poll timeout bounds how long the thread takes to notice `stopping_`.
    if (::poll(&watch, 1, 20) <= 0 || (watch.revents & POLLIN) == 0) {
      // A hung-up reader (socat gone) reports POLLHUP at once; do not spin on it.
      if ((watch.revents & (POLLHUP | POLLERR)) != 0) ::usleep(20000);
      continue;
    }
    const ssize_t n = ::read(reader_, buffer, sizeof buffer);
    // A non-blocking read can give 0 or -1 (for example EAGAIN), and both just go round again.
    if (n <= 0) continue;
    std::lock_guard lock(mutex_);
    bytes_.append(buffer, static_cast<std::size_t>(n));
    last_ = std::chrono::steady_clock::now();
    arrived_.notify_all();
  }
}

std::string PtyPrinter::received(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Returns whatever has arrived when the timeout passes, even if that is fewer than `count`
  // bytes.
  arrived_.wait_for(lock, timeout, [&] { return bytes_.size() >= count; });
  return bytes_;
}

std::string PtyPrinter::receivedWhenQuiet(std::chrono::milliseconds quiet) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The deadline moves each time data arrives. With quiet at 300 ms, data at t=0 and again at
    // t=200 means the wait ends at t=500. `last_` starts at construction, so with nothing received
    // the call returns 300 ms after that at the latest.
    const auto quietSince = last_ + quiet;
    if (std::chrono::steady_clock::now() >= quietSince) return bytes_;
    arrived_.wait_until(lock, quietSince);
  }
}

void PtyPrinter::unplug() {
  // Killing socat leaves `reader_` hung up, and the collector then sleeps on POLLHUP instead of
  // spinning.
  socat_.kill9();
}

}  // namespace zt::test
