/*
 * Runs the schema checker TMSSQLTables against a SQLite connection double that logs each statement
 * and can be made to fail on a text fragment. CheckTables creates missing tables and the detail
 * index, repairs existing columns, and skips ALTER batches that fail. It stops when a CREATE
 * fails, yet still reports finish and empties FTableNames. Tests observe it three ways: through
 * the objects left in sqlite_master, through the start, message and finish callbacks collected in
 * order, and through the logged SQL text. The index, create and drop database helpers are checked
 * on their own at the end.
 */
#include "server/core/schema_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/sqlite_erp_double.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

using Lines = std::vector<std::string>;

// An ERP database on the SQLite double, with a "sys" database attached that holds the two
// catalogue tables the synonym look-up joins, so the SQL Server name query runs as written.
class SchemaDatabaseTest : public ::testing::Test {
 protected:
  SchemaDatabaseTest() : conn_(dir_.path() / "erp.db") {
    // The attached file makes names like sys.schemas resolve as two-part names. This is how the
    // checker's catalogue join is written.
    conn_.execute("ATTACH DATABASE '" + (dir_.path() / "sys.db").string() + "' AS sys");
    conn_.execute(
        "CREATE TABLE sys.schemas (schema_id INT, name TEXT);"
        "CREATE TABLE sys.synonyms (name TEXT, schema_id INT);"
        "INSERT INTO sys.schemas VALUES (1, 'dbo'), (2, 'other');");
    // Clears the fixture's own setup statements so that logged() sees only what the code under
    // test sends.
    conn_.clearLog();
    // "dbo" is schema_id 1 in the attached catalogue. Only synonyms in schema 1 count as own
    // names, which the name-list test below relies on.
    database_.FSchemaName = "dbo";
    database_.OnStart = [this] { events_.push_back("start"); };
    database_.OnMessage = [this](const std::string& text) { events_.push_back(text); };
    database_.OnFinish = [this] { events_.push_back("finish"); };
  }

  bool tableExists(const std::string& name) {
    // Matches any schema object by name, indexes included; the index checks below use it that way.
    auto rows = conn_.open("SELECT name FROM sqlite_master WHERE name = '" + name + "'");
    return rows->next();
  }

  std::vector<std::string> columnsOf(const std::string& table) {
    std::vector<std::string> names;
    // Column names come from the result set, so a table without rows still reports its columns.
    const auto rows = conn_.open("SELECT * FROM " + table);
    for (const auto& column : rows->columns()) {
      names.push_back(column.name);
    }
    return names;
  }

  // Statements of the log that contain `fragment`.
  Lines logged(const std::string& fragment) const {
    Lines found;
    for (const std::string& sql : conn_.log()) {
      if (sql.find(fragment) != std::string::npos) found.push_back(sql);
    }
    return found;
  }

  test::TempDir dir_;
  test::SqliteErpDouble conn_;
  TMSSQLTables database_;
  TMSSQLTable table_;
  Lines events_;
};

TEST_F(SchemaDatabaseTest, CheckTablesCreatesMissingTablesAndTheIndex) {
  // The prefix goes in front of both table names and the index name. The per-table check messages
  // still show the unprefixed table names.
  database_.FTablePrefix = "F01";
  database_.CheckTables(conn_, table_);

  EXPECT_TRUE(tableExists("F01TBLARACYUKLEMEBASLIK"));
  EXPECT_TRUE(tableExists("F01TBLARACYUKLEMEDETAY"));
  EXPECT_TRUE(tableExists("F01TBLARACYUKLEMEDETAY_EXTERNALID"));
  EXPECT_EQ(columnsOf("F01TBLARACYUKLEMEDETAY"), (Lines{"ID", "BASLIKID", "EXTERNALID", "MIKTAR",
                                                        "TESLIMALAN", "ACIKLAMA", "TESLIMTARIHI"}));
  // The first drop message names the unprefixed index before any table is checked. After the
  // tables exist, the prefixed index is checked, dropped and created.
  EXPECT_EQ(events_,
            (Lines{
                "start",
                "Eksik Tablolar Kontrol Ediliyor...",
                "F01TBLARACYUKLEMEDETAY Tablosu İçin TBLARACYUKLEMEDETAY_EXTERNALID Siliniyor...",
                "TBLARACYUKLEMEBASLIK Tablosu Kontrol Ediliyor...",
                "TBLARACYUKLEMEDETAY Tablosu Kontrol Ediliyor...",
                "F01TBLARACYUKLEMEDETAY Tablosu İçin F01TBLARACYUKLEMEDETAY_EXTERNALID İndexi "
                "Kontrol Ediliyor...",
                "F01TBLARACYUKLEMEDETAY Tablosu İçin F01TBLARACYUKLEMEDETAY_EXTERNALID "
                "Siliniyor...",
                "finish",
            }));
  EXPECT_EQ(logged("Create Index"), Lines{"Create Index F01TBLARACYUKLEMEDETAY_EXTERNALID ON "
                                          "F01TBLARACYUKLEMEDETAY(EXTERNALID)"});
  // The name list gathered during the check is empty again once it ends.
  EXPECT_TRUE(database_.FTableNames.empty());
}

