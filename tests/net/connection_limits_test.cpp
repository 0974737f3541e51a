/*
 * Checks the client allow-list: parseClientNetwork reads an IPv4 or IPv6 address with an optional
 * prefix length, contains tests a peer against it, and ConnectionLimits::allows accepts any peer
 * when allowedClients is empty and otherwise only peers inside one listed network.
 */
#include "net/connection_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::net {
namespace {

// Turns a peer text into bytes, throwing on text the parser refuses so a mistyped case cannot pass
// silently.
IpBytes address(const std::string& text) {
  const auto bytes = parseIpAddress(text);
  if (!bytes) throw std::invalid_argument(text);
  return *bytes;
}

TEST(ClientNetwork, MembershipFollowsThePrefix) {
  struct Case {
    const char* network;
    const char* peer;
    bool inside;
  };
  const Case cases[] = {
      {"192.168.1.0/24", "192.168.1.77", true},
      {"192.168.1.0/24", "192.168.2.1", false},
      {"10.0.0.7", "10.0.0.7", true},  // a single address
      {"10.0.0.7", "10.0.0.8", false},
      {"127.0.0.1/32", "127.0.0.1", true},
      {"10.0.0.0/9", "10.127.255.255", true},  // a prefix inside a byte
      {"10.0.0.0/9", "10.128.0.0", false},
      {"192.168.1.5/24", "192.168.1.200", true},  // host bits are ignored
      {"0.0.0.0/0", "8.8.8.8", true},
      {"0.0.0.0/0", "::1", false},  // every IPv4 client, no IPv6 one
      {"::/0", "2001:db8::1", true},
      {"::/0", "10.1.2.3", true},  // everyone, IPv4 clients included
      {"fd00::/8", "fd12::5", true},
      {"fd00::/8", "fe80::1", false},
      {"2001:db8::/127", "2001:db8::1", true},
      {"2001:db8::/127", "2001:db8::2", false},
      {"::1", "::1", true},
      {"::1", "127.0.0.1", false},
      {"::ffff:10.0.0.0/104", "10.2.3.4", true},  // IPv4-mapped form of 10.0.0.0/8
      {"10.0.0.0/8", "::ffff:10.9.9.9", true},    // an IPv4 peer of a dual-stack socket
  };
  for (const Case& c : cases) {
    const auto network = parseClientNetwork(c.network);
    ASSERT_TRUE(network) << c.network;
    EXPECT_EQ(network->contains(address(c.peer)), c.inside) << c.network << " / " << c.peer;
  }
}

TEST(ClientNetwork, TextsThatAreNoNetworkAreRefused) {
  // Refused: prefixes out of range, empty or signed, text after or around the address, incomplete
  // or out-of-range IPv4, host names, lists, zone suffixes and doubled prefixes.
  for (const char* text :
       {"", "10.0.0.0/33", "::/129", "10.0.0.0/", "/8", "10.0.0.0/-1", "10.0.0.0/8x", "10.0.0.0/ 8",
        "10.0.0", "300.1.1.1", "host.example", "10.0.0.0/8;192.168.1.0/24", "fe80::1%eth0",
        "10.0.0.0/8/8", " 10.0.0.1"}) {
    EXPECT_FALSE(parseClientNetwork(text)) << "'" << text << "'";
  }
}

TEST(ConnectionLimits, AnEmptyListAllowsEveryoneAndAListOnlyItsNetworks) {
  ConnectionLimits limits;
  EXPECT_TRUE(limits.allows(address("203.0.113.9")));
  EXPECT_TRUE(limits.allows(address("2001:db8::9")));
  // Once a list is set, a peer must fall inside one of its networks; an address allowed before,
  // such as 2001:db8::9, is now refused.
  limits.allowedClients = {*parseClientNetwork("192.168.1.0/24"), *parseClientNetwork("fd00::/8")};
  EXPECT_TRUE(limits.allows(address("192.168.1.9")));
  EXPECT_TRUE(limits.allows(address("fd00::9")));
  EXPECT_FALSE(limits.allows(address("192.168.0.9")));
  EXPECT_FALSE(limits.allows(address("2001:db8::9")));
}

}  // namespace
}  // namespace zt::net
