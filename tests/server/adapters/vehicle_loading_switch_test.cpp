/*
 * Checks setUseAracYukleme, which prepares the vehicle-loading tables under the adapter's table
 * prefix only when it is turned on and the first program argument is "1". CatalogueConnection
 * wraps the SQLite double so the adapter's table check can run on SQLite, and the double's log
 * shows which statements reached it. Each adapterWith call makes a fresh adapter over the same
 * folder and database files, so tables made by one adapter are still there for the next.
 */
#include <gtest/gtest.h>

#include <regex>

#include "common/document_blocks.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

// The ERP double with the few SQL Server catalogue objects that the table check uses:
// SCHEMA_NAME(1), which SQLite lacks, is answered with "dbo"; sys.synonyms and sys.schemas are
// tables of an attached database; the conditional DROP INDEX over sysindexes becomes SQLite's
// DROP INDEX IF EXISTS.
class CatalogueConnection : public erp::ErpConnection {
 public:
  // clearLog drops this setup from the log, so the tests that expect an empty log see only the
  // adapter's own statements.
  explicit CatalogueConnection(const std::filesystem::path& folder)
      : inner_(std::make_unique<SqliteErpDouble>(folder / "erp.sqlite")) {
    inner_->execute("ATTACH DATABASE '" + (folder / "sys.sqlite").string() + "' AS sys");
    inner_->execute("CREATE TABLE IF NOT EXISTS sys.synonyms (name TEXT, schema_id INTEGER)");
    inner_->execute("CREATE TABLE IF NOT EXISTS sys.schemas (name TEXT, schema_id INTEGER)");
    inner_->clearLog();
  }

  SqliteErpDouble& inner() { return *inner_; }

  void connect(const erp::ConnectParams& params) override { inner_->connect(params); }
  bool connected() const override { return inner_->connected(); }
  void disconnect() override { inner_->disconnect(); }
  std::unique_ptr<erp::ResultSet> open(const std::string& sql) override {
    // Any query mentioning SCHEMA_NAME(1) gets one row with SCHEMANAME 'dbo', whatever else it
    // asks.
    if (sql.find("SCHEMA_NAME(1)") != std::string::npos) {
      return inner_->open("Select 'dbo' AS SCHEMANAME");
    }
    return inner_->open(sql);
  }
  void execute(const std::string& batch) override {
    // regex_match needs the whole batch to match, so only a batch that is exactly this conditional
    // drop is rewritten. The captured index name is kept, and every other batch passes through
    // unchanged.
    static const std::regex dropIndex(
        R"(if Exists\(Select name from sysindexes where name = '[^']*'\)\s+Drop Index (\S+) ON \S+)",
        std::regex::icase);
    std::smatch match;
    if (std::regex_match(batch, match, dropIndex)) {
      inner_->execute("DROP INDEX IF EXISTS " + match[1].str());
    } else {
      inner_->execute(batch);
    }
  }
  void startTransaction() override { inner_->startTransaction(); }
  void commit() override { inner_->commit(); }
  void rollback() override { inner_->rollback(); }
  bool inTransaction() const override { return inner_->inTransaction(); }

 private:
  std::unique_ptr<SqliteErpDouble> inner_;
};

class UseAracYuklemeTest : public ::testing::Test {
 protected:
  std::unique_ptr<BaseOnlyAdapter> adapterWith(std::vector<std::string> programArgs) {
    auto connection = std::make_unique<CatalogueConnection>(dir.path());
    // The double is reached through the wrapper here because ownership of the wrapper passes to
    // the adapter.
    erp = &connection->inner();
    adapters::AdapterOptions options;
    options.exeDir = dir.path();
    options.programArgs = std::move(programArgs);
    auto adapter = std::make_unique<BaseOnlyAdapter>(std::move(connection), std::move(options));
    // The prefix is set after construction, which works because the tables are made only later by
    // setUseAracYukleme.
    adapter->tablePrefix = "P_";
    return adapter;
  }
  std::string value(const std::string& sql) {
    auto rows = erp->open(sql);
    return rows->next() ? rows->firstText() : std::string();
  }

  TempDir dir;
  SqliteErpDouble* erp = nullptr;
};

TEST_F(UseAracYuklemeTest, SwitchingOnWithoutFirstArgumentOneTouchesNoTable) {
  // No arguments, or a first argument other than "1", turns the switch on without creating any
  // table.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"2", "1"}}) {
    auto adapter = adapterWith(args);
    adapter->setUseAracYukleme(true);
    EXPECT_TRUE(adapter->UseAracYukleme());
    EXPECT_TRUE(erp->log().empty());
  }
}

// Turning the switch off touches no table, even with "1" as the first argument.
TEST_F(UseAracYuklemeTest, SwitchingOffTouchesNoTable) {
  auto adapter = adapterWith({"1"});
  adapter->setUseAracYukleme(false);
  EXPECT_FALSE(adapter->UseAracYukleme());
  EXPECT_TRUE(erp->log().empty());
}

TEST_F(UseAracYuklemeTest, SwitchingOnWithFirstArgumentOneCreatesTheTablesOnce) {
  auto adapter = adapterWith({"1"});
  adapter->setUseAracYukleme(true);
  EXPECT_TRUE(adapter->UseAracYukleme());

  // The created tables take a loading.
  wire::VehicleLoadingBlock loading;
  loading.header.PLAKA = "34 ABC 12";
  loading.lines = {{11, 2}};
  Bytes block;
  wire::appendBlock(block, loading);
  // One loading block shows that the created header and detail tables take what ReadAracYukleme
  // writes. The detail's BASLIKID is 1, the header's ID, and its EXTERNALID is 11 from the line.
  adapter->ReadAracYukleme(block);
  EXPECT_EQ(value("Select PLAKA From P_TBLARACYUKLEMEBASLIK"), "34 ABC 12");
  EXPECT_EQ(value("Select BASLIKID || ':' || EXTERNALID From P_TBLARACYUKLEMEDETAY"), "1:11");
  // The index on the detail's EXTERNALID is created too, under the prefixed name.
  EXPECT_EQ(value("Select Count(*) From sqlite_master Where type = 'index' And name = "
                  "'P_TBLARACYUKLEMEDETAY_EXTERNALID'"),
            "1");

  // A second start checks the existing tables and keeps their rows.
  auto again = adapterWith({"1"});
  // A second switch-on must check the tables rather than recreate them, so the detail row from
  // before survives.
  again->setUseAracYukleme(true);
  EXPECT_EQ(value("Select Count(*) From P_TBLARACYUKLEMEDETAY"), "1");
}

}  // namespace
}  // namespace zt::test
