// Connecting, databases as files, transactions, result sets and column descriptions.
#include <filesystem>

#include "common/wire_date.h"
#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

using erp::ConnectParams;
using erp::EmbeddedConnection;
using erp::ErpError;
using erp::FieldType;

// Runs connect on a fresh connection and returns the ErpError text, or an empty string when
// connect succeeds; on failure it also checks that the connection does not report itself
// connected.
std::string connectError(const ConnectParams& params) {
  EmbeddedConnection conn;
  try {
    conn.connect(params);
  } catch (const ErpError& error) {
    EXPECT_FALSE(conn.connected());
    return error.what();
  }
  return {};
}

TEST(EmbeddedConnectTest, MissingDatabaseFailsClearlyAndCreatesNothing) {
  TempDir dir;
  EXPECT_EQ(connectError({dir.path().string(), "YOK2024", "sa", "x"}),
            "database 'YOK2024' does not exist");
  // The folder is still empty after the refused connect, so connect only opens an existing
  // database file and never creates one.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EmbeddedConnectTest, NamesThatCouldLeaveTheFolderAreRefused) {
  TempDir dir;
  // Parent paths, both kinds of separator, a space, the empty name, a dot extension and ".." are
  // each refused as invalid.
  for (const char* name : {"../ZTTEST", "a/b", "A B", "", "x.db", "..", "a\\b"}) {
    EXPECT_NE(connectError({dir.path().string(), name, "", ""}).find("invalid database name"),
              std::string::npos)
        << name;
  }
}

TEST(EmbeddedConnectTest, DatabaseNamesIgnoreCase) {
  TempDir dir;
  // The database is created as "Zentaro_2024" and opened as "ZENTARO_2024"; creating it again
  // under the upper-case name throws, so names compare without case.
  EmbeddedConnection::createDatabase(dir.path(), "Zentaro_2024");
  EmbeddedConnection conn;
  conn.connect({dir.path().string(), "ZENTARO_2024", "", ""});
  EXPECT_TRUE(conn.connected());
  EXPECT_THROW(EmbeddedConnection::createDatabase(dir.path(), "ZENTARO_2024"), ErpError);
}

TEST_F(EmbeddedEngineTest, CreateAndDropDatabaseInBatches) {
  // CREATE DATABASE in a batch makes a database that a second connection can open; sysdatabases
  // then lists both names, sorted.
  conn.execute("CREATE DATABASE DONEM2");
  EmbeddedConnection other;
  other.connect({dir.path().string(), "DONEM2", "", ""});
  other.disconnect();
  EXPECT_EQ(rows("Select name From master.dbo.sysdatabases Order By name"), "DONEM2;ZTTEST");
  // Dropping the database this connection is using fails with "in use"; DONEM2 is dropped after
  // other has disconnected, and reconnecting to it then throws.
  EXPECT_NE(errorOf("DROP DATABASE ZTTEST").find("in use"), std::string::npos);
  conn.execute("DROP DATABASE DONEM2");
  EXPECT_THROW(other.connect({dir.path().string(), "DONEM2", "", ""}), ErpError);
}

TEST_F(EmbeddedStockTest, OpenReturnsTheLastResultSetAfterRowCounts) {
  // The batch mixes a setting, two SELECTs, an INSERT and an UPDATE; the result is the second
  // SELECT's row, where KOD still reads YENI although the UPDATE after it set SON, because
  // statements that only count rows do not replace it.
  auto result = conn.open(
      "Set DateFormat DMY\nSelect KOD From TBLSTOK Where KARTNO = 1\n"
      "Insert Into TBLSTOK (KARTNO, KOD) Values (20, 'YENI')\n"
      "Select KOD, KARTNO From TBLSTOK Where KARTNO = 20\n"
      "Update TBLSTOK Set KOD = 'SON' Where KARTNO = 20");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->text("KOD"), "YENI");
  // firstText reads the first column, which is KOD in that SELECT.
  EXPECT_EQ(result->firstText(), "YENI");
  EXPECT_FALSE(result->next());
  // A batch with no SELECT yields a result with no rows.
  EXPECT_FALSE(conn.open("Update TBLSTOK Set KOD = KOD")->next());
}

