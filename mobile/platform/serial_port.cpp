#include "mobile/platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace zt::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kCannotOpen = "PORT AÇILAMADI";
constexpr const char* kNotAPort = "COM Port açık Değil";
constexpr const char* kCannotSet = "Port Ayarlama Hatası!";

// How often close() looks at the output queue while it drains.
constexpr int kDrainPollMs = 10;

// Gives up a half-opened port; exclusive mode goes too, in case it was already set.
[[noreturn]] void fail(int fd, const char* message) {
  ioctl(fd, TIOCNXCL);
  ::close(fd);
  throw SerialPortError(message);
}

// The printer's line: 9600 baud, 8 data bits, space parity, 1 stop bit. Output is raw so the
// printer gets CR LF and code-page bytes exactly as the design wrote them. Everything else stays
// as the port had it.
void applyPrinterSettings(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) fail(fd, kNotAPort);
  // Taken only once the device is known to be a terminal, so a plain file gets the message above.
  if (ioctl(fd, TIOCEXCL) != 0) fail(fd, kCannotOpen);
  if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0) {
    fail(fd, kCannotSet);
  }
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CSTOPB);
  settings.c_cflag |= CS8 | PARENB | CMSPAR | CLOCAL | CREAD;
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // glibc answers EINVAL when the driver dropped PARENB, as a pseudo-terminal always does, even
  // though the rest took. Linux itself reports success when any part took. Either way what the
  // printer needs is read back: the speed, 8 bits and raw output.
  if (tcsetattr(fd, TCSANOW, &settings) != 0 && errno != EINVAL) fail(fd, kCannotSet);
  termios applied{};
  if (tcgetattr(fd, &applied) != 0 || cfgetospeed(&applied) != B9600 ||
      (applied.c_cflag & CSIZE) != CS8 || (applied.c_oflag & OPOST) != 0) {
    fail(fd, kCannotSet);
  }
}

int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), INT_MAX));
}

// Waits until the port takes more bytes: 0, ETIMEDOUT at the deadline, or EIO when the line
// hung up.
int waitWritable(int fd, Clock::time_point deadline) {
  for (;;) {
    const int waitMs = millisecondsUntil(deadline);
    if (waitMs == 0) return ETIMEDOUT;
    pollfd watch{fd, POLLOUT, 0};
    const int ready = poll(&watch, 1, waitMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (ready == 0) return ETIMEDOUT;
    if (watch.revents & POLLOUT) return 0;
    return EIO;  // POLLERR or POLLHUP without room: the other side is gone
  }
}

}  // namespace

SerialPort::SerialPort(const std::string& path, std::chrono::milliseconds stallLimit)
    : stallLimit_(stallLimit) {
  // O_NONBLOCK so that opening a line without carrier does not wait, and kept afterwards so that
  // no write can hang: write() waits with poll() under the stall limit instead. Without O_CREAT a
  // missing device is never made into a file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw SerialPortError(kCannotOpen);
  // The lock keeps out other programs that lock their ports; TIOCEXCL the ones that do not.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) fail(fd, kCannotOpen);
  applyPrinterSettings(fd);
  fd_ = fd;
}

SerialPort::~SerialPort() {
  close();
}

int SerialPort::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  // Only terminals get this far, so a write cannot raise SIGPIPE as a pipe or socket would.
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  auto deadline = Clock::now() + stallLimit_;
  while (left > 0) {
    const ssize_t written = ::write(fd_, next, left);
    if (written > 0) {
      next += written;
      left -= static_cast<std::size_t>(written);
      // A long invoice takes long at 9600 baud: only a port that stops taking bytes times out.
      deadline = Clock::now() + stallLimit_;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (const int waited = waitWritable(fd_, deadline); waited != 0) return waited;
  }
  return 0;
}

int SerialPort::close() noexcept {
  if (fd_ < 0) return 0;
  const int fd = fd_;
  fd_ = -1;
  // tcdrain() waits without limit while the queue does not move (flow control held by a printer
  // that is off, a dead link), so the queue is watched here and discarded once it stalls; the
  // kernel would otherwise wait up to its own closing time on the last close as well.
  int lastPending = INT_MAX;
  auto deadline = Clock::now() + stallLimit_;
  int error = 0;
  for (;;) {
    int pending = 0;
    // The line discipline answers this for every terminal; failing, the line has hung up.
    if (ioctl(fd, TIOCOUTQ, &pending) != 0) {
      error = errno != 0 ? errno : EIO;
      break;
    }
    if (pending <= 0) break;
    if (pending < lastPending) {
      lastPending = pending;
      deadline = Clock::now() + stallLimit_;
    } else if (Clock::now() >= deadline) {
      error = ETIMEDOUT;
      break;
    }
    poll(nullptr, 0, kDrainPollMs);
  }
  // The queue is empty: this only waits for the last characters in the transmitter itself.
  if (error == 0 && tcdrain(fd) != 0) error = errno;
  // Devices that queue beyond the line discipline (a pseudo-terminal, a Bluetooth link) report
  // an empty queue while their own buffer is stuck full or the other side has gone: the bytes
  // left only when the device takes bytes again.
  if (error == 0) error = waitWritable(fd, Clock::now() + stallLimit_);
  if (error != 0) tcflush(fd, TCOFLUSH);
  // Another program may open the port next even while the device stays open elsewhere.
  ioctl(fd, TIOCNXCL);
  ::close(fd);
  return error;
}

}  // namespace zt::platform
