/*
 * A loopback TCP relay that cuts chosen connections. The accept thread decides under the mutex
 * whether each new connection is cut, and at which point, using up cutsLeft_. It then starts a
 * relay thread that connects to the server and copies bytes both ways with poll. A cut connection
 * stops at its stage and both sockets are reset. The destructor sets stopping_, shuts the listener
 * so accept returns, then joins every thread.
 */
#include "cutting_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <stdexcept>

namespace zt::faults {
namespace {

constexpr std::size_t kLengthBytes = 8;  // the block's length and the echo
// With MidBlock, this many bytes of the block pass after the length before the cut.
constexpr std::size_t kIntoTheBlock = 16;

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Closing with a zero linger time sends a reset rather than an orderly end.
void resetAndClose(int fd) {
  // Linger on with a zero timeout, so close sends a reset instead of an orderly end.
  const linger hard{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  close(fd);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL makes a send to a reset peer return an error rather than raise SIGPIPE in the
    // test process.
    const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Relays both directions until either side ends or the cut point is reached; true when cut.
bool pump(int client, int server, bool cut, CutPoint point, const std::atomic<bool>& stopping) {
  // Terminal-to-server bytes allowed through before the cut, once the command line is known.
  bool commandLineSeen = false;
  std::size_t allowed = 0;
  std::size_t forwarded = 0;
  std::size_t echoed = 0;
  std::array<char, 4096> buffer{};
  std::array<pollfd, 2> fds{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
  for (;;) {
    // The 200 ms timeout lets a quiet relay notice stopping_. A poll error ends the relay uncut.
    if (stopping || poll(fds.data(), fds.size(), 200) < 0) return false;
    if (fds[0].revents != 0) {
      const ssize_t got = recv(client, buffer.data(), buffer.size(), 0);
      if (got <= 0) return false;
      const auto size = static_cast<std::size_t>(got);
      if (cut && (point == CutPoint::BeforeLength || point == CutPoint::MidBlock)) {
        if (!commandLineSeen) {
          for (std::size_t i = 0; i < size; ++i) {
            if (buffer[i] != '\n') continue;
            commandLineSeen = true;
            // Counted from all bytes forwarded so far. For example, a first chunk with its newline
            // at i = 3 gives allowed = 4 for BeforeLength, or 4 + 8 + 16 = 28 for MidBlock.
            allowed = forwarded + i + 1 +
                      (point == CutPoint::MidBlock ? kLengthBytes + kIntoTheBlock : 0);
            break;
          }
        }
        // Once this chunk reaches the limit, only the bytes up to it are sent and the relay
        // reports a cut. Before that, whole chunks pass below.
        if (commandLineSeen && forwarded + size >= allowed) {
          writeAll(server, buffer.data(), allowed - forwarded);
          return true;
        }
      }
      if (!writeAll(server, buffer.data(), size)) return false;
      forwarded += size;
    }
    if (fds[1].revents != 0) {
      const ssize_t got = recv(server, buffer.data(), buffer.size(), 0);
      if (got <= 0) return false;
      const auto size = static_cast<std::size_t>(got);
      // The server has received the whole block, but its first reply bytes are dropped, so the
      // terminal never sees the echo.
      if (cut && point == CutPoint::BeforeEcho) return true;
      // Exactly the first 8 reply bytes reach the terminal. For example, an echo arriving as 5
      // then 3 bytes passes the second chunk's 3.
      if (cut && point == CutPoint::AfterEcho && echoed + size >= kLengthBytes) {
        writeAll(client, buffer.data(), kLengthBytes - echoed);
        return true;
      }
      if (!writeAll(client, buffer.data(), size)) return false;
      echoed += size;
    }
  }
}

}  // namespace

// These names become the test-instance suffixes. "?" covers a value outside the enum.
const char* cutPointName(CutPoint point) {
  switch (point) {
    case CutPoint::BeforeLength:
      return "BeforeLength";
    case CutPoint::MidBlock:
      return "MidBlock";
    case CutPoint::BeforeEcho:
      return "BeforeEcho";
    case CutPoint::AfterEcho:
      return "AfterEcho";
  }
  return "?";
}

// Binding port 0 lets the kernel pick a free port, which getsockname reads back. The accept thread
// starts last, after port_ is known.
CuttingProxy::CuttingProxy(std::uint16_t serverPort) : serverPort_(serverPort) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0) {
    throw std::runtime_error("proxy: cannot listen");
  }
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

// stopping_ is set before the shutdown, so the failing accept ends the loop. Joining the acceptor
// first means no relay is added while relays_ is being joined.
CuttingProxy::~CuttingProxy() {
  stopping_ = true;
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard lock(mutex_);
  for (std::thread& relay : relays_) relay.join();
}

// Only connections accepted afterwards are affected. A count of 0 turns cutting off.
void CuttingProxy::cutNext(CutPoint point, int connections) {
  std::lock_guard lock(mutex_);
  point_ = point;
  cutsLeft_ = connections;
}

void CuttingProxy::acceptLoop() {
  while (!stopping_) {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    std::lock_guard lock(mutex_);
    // Whether to cut, and the cut point, are fixed per connection at accept, so a later cutNext
    // leaves running relays unchanged.
    const bool cut = cutsLeft_ > 0;
    if (cut) --cutsLeft_;
    relays_.emplace_back([this, client, cut, point = point_] { relay(client, cut, point); });
  }
}

// If the server cannot be reached, the client is reset so the terminal sees a failed connection.
void CuttingProxy::relay(int client, bool cut, CutPoint point) {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopback(serverPort_);
  if (server < 0 ||
      connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (server >= 0) close(server);
    resetAndClose(client);
    return;
  }
  // cutsMade_ counts only relays that reached their cut point. A connection marked for cutting
  // that ended earlier is closed normally and not counted.
  if (pump(client, server, cut, point, stopping_)) {
    ++cutsMade_;
    resetAndClose(client);
    resetAndClose(server);
    return;
  }
  close(client);
  close(server);
}

}  // namespace zt::faults
