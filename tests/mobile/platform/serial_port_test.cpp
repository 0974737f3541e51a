// The printer's serial port on a real pseudo-terminal pair made by socat: what is written on the
// printer side is read back on the reader side.
#include "mobile/platform/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"

extern char** environ;

namespace zt::platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads from `fd` until `count` bytes came or `timeout` passed.
std::string readUpTo(int fd, std::size_t count, std::chrono::milliseconds timeout) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd watch{fd, POLLIN, 0};
    if (poll(&watch, 1, 50) <= 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// Fails the calling test when the check does not hold; returns whether it held.
bool waitFor(const std::function<bool()>& check, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!check()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Two linked pseudo-terminals: `printer()` is the port under test, `reader()` its far end. The
// fixture keeps the printer side open itself (`observer()`): socat ends once the last user of a
// side closes it, and the observer also reads the port's settings.
class SocatPair : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> args = {"socat", "-d", "-d", "pty,raw,echo=0,link=" + printer(),
                                     "pty,raw,echo=0,link=" + reader()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const int spawned = posix_spawnp(&socat_, "socat", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << "socat could not be started";
    ASSERT_TRUE(waitFor(
        [&] { return readFile(log()).find("starting data transfer loop") != std::string::npos; },
        10s))
        << readFile(log());
    observer_ = ::open(printer().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(observer_, 0) << std::strerror(errno);
    readerFd_ = ::open(reader().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readerFd_, 0) << std::strerror(errno);
  }

  void TearDown() override {
    if (readerFd_ >= 0) ::close(readerFd_);
    if (observer_ >= 0) ::close(observer_);
    killSocat();
  }

  void killSocat() {
    if (socat_ <= 0) return;
    ::kill(socat_, SIGKILL);
    waitpid(socat_, nullptr, 0);
    socat_ = -1;
  }

  std::string printer() const { return (folder_.path() / "printer").string(); }
  std::string reader() const { return (folder_.path() / "reader").string(); }
  fs::path log() const { return folder_.path() / "socat.log"; }
  int observer() const { return observer_; }
  int readerFd() const { return readerFd_; }

  termios printerSettings() const {
    termios settings{};
    EXPECT_EQ(tcgetattr(observer_, &settings), 0) << std::strerror(errno);
    return settings;
  }
  void setPrinterSettings(const termios& settings) const {
    ASSERT_EQ(tcsetattr(observer_, TCSANOW, &settings), 0) << std::strerror(errno);
  }
  bool printerExclusive() const {
    int exclusive = 0;
    EXPECT_EQ(ioctl(observer_, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
    return exclusive != 0;
  }

 private:
  ScratchFolder folder_;
  pid_t socat_ = -1;
  int observer_ = -1;
  int readerFd_ = -1;
};

TEST_F(SocatPair, BytesArriveExactlyAsWritten) {
  // Output processing switched on beforehand: the port must send LF as LF, not CR LF.
  termios before = printerSettings();
  before.c_oflag |= OPOST | ONLCR;
  setPrinterSettings(before);

  // CR LF, a lone LF, Windows-1254 letters (0xDD İ, 0xFE ş, 0xD0 Ğ), NUL, XON/XOFF and 0xFF.
  const std::string invoice("FATURA\r\nSatir\n\xDD\xFE\xD0\x00\x11\x13\xFF\x1B@\r\n", 21);
  SerialPort port(printer());
  ASSERT_EQ(port.write(invoice), 0);
  port.close();
  EXPECT_EQ(readUpTo(readerFd(), invoice.size(), 2s), invoice);
  EXPECT_EQ(readUpTo(readerFd(), 1, 200ms), "") << "more bytes than written";
}

TEST_F(SocatPair, LargeWriteGoesOnAfterShortWrites) {
  // Far more than a pseudo-terminal buffers, so the port fills and the write has to continue.
  std::string bytes(256 * 1024, '\0');
  std::mt19937 random(1254);
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);

  std::string received;
  std::thread drain([&] { received = readUpTo(readerFd(), bytes.size(), 30s); });
  SerialPort port(printer());
  const int result = port.write(bytes);
  port.close();
  drain.join();
  EXPECT_EQ(result, 0) << std::strerror(result);
  ASSERT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes) << "bytes changed or reordered on the way";
}

TEST_F(SocatPair, OpeningSetsTheLineAndKeepsOtherSettings) {
  termios before = printerSettings();
  cfsetispeed(&before, B115200);
  cfsetospeed(&before, B115200);
  before.c_cflag |= PARODD | CSTOPB;
  before.c_cflag &= ~static_cast<tcflag_t>(CLOCAL | CMSPAR);
  before.c_oflag |= OPOST;
  before.c_iflag |= IXON;  // the printer's own flow control setting stays as it was
  setPrinterSettings(before);

  SerialPort port(printer());
  const termios after = printerSettings();
  EXPECT_EQ(cfgetospeed(&after), B9600);
  EXPECT_EQ(cfgetispeed(&after), B9600);
  EXPECT_EQ(after.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  // The Linux pty driver clears PARENB whatever is asked, so space parity shows as CMSPAR with
  // PARODD clear; a real serial port keeps PARENB too.
  EXPECT_TRUE(after.c_cflag & CMSPAR);
  EXPECT_FALSE(after.c_cflag & PARODD);
  EXPECT_FALSE(after.c_cflag & CSTOPB);
  EXPECT_TRUE(after.c_cflag & CLOCAL);
  EXPECT_TRUE(after.c_cflag & CREAD);
  EXPECT_FALSE(after.c_oflag & OPOST);
  EXPECT_TRUE(after.c_iflag & IXON);
}

TEST_F(SocatPair, PortIsHeldUntilClosed) {
  auto port = std::make_unique<SerialPort>(printer());
  EXPECT_TRUE(printerExclusive());
  try {
    SerialPort second(printer());
    ADD_FAILURE() << "a port in use opened a second time";
  } catch (const SerialPortError& e) {
    EXPECT_STREQ(e.what(), "PORT AÇILAMADI");
  }
  if (geteuid() != 0) {  // root passes exclusive mode, so only others can see it refuse
    EXPECT_LT(::open(printer().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK), 0);
    EXPECT_EQ(errno, EBUSY);
  }

  port->close();
  port->close();
  EXPECT_FALSE(printerExclusive());
  EXPECT_EQ(port->write("x"), EBADF);
  SerialPort again(printer());  // lock and exclusive mode went with the close
  EXPECT_EQ(again.write("ok"), 0);
  EXPECT_EQ(readUpTo(readerFd(), 2, 2s), "ok");
}

TEST_F(SocatPair, FarSideGoneFailsTheWriteWithoutHanging) {
  SerialPort port(printer(), 2s);
  ASSERT_EQ(port.write("first line\r\n"), 0);
  ASSERT_EQ(readUpTo(readerFd(), 12, 2s), "first line\r\n");

  killSocat();
  const int result = port.write(std::string(64 * 1024, 'x'));
  EXPECT_EQ(result, EIO) << std::strerror(result);
  port.close();  // must return although the line is dead
}

TEST_F(SocatPair, CloseReportsOutputLostToAHangUp) {
  SerialPort port(printer(), 2s);
  ASSERT_EQ(port.write("last line\r\n"), 0);
  // The line hangs up after the write was taken but before the port was drained and closed.
  killSocat();
  const int result = port.close();
  EXPECT_NE(result, 0) << "queued output that never left was taken as printed";
  EXPECT_EQ(port.close(), 0) << "a second close has nothing left to lose";
}

// A pseudo-terminal whose far side is open but never read: the printer that stopped taking bytes.
TEST(SerialPortStalled, WriteTimesOutAndCloseReturns) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0) << std::strerror(errno);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slave = ptsname(master);
  {
    SerialPort port(slave, 200ms);
    EXPECT_EQ(port.write(std::string(1024 * 1024, 'x')), ETIMEDOUT);
    EXPECT_NE(port.close(), 0) << "what was discarded may not count as printed";
  }
  ::close(master);
}

struct OpenFailure {
  const char* name;
  std::function<std::string(const fs::path& folder)> makePath;
  const char* message;
};

TEST(SerialPortOpen, RefusesWhatIsNotAUsablePort) {
  const std::vector<OpenFailure> cases = {
      {"missing device", [](const fs::path& folder) { return (folder / "rfcomm9").string(); },
       "PORT AÇILAMADI"},
      {"folder", [](const fs::path& folder) { return folder.string(); }, "PORT AÇILAMADI"},
      // Opening must not wait for a reader as a blocking open of a FIFO would.
      {"fifo without reader",
       [](const fs::path& folder) {
         const fs::path fifo = folder / "fifo";
         EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
         return fifo.string();
       },
       "PORT AÇILAMADI"},
      {"regular file",
       [](const fs::path& folder) {
         std::ofstream(folder / "file.txt", std::ios::binary) << "unchanged\r\n";
         return (folder / "file.txt").string();
       },
       "COM Port açık Değil"},
      {"not a terminal", [](const fs::path&) { return std::string("/dev/null"); },
       "COM Port açık Değil"},
  };
  for (const OpenFailure& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = c.makePath(folder.path());
    try {
      SerialPort port(path);
      ADD_FAILURE() << "opened";
    } catch (const SerialPortError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(SerialPortOpen, LeavesFilesAsTheyWere) {
  ScratchFolder folder;
  const fs::path file = folder.path() / "file.txt";
  std::ofstream(file, std::ios::binary) << "unchanged\r\n";
  const fs::path missing = folder.path() / "rfcomm9";
  EXPECT_THROW(SerialPort{file.string()}, SerialPortError);
  EXPECT_THROW(SerialPort{missing.string()}, SerialPortError);
  EXPECT_EQ(readFile(file), "unchanged\r\n");
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace zt::platform
