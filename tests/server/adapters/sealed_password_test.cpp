// The adapter connects with the database password sealed in ZENTARO.DAT.
#include <gtest/gtest.h>

#include <fstream>

#include "common/password_protection.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

// Creates the adapter over a given folder because sealPassword works against that folder and must
// run before the settings file is written.
std::unique_ptr<BaseOnlyAdapter> adapterIn(const std::filesystem::path& home) {
  adapters::AdapterOptions options;
  options.exeDir = home;
  return std::make_unique<BaseOnlyAdapter>(std::make_unique<SqliteErpDouble>(home / "erp.sqlite"),
                                           std::move(options));
}

// The quote in the password checks that the unsealed text comes back byte for byte.
TEST(SealedPassword, TheAdapterReadsASealedPasswordAsTheClearOne) {
  TempDir home;
  std::ofstream(home.path() / "ZENTARO.DAT")
      << "[DATABASE]\nPASSWORD=" << zt::sealPassword("gizli'1", home.path()) << "\n";
  EXPECT_EQ(adapterIn(home.path())->password(), "gizli'1");
}

TEST(SealedPassword, ASealedPasswordWithoutItsKeyStopsTheAdapterWithAClearError) {
  TempDir home;
  std::ofstream(home.path() / "ZENTARO.DAT")
      << "[DATABASE]\nPASSWORD=" << zt::sealPassword("gizli", home.path()) << "\n";
  // Removing the key file that sealing left in the folder makes adapter creation throw
  // PasswordError.
  std::filesystem::remove(home.path() / zt::kPasswordKeyFileName);
  EXPECT_THROW(adapterIn(home.path()), zt::PasswordError);
}

}  // namespace
}  // namespace zt::test
