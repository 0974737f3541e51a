/*
 * Reads IP literals and client networks into one 16-byte form, with IPv4 held as IPv4-mapped IPv6.
 * One byte comparison then serves both families. parseClientNetwork clears the bits past the
 * prefix when it parses. Because of that, ClientNetwork::contains can compare whole bytes and a
 * masked last byte directly against a peer. ConnectionLimits::allows admits a peer when the list
 * is empty or any one network contains it.
 */
#include "net/connection_limits.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace zt::net {
namespace {

// The mapped form is 80 zero bits then 16 one bits, so an IPv4 "/24" becomes 96 + 24 = 120 bits.
constexpr int kMappedPrefixBits = 96;  // ::ffff: in front of an IPv4 address

std::optional<int> parsePrefix(std::string_view text, int maxBits) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int bits = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    bits = bits * 10 + (c - '0');
  }
  if (bits > maxBits) return std::nullopt;
  return bits;
}

}  // namespace

std::optional<IpBytes> parseIpAddress(std::string_view text) {
  const std::string address(text);  // inet_pton needs the terminating NUL
  IpBytes bytes{};
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    // Bytes 10 and 11 set to 0xFF, with zeros before them, form the ::ffff: prefix. s_addr is
    // already in network order, so its bytes copy straight into 12..15.
    bytes[10] = bytes[11] = 0xFF;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&v4.s_addr), 4, bytes.begin() + 12);
    return bytes;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    std::copy_n(v6.s6_addr, 16, bytes.begin());
    return bytes;
  }
  return std::nullopt;
}

std::optional<ClientNetwork> parseClientNetwork(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::string_view addressText = text.substr(0, slash);
  const bool isV4 = addressText.find(':') == std::string_view::npos;
  const auto address = parseIpAddress(addressText);
  if (!address) return std::nullopt;

  // Without a slash the network is the single address: 128 bits for IPv6 and for a mapped IPv4
  // address alike.
  ClientNetwork network{*address, 128};
  if (slash != std::string_view::npos) {
    const auto bits = parsePrefix(text.substr(slash + 1), isV4 ? 32 : 128);
    if (!bits) return std::nullopt;
    network.prefixBits = isV4 ? kMappedPrefixBits + *bits : *bits;
  }
  for (int bit = network.prefixBits; bit < 128; ++bit) {
    network.address[static_cast<std::size_t>(bit / 8)] &=
        static_cast<std::uint8_t>(~(0x80u >> (bit % 8)));
  }
  return network;
}

bool ClientNetwork::contains(const IpBytes& peer) const {
  // Example: 122 bits gives 15 whole bytes and a mask of 0xC0 on byte 15. With 128 bits, restBits
  // is 0 and byte 16 is never read. With 0 bits, every peer matches.
  const auto wholeBytes = static_cast<std::size_t>(prefixBits / 8);
  if (!std::equal(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(wholeBytes),
                  peer.begin())) {
    return false;
  }
  const int restBits = prefixBits % 8;
  if (restBits == 0) return true;
  const auto mask = static_cast<std::uint8_t>(0xFFu << (8 - restBits));
  return (peer[wholeBytes] & mask) == address[wholeBytes];
}

bool ConnectionLimits::allows(const IpBytes& peer) const {
  return allowedClients.empty() ||
         std::any_of(allowedClients.begin(), allowedClients.end(),
                     [&](const ClientNetwork& network) { return network.contains(peer); });
}

}  // namespace zt::net
