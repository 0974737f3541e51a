/*
 * Tests for sealing a settings password with a key kept in a folder. Sealing writes the key file
 * with mode 0600 and uses a fresh nonce on each call, and revealing needs that same folder's key.
 * Clear text passes through unchanged. protectStoredPassword seals a clear PASSWORD entry in
 * ZENTARO.DAT in place.
 */
#include "common/password_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/ini_file.h"
#include "support/test_paths.h"

namespace zt {
namespace {

// Sealing the same secret twice gives different texts. A foreign key or a missing folder throws
// PasswordError, and its message never contains the secret.
TEST(PasswordProtection, SealedPasswordOpensWithTheKeyOfItsFolderOnly) {
  test::TempDir home;
  const std::string secret = "Şifre;'x}";
  const std::string sealed = sealPassword(secret, home.path());
  EXPECT_TRUE(isSealedPassword(sealed));
  EXPECT_EQ(sealed.find(secret), std::string::npos);
  EXPECT_NE(sealPassword(secret, home.path()), sealed);  // a fresh nonce every time
  EXPECT_EQ(revealPassword(sealed, home.path()), secret);

  struct stat info {};
  ASSERT_EQ(::stat((home.path() / kPasswordKeyFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  test::TempDir other;
  sealPassword("x", other.path());  // another key
  for (const std::filesystem::path& folder : {other.path(), std::filesystem::path("/nonexistent")}) {
    try {
      revealPassword(sealed, folder);
      ADD_FAILURE() << "opened with the wrong key";
    } catch (const PasswordError& e) {
      EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos);
    }
  }
}

TEST(PasswordProtection, ClearTextIsReadAsItStandsAndDamagedTextIsAnError) {
  test::TempDir home;
  EXPECT_EQ(revealPassword("plain", home.path()), "plain");
  EXPECT_EQ(revealPassword("", home.path()), "");
  // Creates the key first, so the two failures below come from the damaged text and not from a
  // missing key.
  sealPassword("x", home.path());
  EXPECT_THROW(revealPassword("ENC:@@@", home.path()), PasswordError);
  EXPECT_THROW(revealPassword("ENC:AAAA", home.path()), PasswordError);
}

// The first call seals the password and returns true, and the other entries survive. The second
// call finds the password already sealed and returns false.
TEST(PasswordProtection, ProtectingTheSettingsFileSealsOnlyAClearPassword) {
  test::TempDir home;
  std::ofstream(home.path() / "ZENTARO.DAT")
      << "[DATABASE]\r\nSERVER=sql01\r\nPASSWORD=gizli\r\nPORT=1500\r\n";
  EXPECT_TRUE(protectStoredPassword(home.path(), "DATABASE"));
  const IniFile ini(home.path() / "ZENTARO.DAT");
  const std::string stored = ini.readString("DATABASE", "PASSWORD", "");
  EXPECT_TRUE(isSealedPassword(stored));
  EXPECT_EQ(revealPassword(stored, home.path()), "gizli");
  EXPECT_EQ(ini.readString("DATABASE", "SERVER", ""), "sql01");
  EXPECT_EQ(ini.readInteger("DATABASE", "PORT", 0), 1500);
  EXPECT_FALSE(protectStoredPassword(home.path(), "DATABASE"));
}

}  // namespace
}  // namespace zt