TEST_F(SchemaDatabaseTest, CheckingCompleteTablesChangesNothing) {
  // The first run creates everything; the second, below, must find it complete.
  database_.CheckTables(conn_, table_);
  // SQL Server's DropIndex runs T-SQL IF, which SQLite cannot: drop the index as it would.
  conn_.execute("DROP INDEX TBLARACYUKLEMEDETAY_EXTERNALID");
  // A row is added so the second check also proves that existing data survives.
  conn_.execute("INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR, PLAKA) VALUES ('Ali', '34 AB 12')");
  conn_.clearLog();

  database_.CheckTables(conn_, table_);
  EXPECT_TRUE(logged("Create Table").empty());
  EXPECT_TRUE(logged("ALTER").empty());
  // Tables that already exist are only probed with a one-row select. The double space comes from
  // inserting TOP after "Select " and the character that follows it.
  EXPECT_EQ(logged("Select  TOP 1 * from"), (Lines{"Select  TOP 1 * from TBLARACYUKLEMEBASLIK",
                                                   "Select  TOP 1 * from TBLARACYUKLEMEDETAY"}));
  auto rows = conn_.open("SELECT PLAKA FROM TBLARACYUKLEMEBASLIK");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->text("PLAKA"), "34 AB 12");
}

// An IDENTITY key reads as a plain integer and DECIMAL(18, 8) as BCD: neither is "repaired".
TEST_F(SchemaDatabaseTest, RepairWidensNarrowTextFixesTypesAndAddsMissingColumns) {
  // Prebuilt tables with PLAKA too narrow, CEPTEL as INT and TESLIMTARIHI missing. These are the
  // three kinds of repair expected below.
  conn_.execute(
      "CREATE TABLE TBLARACYUKLEMEBASLIK (ID INTEGER PRIMARY KEY, SOFOR NVARCHAR(128), "
      "PLAKA NVARCHAR(10), CEPTEL INT, CIKISTARIHI DATETIME);"
      "CREATE TABLE TBLARACYUKLEMEDETAY (ID INTEGER PRIMARY KEY, BASLIKID INTEGER, "
      "EXTERNALID INTEGER, MIKTAR DECIMAL(18, 8), TESLIMALAN NVARCHAR(64), "
      "ACIKLAMA NVARCHAR(128));");
  conn_.clearLog();

  database_.CheckTables(conn_, table_);

  EXPECT_TRUE(logged("Create Table").empty());
  // Column changes for one table go out as one batch whose lines are joined by CRLF. A missing
  // column gets its own ADD statement.
  EXPECT_EQ(logged("ALTER TABLE"),
            (Lines{
                " ALTER TABLE TBLARACYUKLEMEBASLIK ALTER COLUMN PLAKA NVARCHAR(16) COLLATE "
                "TURKISH_CI_AS;\r\n"
                " ALTER TABLE TBLARACYUKLEMEBASLIK ALTER COLUMN CEPTEL NVARCHAR(32) COLLATE "
                "TURKISH_CI_AS;",
                " ALTER TABLE TBLARACYUKLEMEDETAY ADD TESLIMTARIHI DATETIME ;",
            }));
  // SQLite refuses ALTER COLUMN; that batch fails, is ignored, and the check goes on.
  EXPECT_EQ(columnsOf("TBLARACYUKLEMEDETAY").back(), "TESLIMTARIHI");
  EXPECT_TRUE(tableExists("TBLARACYUKLEMEDETAY_EXTERNALID"));
}

TEST_F(SchemaDatabaseTest, FailingAlterBatchIsIgnored) {
  // The header table has only its key, so every other header column has to be added.
  conn_.execute("CREATE TABLE TBLARACYUKLEMEBASLIK (ID INTEGER PRIMARY KEY)");
  conn_.failWhenContains("ALTER TABLE");
  EXPECT_NO_THROW(database_.CheckTables(conn_, table_));
  // The missing columns go out as a single ADD statement. Its failure does not keep the detail
  // table or its index from being created.
  EXPECT_EQ(logged("ALTER TABLE TBLARACYUKLEMEBASLIK ADD").size(), 1u);
  EXPECT_TRUE(tableExists("TBLARACYUKLEMEDETAY"));
  EXPECT_TRUE(tableExists("TBLARACYUKLEMEDETAY_EXTERNALID"));
}

TEST_F(SchemaDatabaseTest, FailingCreateStopsTheCheckWithTheError) {
  conn_.failWhenContains("Create Table TBLARACYUKLEMEBASLIK");
  // A stale entry proves the name list is emptied even when the check ends with an error.
  database_.FTableNames = {"stale"};
  EXPECT_THROW(database_.CheckTables(conn_, table_), erp::ErpError);
  // Creation stops at the first table: the detail table and its index are never attempted, yet the
  // finish callback still runs.
  EXPECT_FALSE(tableExists("TBLARACYUKLEMEDETAY"));
  EXPECT_TRUE(logged("TBLARACYUKLEMEDETAY(").empty());
  EXPECT_EQ(events_.back(), "finish");
  EXPECT_TRUE(database_.FTableNames.empty());
}

