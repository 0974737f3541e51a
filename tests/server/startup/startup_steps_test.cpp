// The start-up steps that need only an adapter: the server's own tables in the ERP and the
// permission rows of the staff.
#include <gtest/gtest.h>

#include <fstream>

#include "server/core/settings_store.h"
#include "server/startup/permissions.h"
#include "server/startup/server_tables.h"
#include "support/test_data_mod.h"
#include "support/test_paths.h"

namespace zt::startup {
namespace {

using test::SqliteErpDouble;
using test::TestDataMod;

// An ERP without the server's tables (the test adapter creates them itself, so drop them).
std::unique_ptr<TestDataMod> bareErp(const test::TempDir& home) {
  std::ofstream(home.path() / "ZENTARO.DAT") << "[DATABASE]\nFIRMA=001\nDONEM=02\n";
  auto adapter = std::make_unique<TestDataMod>(
      std::make_unique<SqliteErpDouble>(home.path() / "erp.db"), home.path());
  adapter->erp().execute(
      "DROP TABLE ZBS00102TBLETIKET; DROP TABLE TBLIPLIKCUVAL; DROP TABLE TBLFATURASERINOBASLIK; "
      "DROP TABLE TBLFATURASERINODETAY");
  adapter->erp().clearLog();
  return adapter;
}

int createStatements(SqliteErpDouble& erp) {
  int count = 0;
  for (const auto& sql : erp.log()) count += sql.find("CREATE TABLE") != std::string::npos;
  return count;
}

TEST(StartupSteps, ServerTablesAreCreatedOnlyWhenMissing) {
  test::TempDir home;
  auto adapter = bareErp(home);
  const auto settings = core::readServerSettings(home.path());
  ensureServerTables(*adapter, settings);
  EXPECT_EQ(createStatements(adapter->erp()), 3);
  for (const char* table : {"ZBS00102TBLETIKET", "TBLIPLIKCUVAL", "TBLFATURASERINOBASLIK",
                            "TBLFATURASERINODETAY"}) {
    EXPECT_EQ(adapter->GetDBValue(std::string("SELECT COUNT(*) FROM ") + table, std::int64_t{-1}),
              0)
        << table;
  }
  adapter->erp().clearLog();
  ensureServerTables(*adapter, settings);  // the second start
  EXPECT_EQ(createStatements(adapter->erp()), 0);
}

// A table of posted uploads made by the version before gains the column for the result, and
// keeps its rows (they tell a restart which uploads were posted).
TEST(StartupSteps, AnEarlierTableOfPostedUploadsGetsItsResultColumn) {
  test::TempDir home;
  auto adapter = bareErp(home);
  adapter->erp().execute(
      "DROP TABLE TBLZTGELENBLOK; CREATE TABLE TBLZTGELENBLOK (ID INTEGER PRIMARY KEY, INBOXID "
      "INTEGER, HASH VARCHAR(64), TARIH DATETIME); INSERT INTO TBLZTGELENBLOK (INBOXID, HASH) "
      "VALUES (7, 'abc')");
  const auto settings = core::readServerSettings(home.path());
  ensureServerTables(*adapter, settings);
  ensureServerTables(*adapter, settings);  // the next start adds nothing
  EXPECT_EQ(adapter->GetDBValue("SELECT COUNT(*) FROM TBLZTGELENBLOK WHERE INBOXID = 7 AND "
                                "SONUC IS NULL",
                                std::int64_t{-1}),
            1);
}

TEST(StartupSteps, AFailedTableCreationStopsTheStartUp) {
  test::TempDir home;
  auto adapter = bareErp(home);
  adapter->erp().failWhenContains("CREATE TABLE TBLIPLIKCUVAL");
  EXPECT_THROW(ensureServerTables(*adapter, core::readServerSettings(home.path())),
               std::runtime_error);
  EXPECT_TRUE(std::filesystem::exists(home.path() / "HATALI.SQL"));
}

TEST(StartupSteps, EveryStaffMemberGetsOnePermissionRow) {
  test::TempDir home;
  auto adapter = bareErp(home);
  adapter->erp().execute(
      "INSERT INTO TBLPERSONEL (KARTNO, AD) VALUES (1, 'Ayşe Yılmaz'), (2, 'Can O''Neil')");
  EXPECT_EQ(ensurePermissionRows(*adapter, home.path()), 2);
  adapter->erp().execute("INSERT INTO TBLPERSONEL (KARTNO, AD) VALUES (3, 'Ece Kaya')");
  EXPECT_EQ(ensurePermissionRows(*adapter, home.path()), 3);  // the next start

  core::TsqliteDM store;
  store.ConnectToDB(home.path() / "ZENTARO.DB");
  auto rows = store.query("SELECT PERSONELID, PERSONELADI FROM TBLYETKILER ORDER BY PERSONELID");
  std::vector<std::pair<int, std::string>> found;
  while (rows.next()) found.emplace_back(static_cast<int>(rows.integer("PERSONELID")), rows.text("PERSONELADI"));
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{
                       {1, "Ayşe Yılmaz"}, {2, "Can O'Neil"}, {3, "Ece Kaya"}}));
}

}  // namespace
}  // namespace zt::startup
