/*
 * Checks how readServerSettings turns the settings file in a program folder into a ServerSettings
 * value. It covers defaults when there is no file, section and key names in any letter case, and
 * warnings when a number does not parse or is out of range. It also covers a runtime_error for an
 * unknown connection kind, for a bind address that is not an IP literal, and for an
 * allowed-clients entry that is not a network. Each test writes its own file through the read
 * helper, so no state passes between tests.
 */
#include "server/core/server_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"

namespace zt::core {
namespace {

// Writes the text as kSettingsFileName in a fresh temporary folder and reads the settings back. An
// empty text writes no file at all, which is how the no-file case is reached.
ServerSettings read(const std::string& text) {
  test::TempDir home;
  // The ofstream is a temporary, so it is flushed and closed at the end of this statement, before
  // readServerSettings opens the file.
  if (!text.empty()) std::ofstream(home.path() / kSettingsFileName) << text;
  return readServerSettings(home.path());
}

// With no file, every field keeps its default and no warning is raised.
TEST(ServerSettings, NoFileGivesTheDefaults) {
  const ServerSettings s = read("");
  EXPECT_EQ(s.port, 1453);
  EXPECT_FALSE(s.yarnShipment);
  EXPECT_EQ(s.erpProduct, "");
  EXPECT_EQ(s.connection, ErpConnectionKind::Odbc);
  EXPECT_EQ(s.odbcDriver, "FreeTDS");
  EXPECT_EQ(s.sqlPort, 1433);
  EXPECT_FALSE(s.trace);
  EXPECT_EQ(s.maxBlockBytes, 64u * 1024 * 1024);
  // With FIRMA and DONEM both unset, nothing sits between ZBS and TBLETIKET.
  EXPECT_EQ(s.labelTable(), "ZBSTBLETIKET");
  EXPECT_TRUE(s.warnings.empty());
}

TEST(ServerSettings, KeysAreReadCaseInsensitivelyAndUnknownKeysIgnored) {
  // The section and key names are written in mixed case on purpose. SOMETHING and the [UNKNOWN]
  // section must leave every checked field as set by the known keys.
  const ServerSettings s = read(
      "[database]\nport=2000\nIplikSevkiyat=1\nERP=ZENTARO\nFIRMA=001\nDONEM=02\n"
      "CONNECTION=embedded\nTRACE=1\nSOMETHING=else\n[GENEL]\nPROGRAMTIPI=5\n[UNKNOWN]\nX=1\n");
  EXPECT_EQ(s.port, 2000);
  EXPECT_TRUE(s.yarnShipment);
  EXPECT_EQ(s.erpProduct, "ZENTARO");
  EXPECT_EQ(s.connection, ErpConnectionKind::Embedded);
  EXPECT_TRUE(s.trace);
  EXPECT_TRUE(s.vehicleLoading());
  // FIRMA "001" and DONEM "02" are joined between ZBS and TBLETIKET, which gives
  // ZBS00102TBLETIKET.
  EXPECT_EQ(s.labelTable(), "ZBS00102TBLETIKET");
}

TEST(ServerSettings, ANonNumericValueTakesItsDefaultWithAWarning) {
  // "2x" is not read as 2, so the whole value has to be a number. Each bad value falls back to its
  // default and adds one warning.
  const ServerSettings s = read("[DATABASE]\nPORT=abc\n[GENEL]\nPROGRAMTIPI=2x\n");
  EXPECT_EQ(s.port, 1453);
  EXPECT_EQ(s.programType, 0);
  ASSERT_EQ(s.warnings.size(), 2u);
  // The warning names the key and quotes the raw value, so an operator can find the line.
  EXPECT_NE(s.warnings[0].find("PORT 'abc'"), std::string::npos);
}

TEST(ServerSettings, AnUnknownConnectionKindIsAnError) {
  // Unlike a bad number, an unknown connection kind has no fallback and stops the read.
  EXPECT_THROW(read("[DATABASE]\nCONNECTION=ORACLE\n"), std::runtime_error);
}

}  // namespace
}  // namespace zt::core