TEST_F(SchemaDatabaseTest, NameListHoldsOwnTablesViewsAndSynonyms) {
  conn_.execute(
      "CREATE TABLE TBLA (X INT); CREATE VIEW VWB AS SELECT X FROM TBLA;"
      "INSERT INTO sys.synonyms VALUES ('SYNC', 1), ('SYND', 2);");
  Lines seen;
  // FTableNames is copied at the moment the header table's check message arrives, because the list
  // is emptied by the time CheckTables returns.
  database_.OnMessage = [&](const std::string& text) {
    if (text == "TBLARACYUKLEMEBASLIK Tablosu Kontrol Ediliyor...") seen = database_.FTableNames;
  };
  database_.CheckTables(conn_, table_);
  std::sort(seen.begin(), seen.end());
  // SYND belongs to schema 2, not dbo, so it is left out. The list keeps own tables, views and dbo
  // synonyms.
  EXPECT_EQ(seen, (Lines{"SYNC", "TBLA", "VWB"}));
}

TEST_F(SchemaDatabaseTest, CreateTablesCreatesBothUnconditionally) {
  // CreateTables does not look for existing tables first; the second call below depends on that.
  database_.CreateTables(conn_, table_);
  EXPECT_TRUE(tableExists("TBLARACYUKLEMEBASLIK"));
  EXPECT_TRUE(tableExists("TBLARACYUKLEMEDETAY"));
  // Events 1, 3 and 4 are the rebuild messages; event 2 is not checked here.
  EXPECT_EQ(events_[1], "Tablolar Yeniden Oluşturuluyor...");
  EXPECT_EQ(events_[3], "TBLARACYUKLEMEBASLIK Tablosu Yeniden Oluşturuluyor...");
  EXPECT_EQ(events_[4], "TBLARACYUKLEMEDETAY Tablosu Yeniden Oluşturuluyor...");

  EXPECT_THROW(database_.CreateTables(conn_, table_), erp::ErpError);  // they exist now
}

TEST_F(SchemaDatabaseTest, DropIndexIgnoresFailureAndCheckIndexRecreates) {
  conn_.execute("CREATE TABLE T (F INT)");
  conn_.clearLog();
  conn_.failWhenContains("Drop Index");
  // The quote in the name is doubled inside the string literal but left as is in the identifier. A
  // failing drop is swallowed.
  EXPECT_NO_THROW(database_.DropIndex(conn_, "IX_F'", "T", "F"));
  EXPECT_EQ(conn_.log(),
            Lines{"if Exists(Select name from sysindexes where name = 'IX_F''')  Drop Index IX_F' "
                  "ON T"});

  conn_.clearLog();
  // CheckIndex always drops first and then creates the index.
  database_.CheckIndex(conn_, "IX_F", "T", "F");
  EXPECT_EQ(conn_.log(),
            (Lines{"if Exists(Select name from sysindexes where name = 'IX_F')  Drop Index IX_F "
                   "ON T",
                   "Create Index IX_F ON T(F)"}));
  EXPECT_TRUE(tableExists("IX_F"));
  // The last message is the drop message; creating the index sends none.
  EXPECT_EQ(events_.back(), "T Tablosu İçin IX_F Siliniyor...");

  conn_.failWhenContains("Create Index");
  // Unlike a failed drop, a failed create reaches the caller.
  EXPECT_THROW(database_.CheckIndex(conn_, "IX_G", "T", "F"), erp::ErpError);
}

TEST_F(SchemaDatabaseTest, DropDatabaseOnlyDropsAnExistingDatabase) {
  // A "master" database holding sysdatabases stands in for the server's database catalogue.
  conn_.execute("ATTACH DATABASE '" + (dir_.path() / "master.db").string() + "' AS master");
  conn_.execute(
      "CREATE TABLE master.sysdatabases (name TEXT); "
      "INSERT INTO master.sysdatabases VALUES ('master'), ('Shop');");
  conn_.clearLog();
  // A name absent from sysdatabases drops nothing.
  database_.DropDatabase(conn_, "OTHER");
  EXPECT_TRUE(logged("DROP DATABASE").empty());

  // The DROP is sent for SHOP even though the catalogue row reads 'Shop'.
  EXPECT_ANY_THROW(database_.DropDatabase(conn_, "SHOP"));  // SQLite has no DROP DATABASE
  EXPECT_EQ(logged("DROP DATABASE"), Lines{"DROP DATABASE SHOP"});

  // CreateDatabase sends the name as given, and the double rejects that statement as well.
  EXPECT_ANY_THROW(database_.CreateDatabase(conn_, "YENI"));
  EXPECT_EQ(logged("CREATE DATABASE"), Lines{"CREATE DATABASE YENI"});
}

}  // namespace
}  // namespace zt::core
