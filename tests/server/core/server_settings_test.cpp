#include "server/core/server_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"

namespace zt::core {
namespace {

ServerSettings read(const std::string& text) {
  test::TempDir home;
  if (!text.empty()) std::ofstream(home.path() / kSettingsFileName) << text;
  return readServerSettings(home.path());
}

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
  EXPECT_EQ(s.labelTable(), "ZBSTBLETIKET");
  EXPECT_TRUE(s.warnings.empty());
}

TEST(ServerSettings, KeysAreReadCaseInsensitivelyAndUnknownKeysIgnored) {
  const ServerSettings s = read(
      "[database]\nport=2000\nIplikSevkiyat=1\nERP=ZENTARO\nFIRMA=001\nDONEM=02\n"
      "CONNECTION=embedded\nTRACE=1\nSOMETHING=else\n[GENEL]\nPROGRAMTIPI=5\n[UNKNOWN]\nX=1\n");
  EXPECT_EQ(s.port, 2000);
  EXPECT_TRUE(s.yarnShipment);
  EXPECT_EQ(s.erpProduct, "ZENTARO");
  EXPECT_EQ(s.connection, ErpConnectionKind::Embedded);
  EXPECT_TRUE(s.trace);
  EXPECT_TRUE(s.vehicleLoading());
  EXPECT_EQ(s.labelTable(), "ZBS00102TBLETIKET");
}

TEST(ServerSettings, ANonNumericValueTakesItsDefaultWithAWarning) {
  const ServerSettings s = read("[DATABASE]\nPORT=abc\n[GENEL]\nPROGRAMTIPI=2x\n");
  EXPECT_EQ(s.port, 1453);
  EXPECT_EQ(s.programType, 0);
  ASSERT_EQ(s.warnings.size(), 2u);
  EXPECT_NE(s.warnings[0].find("PORT 'abc'"), std::string::npos);
}

TEST(ServerSettings, AnUnknownConnectionKindIsAnError) {
  EXPECT_THROW(read("[DATABASE]\nCONNECTION=ORACLE\n"), std::runtime_error);
}

}  // namespace
}  // namespace zt::core
