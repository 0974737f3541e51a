#pragma once
// Who may connect to the server and how long a connection may keep a thread waiting.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zt::net {

// An IPv6 address in network order; IPv4 addresses take their IPv4-mapped form (::ffff:a.b.c.d),
// which is also how a dual-stack socket reports IPv4 peers.
using IpBytes = std::array<std::uint8_t, 16>;

// A network of allowed clients: an address and how many of its leading bits must match.
struct ClientNetwork {
  IpBytes address{};  // host bits cleared
  int prefixBits = 128;

  bool contains(const IpBytes& peer) const;
  bool operator==(const ClientNetwork&) const = default;
};

// Reads an IPv4 or IPv6 literal ("10.0.0.7", "::1"); nullopt for anything else.
std::optional<IpBytes> parseIpAddress(std::string_view text);

// Reads "192.168.1.0/24", "10.0.0.7" (one address), "fd00::/8" or "::1"; nullopt when the text
// is not one of these. An IPv4 prefix counts IPv4 bits (0..32), an IPv6 prefix IPv6 bits
// (0..128). Bits past the prefix are ignored.
std::optional<ClientNetwork> parseClientNetwork(std::string_view text);

struct ConnectionLimits {
  // Seconds a connection may wait for the next byte from the terminal; 0 = no limit. It is also
  // the base allowance of a whole message: once the first byte of a command is in, everything
  // the terminal sends before the server's next reply (the command line, further lines, a
  // block) must arrive within this allowance plus one second per 8 KiB received. A line thus
  // has the time-out from its first byte, and a block of N bytes sent at once the time-out plus
  // N / 8 KiB seconds; a client trickling bytes cannot hold a thread for longer.
  int idleTimeoutSeconds = 600;
  // Simultaneous connections; a connection over the cap is closed at once.
  int maxConnections = 256;
  // Client networks that may connect; empty lets every client in.
  std::vector<ClientNetwork> allowedClients;

  bool allows(const IpBytes& peer) const;
};

}  // namespace zt::net