namespace zt::core {
namespace {

// The defaults bind to every IPv4 interface, and an empty allow-list keeps no terminal out.
TEST(ServerConnectionSettings, DefaultsLetEveryTerminalInAsBefore) {
  const ServerSettings s = read("");
  EXPECT_EQ(s.bindAddress, "0.0.0.0");
  EXPECT_EQ(s.connections.idleTimeoutSeconds, 600);
  EXPECT_EQ(s.connections.maxConnections, 256);
  EXPECT_TRUE(s.connections.allowedClients.empty());
}

TEST(ServerConnectionSettings, NumbersAreReadOrTakeTheirDefaultWithAWarning) {
  struct Case {
    const char* lines;
    int idleTimeout;
    int maxConnections;
    bool warned;
  };
  // IDLETIMEOUT accepts 0 but rejects negatives, words and 99999999999, which exceeds a 32-bit
  // int. MAXCONNECTIONS must be at least 1. A rejected value keeps its default and adds exactly
  // one warning.
  const Case cases[] = {
      {"IDLETIMEOUT=30\nMAXCONNECTIONS=10\n", 30, 10, false},
      {"IDLETIMEOUT=0\n", 0, 256, false},  // no limit
      {"IDLETIMEOUT=-5\n", 600, 256, true},
      {"IDLETIMEOUT=ten\n", 600, 256, true},
      {"IDLETIMEOUT=99999999999\n", 600, 256, true},
      {"MAXCONNECTIONS=0\n", 600, 256, true},  // would shut every terminal out
      {"MAXCONNECTIONS=-1\n", 600, 256, true},
      {"MAXCONNECTIONS=1\n", 600, 1, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own file, because read makes a new folder on every call.
    const ServerSettings s = read(std::string("[DATABASE]\n") + c.lines);
    EXPECT_EQ(s.connections.idleTimeoutSeconds, c.idleTimeout) << c.lines;
    EXPECT_EQ(s.connections.maxConnections, c.maxConnections) << c.lines;
    EXPECT_EQ(s.warnings.size(), c.warned ? 1u : 0u) << c.lines;
  }
}

TEST(ServerConnectionSettings, TheBindAddressMustBeAnAddress) {
  // Only numeric IPv4 or IPv6 literals pass.
  for (const char* good : {"127.0.0.1", "0.0.0.0", "::", "::1", "fd00::2"}) {
    EXPECT_EQ(read(std::string("[DATABASE]\nBINDADDRESS=") + good + "\n").bindAddress, good);
  }
  // A host name, an octet above 255, an address with a port, a bracketed IPv6 address and a word
  // are all refused.
  for (const char* bad : {"localhost", "300.1.1.1", "0.0.0.0:1453", "[::1]", "any"}) {
    try {
      read(std::string("[DATABASE]\nBINDADDRESS=") + bad + "\n");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::runtime_error& e) {
      // The message must name the key, the file and the refused value in quotes.
      EXPECT_NE(std::string(e.what()).find(std::string("BINDADDRESS in ZENTARO.DAT is '") + bad),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(ServerConnectionSettings, AllowedClientsAreAListOfNetworks) {
  // Entries are split on commas and the spaces around them are trimmed. A trailing comma adds no
  // empty entry, and a single host without a prefix is accepted. The order of the entries is kept.
  const ServerSettings s = read("[DATABASE]\nALLOWEDCLIENTS=192.168.1.0/24, 10.0.0.7 ,fd00::/8,\n");
  EXPECT_EQ(s.connections.allowedClients,
            (std::vector<net::ClientNetwork>{*net::parseClientNetwork("192.168.1.0/24"),
                                        *net::parseClientNetwork("10.0.0.7"),
                                        *net::parseClientNetwork("fd00::/8")}));
  // A value of only spaces gives an empty list, not an error.
  EXPECT_TRUE(read("[DATABASE]\nALLOWEDCLIENTS=  \n").connections.allowedClients.empty());
}

TEST(ServerConnectionSettings, AnAllowedClientsEntryThatIsNoNetworkStopsTheStartUp) {
  // Skipping the entry could leave the list empty, and an empty list lets everyone in.
  struct Case {
    const char* value;
    const char* named;
  };
  // A prefix over 32 for IPv4 or over 128 for IPv6 fails, and so does a name. A semicolon is not a
  // separator, so the whole value is quoted as one entry. A lone comma fails, even though a
  // trailing comma after a real entry is accepted.
  const Case cases[] = {
      {"10.0.0.0/33", "'10.0.0.0/33'"},
      {"192.168.1.0/24, ::/129", "'::/129'"},
      {"192.168.1.0/24; 10.0.0.0/8", "'192.168.1.0/24; 10.0.0.0/8'"},
      {"10.0.0.0/8, office", "'office'"},
      {",", "','"},
  };
  for (const Case& c : cases) {
    try {
      read(std::string("[DATABASE]\nALLOWEDCLIENTS=") + c.value + "\n");
      ADD_FAILURE() << c.value << " was accepted";
    } catch (const std::runtime_error& e) {
      // The message must quote the bad entry itself, not only the key.
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zt::core
