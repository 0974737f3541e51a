// The terminal's settings file: defaults, case-insensitive keys, booleans and the port.
#include <gtest/gtest.h>

#include <fstream>

#include "mobile/core/password_hash.h"
#include "mobile/core/terminal_settings.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

// The file lives in a fresh temporary folder that is removed on return. This only happens after
// the settings have been read and copied out by value.
TerminalSettings settingsOf(const std::string& text) {
  test::TempDir home;
  std::ofstream(settingsFilePath(home.path())) << text;
  return readTerminalSettings(settingsFilePath(home.path()));
}

TEST(TerminalSettings, MissingFileGivesEveryDefault) {
  test::TempDir home;
  const TerminalSettings s = readTerminalSettings(settingsFilePath(home.path()));
  EXPECT_EQ(s.ip, "127.0.0.1");
  EXPECT_EQ(s.icip, "127.0.0.1");
  EXPECT_EQ(s.port, 1453);
  EXPECT_FALSE(s.bluetoothPrinter || s.useBarkodSeriNo || s.onlineSeriNo);
  EXPECT_TRUE(s.errorSound.empty() && s.okSound.empty() && s.adminUser.empty());
}

// Section names and keys match in any case, e.g. "[server]", "IcIp" and "PORT".
TEST(TerminalSettings, KeysMatchWithoutRegardToCase) {
  const TerminalSettings s =
      settingsOf("[server]\nip=10.0.0.5\nIcIp=192.168.1.9\nPORT=1500\n[ses]\nerror=e.wav\nok=o.wav\n");
  EXPECT_EQ(s.ip, "10.0.0.5");
  EXPECT_EQ(s.icip, "192.168.1.9");
  EXPECT_EQ(s.port, 1500);
  EXPECT_EQ(s.errorSound, "e.wav");
  EXPECT_EQ(s.okSound, "o.wav");
}

// Letters, trailing letters, an empty value, 0, -1 and 70000 are all refused, and each gives the
// default 1453.
TEST(TerminalSettings, PortThatIsNoUsableNumberFallsBackTo1453) {
  for (const char* port : {"abc", "12a", "0", "70000", "-1", ""}) {
    EXPECT_EQ(settingsOf(std::string("[SERVER]\nPort=") + port + "\n").port, 1453) << port;
  }
}

// Only a leading '1' counts: "10" is true, while "true" and an empty value are false.
TEST(TerminalSettings, BooleansAreTrueOnlyWhenTheValueStartsWithOne) {
  struct Case {
    const char* value;
    bool expected;
  };
  for (const Case c : {Case{"1", true}, Case{"10", true}, Case{"0", false}, Case{"true", false},
                       Case{"", false}}) {
    EXPECT_EQ(settingsOf(std::string("[SERVER]\nONLINESERINO=") + c.value + "\n").onlineSeriNo,
              c.expected)
        << c.value;
  }
}

// saveServerFields keeps the existing [SES] line. The port is saved as the text "1460" and comes
// back as the number 1460 from readTerminalSettings.
TEST(TerminalSettings, ServerFieldsRoundTripAndKeepOtherLines) {
  test::TempDir home;
  const auto file = settingsFilePath(home.path());
  std::ofstream(file) << "[SES]\nError=e.wav\n";
  ServerFields fields{"10.1.1.1", "192.168.0.2", "1460", "10.1.1.2", true, false, true};
  saveServerFields(file, fields);
  const ServerFields back = readServerFields(file);
  EXPECT_EQ(back.ip, "10.1.1.1");
  EXPECT_EQ(back.port, "1460");
  EXPECT_TRUE(back.bluetoothPrinter);
  EXPECT_FALSE(back.useBarkodSeriNo);
  EXPECT_TRUE(back.onlineSeriNo);
  EXPECT_EQ(readTerminalSettings(file).errorSound, "e.wav");
  EXPECT_EQ(readTerminalSettings(file).port, 1460);
}

// The file never contains the clear password. "S3CRET" still verifies against the stored hash
// because ASCII case is folded.
TEST(TerminalSettings, AdministratorPasswordIsStoredOnlyAsAHash) {
  test::TempDir home;
  const auto file = settingsFilePath(home.path());
  saveAdministrator(file, "admin", "s3cret");
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  const TerminalSettings s = readTerminalSettings(file);
  EXPECT_EQ(s.adminUser, "admin");
  EXPECT_TRUE(verifyPassword(s.adminPasswordHash, "S3CRET"));
}

// Two hashes of one password differ because each is salted, yet both verify. Empty text and a bare
// "1234" are not well-formed hashes, so they never verify. Folding upper-cases ASCII letters only
// and leaves "ş" as it is.
TEST(PasswordHash, FoldsAsciiCaseOnlyAndRejectsMalformedHashes) {
  const std::string hash = hashPassword("Abc'1");
  EXPECT_TRUE(verifyPassword(hash, "abc'1"));
  EXPECT_TRUE(verifyPassword(hash, "ABC'1"));
  EXPECT_FALSE(verifyPassword(hash, "abc'2"));
  EXPECT_NE(hashPassword("Abc'1"), hash);  // salted
  EXPECT_FALSE(verifyPassword("", ""));
  EXPECT_FALSE(verifyPassword("1234", "1234"));  // a clear-text value is no hash
  EXPECT_EQ(foldPassword("şifre-i"), "şIFRE-I");
}

}  // namespace
}  // namespace zt::mobile