TEST_F(EmbeddedStockTest, TransactionCommitKeepsAndRollbackDiscards) {
  conn.rollback();  // none open: no effect
  conn.commit();
  EXPECT_FALSE(conn.inTransaction());

  conn.startTransaction();
  EXPECT_TRUE(conn.inTransaction());
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (30)");
  conn.rollback();
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK Where KARTNO = 30"), "0");

  conn.startTransaction();
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (31)");
  conn.commit();
  // A second connection sees the committed row, so commit has written it to the database file.
  EmbeddedConnection other;
  other.connect({dir.path().string(), "ZTTEST", "", ""});
  auto result = other.open("Select Count(*) As N From TBLSTOK Where KARTNO = 31");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("N"), 1);
}

TEST_F(EmbeddedEngineTest, ColumnsReportTheDeclaredTypes) {
  conn.execute(
      "Create Table TBLTIP (ID Int IDENTITY(1, 1), A nVarChar(64), B VarChar(10), C Int,"
      " D SmallInt, E Decimal(18, 8), F Float, G DateTime, H Image, I nText, J Char(2),"
      " K BigInt, L nVarChar(MAX))\n"
      "Insert Into TBLTIP (A) Values ('x')");
  auto result = conn.open("Select *, 1 As X1, 'abc' As X2, 1.5 As X3 From TBLTIP");
  struct Expected {
    const char* name;
    FieldType type;
    int size;
  };
  // Only the length-bearing types report a size (64, 10, 2, and 3 for the literal 'abc'); IDENTITY
  // Int reads as Integer, and nText and nVarChar(MAX) both read as WideMemo.
  const Expected expected[] = {
      {"ID", FieldType::Integer, 0},    {"A", FieldType::WideString, 64},
      {"B", FieldType::String, 10},     {"C", FieldType::Integer, 0},
      {"D", FieldType::SmallInt, 0},    {"E", FieldType::FmtBCD, 0},
      {"F", FieldType::Float, 0},       {"G", FieldType::DateTime, 0},
      {"H", FieldType::Blob, 0},        {"I", FieldType::WideMemo, 0},
      {"J", FieldType::FixedChar, 2},   {"K", FieldType::LargeInt, 0},
      {"L", FieldType::WideMemo, 0},    {"X1", FieldType::Integer, 0},
      {"X2", FieldType::WideString, 3}, {"X3", FieldType::Float, 0},
  };
  const auto& columns = result->columns();
  ASSERT_EQ(columns.size(), std::size(expected));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].name, expected[i].name);
    EXPECT_EQ(columns[i].type, expected[i].type) << expected[i].name;
    EXPECT_EQ(columns[i].size, expected[i].size) << expected[i].name;
  }
}

TEST_F(EmbeddedStockTest, GettersConvertAndNullReadsAsZero) {
  auto result = conn.open(
      "Select KARTNO, KOD, FIYAT, TARIH, CINSI, RESIM From TBLSTOK Where"
      " KARTNO In (2, 3) Order By KARTNO");
  ASSERT_TRUE(result->next());
  // Column names are looked up without case, so "kartno" finds KARTNO.
  EXPECT_EQ(result->integer("kartno"), 2);
  EXPECT_EQ(result->number("FIYAT"), 10.0);
  EXPECT_EQ(result->dateTime("TARIH"), wire::toWireDate({2024, 3, 15, 10, 20, 30, 0}));
  EXPECT_THROW(result->text("YOKKOLON"), ErpError);
  ASSERT_TRUE(result->next());
  // For a NULL column isNull is true while text reads "", integer 0, dateTime 0.0 and blob empty,
  // so only isNull tells NULL from a zero or empty value.
  EXPECT_TRUE(result->isNull("CINSI"));
  EXPECT_EQ(result->text("CINSI"), "");
  EXPECT_EQ(result->integer("CINSI"), 0);
  EXPECT_EQ(result->dateTime("TARIH"), 0.0);
  EXPECT_TRUE(result->blob("RESIM").empty());
  EXPECT_FALSE(result->next());
}

}  // namespace
}  // namespace zt::test
