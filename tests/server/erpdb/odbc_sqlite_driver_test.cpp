// The ODBC path end to end against the SQLite ODBC driver, the one ODBC driver that can run here
// without a SQL Server: chunked reads, NULLs, errors and transactions. That driver has no wide
// entry points, so the driver manager narrows our UTF-16 to bytes on the way: texts here stay
// ASCII, and the UTF-16 conversion itself is tested on its own.
#include <gtest/gtest.h>

#include <string>

#include "server/erpdb/odbc_connection.h"
#include "support/test_paths.h"

namespace zt::erp {
namespace {

class OdbcSqliteDriver : public testing::Test {
 protected:
  // Connects to a fresh SQLite file inside the temporary directory. The second connect field
  // carries the database file path, and the other fields stay empty.
  void SetUp() override {
    OdbcOptions options;
    options.driver = "SQLite3";
    options.tdsVersion.clear();
    connection_ = std::make_unique<OdbcConnection>(options);
    try {
      connection_->connect({"", (dir_.path() / "erp.db").string(), "", ""});
    } catch (const ErpError& e) {
      const std::string message = e.what();
      // A driver that cannot be loaded shows up as one of these two texts (IM002 is the driver
      // manager's SQLSTATE for a driver it cannot find). The test is then skipped, while any other
      // connect error is rethrown and fails it.
      if (message.find("Can't open lib") != std::string::npos ||
          message.find("IM002") != std::string::npos) {
        GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed: " << message;
      }
      throw;
    }
  }

  // Returns COUNT(*) of a table by reading the first row's alias N, so the table must exist.
  std::int64_t count(const std::string& table) {
    auto result = connection_->open("SELECT COUNT(*) AS N FROM " + table);
    EXPECT_TRUE(result->next());
    return result->integer("N");
  }

  test::TempDir dir_;
  std::unique_ptr<OdbcConnection> connection_;
};

TEST_F(OdbcSqliteDriver, ValuesOfEveryKindSurviveTheRoundTrip) {
  // Longer than several read chunks.
  std::string longText;
  while (longText.size() < 20000) longText += "Seker Unlu 0123456789 ";
  // 70000 bytes following i * 7 mod 256 (byte 40 is 280 % 256 = 24), so a chunk read out of place
  // shows as a mismatch.
  Bytes picture(70000);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = static_cast<std::uint8_t>(i * 7 % 256);
  }
  // The bytes go into the SQL as an X'..' literal with two upper-case hex digits per byte, so 24
  // becomes 18.
  std::string hex;
  for (std::uint8_t b : picture) {
    const char* digits = "0123456789ABCDEF";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  connection_->execute(
      "CREATE TABLE T (ID INTEGER, ADI VARCHAR(40), NOTLAR TEXT, FIYAT DOUBLE, TARIH TIMESTAMP, "
      "RESIM BLOB)");
  connection_->execute("INSERT INTO T VALUES (1, 'Seker Unlu', '" + longText +
                       "', 12.5, '2026-03-07 14:05:09', X'" + hex + "')");
  // Every column of the second row is NULL except NOTLAR, which is an empty string, so NULL and
  // empty can be told apart.
  connection_->execute("INSERT INTO T VALUES (2, NULL, '', NULL, NULL, NULL)");

  auto result = connection_->open("SELECT * FROM T ORDER BY ID");
  ASSERT_EQ(result->rowCount(), 2u);
  ASSERT_EQ(result->columns().size(), 6u);
  // The declared VARCHAR(40) comes back as a String column of size 40.
  EXPECT_EQ(result->columns()[1].type, FieldType::String);
  EXPECT_EQ(result->columns()[1].size, 40);

  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("id"), 1);
  EXPECT_EQ(result->text("ADI"), "Seker Unlu");
  EXPECT_TRUE(result->text("NOTLAR") == longText) << "long text differs";
  EXPECT_DOUBLE_EQ(result->number("FIYAT"), 12.5);
  EXPECT_EQ(result->text("TARIH"), "07.03.2026 14:05:09");
  EXPECT_EQ(result->firstText(), "1");
  EXPECT_TRUE(result->blob("RESIM") == picture) << "picture differs";

  ASSERT_TRUE(result->next());
  EXPECT_TRUE(result->isNull("ADI"));
  EXPECT_EQ(result->text("ADI"), "");
  EXPECT_FALSE(result->isNull("NOTLAR"));
  EXPECT_EQ(result->number("FIYAT"), 0);
  // A NULL timestamp reads as 0, the same as a NULL number.
  EXPECT_EQ(result->dateTime("TARIH"), 0);
  EXPECT_TRUE(result->blob("RESIM").empty());
  EXPECT_THROW(result->text("YOK"), ErpError);
  EXPECT_FALSE(result->next());
}

TEST_F(OdbcSqliteDriver, BoundParametersReachTheDriverAsValues) {
  connection_->execute("CREATE TABLE T (ID INTEGER, ADI VARCHAR(60), FIYAT DOUBLE)");
  // Bound as a value, this text with its quote, comment and DELETE is stored as written. The row
  // count of 2 checked below shows that none of it ran as SQL.
  const std::string hostile = "x' */ ; DELETE FROM T; --";
  connection_->query("INSERT INTO T VALUES (?, ?, ?)", {std::int64_t{1}, hostile, 12.5});
  connection_->query("INSERT INTO T VALUES (?, ?, ?)",
                     {std::int64_t{2}, std::string("O'Brien"), std::monostate{}});
  auto result =
      connection_->query("SELECT ID, ADI, FIYAT FROM T WHERE ADI = ? AND ID < ? ORDER BY ID",
                         {hostile, std::int64_t{5}});
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("ID"), 1);
  EXPECT_EQ(result->text("ADI"), hostile);
  EXPECT_DOUBLE_EQ(result->number("FIYAT"), 12.5);
  EXPECT_FALSE(result->next());
  EXPECT_EQ(count("T"), 2);
  auto nulls = connection_->query("SELECT ID FROM T WHERE FIYAT IS NULL AND ADI = ?",
                                  {std::string("O'Brien")});
  ASSERT_TRUE(nulls->next());
  EXPECT_EQ(nulls->integer("ID"), 2);
  // The driver counts the markers: a value too many or too few runs nothing.
  EXPECT_THROW(connection_->query("SELECT ID FROM T WHERE ID = ?", {}), ErpError);
  // Two values for one marker throw as well, and the count staying at 2 shows the DELETE did not
  // run.
  EXPECT_THROW(connection_->query("DELETE FROM T WHERE ID = ?", {1.0, 2.0}), ErpError);
  EXPECT_EQ(count("T"), 2);
}

TEST_F(OdbcSqliteDriver, StatementWithoutRowsGivesAnEmptyResult) {
  connection_->execute("CREATE TABLE T (ID INTEGER)");
  // Running a statement with no rows through open gives a result with no columns instead of
  // throwing, and the insert still takes place.
  auto result = connection_->open("INSERT INTO T VALUES (5)");
  EXPECT_TRUE(result->columns().empty());
  EXPECT_FALSE(result->next());
  EXPECT_EQ(count("T"), 1);
}

TEST_F(OdbcSqliteDriver, ErrorsCarryTheDriversTextAndLeaveTheConnectionUsable) {
  try {
    connection_->open("SELECT * FROM MISSING_TABLE");
    FAIL() << "no error";
  } catch (const ErpError& e) {
    // The driver's own message names the missing table, and it reaches the ErpError text.
    EXPECT_NE(std::string(e.what()).find("MISSING_TABLE"), std::string::npos) << e.what();
  }
  EXPECT_THROW(connection_->execute("INSERT INTO MISSING_TABLE VALUES (1)"), ErpError);
  // A failed statement leaves the connection open, and the next query runs on it.
  EXPECT_TRUE(connection_->connected());
  auto result = connection_->open("SELECT 7 AS N");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("N"), 7);
}

TEST_F(OdbcSqliteDriver, RollbackDiscardsAndCommitKeeps) {
  connection_->execute("CREATE TABLE T (ID INTEGER)");
  connection_->startTransaction();
  EXPECT_TRUE(connection_->inTransaction());
  // Starting a second transaction while one is open throws.
  EXPECT_THROW(connection_->startTransaction(), ErpError);
  connection_->execute("INSERT INTO T VALUES (1)");
  connection_->rollback();
  EXPECT_FALSE(connection_->inTransaction());
  EXPECT_EQ(count("T"), 0);

  connection_->startTransaction();
  connection_->execute("INSERT INTO T VALUES (2)");
  connection_->commit();
  EXPECT_FALSE(connection_->inTransaction());
  // Autocommit is back on: this insert stays although no transaction frames it.
  connection_->execute("INSERT INTO T VALUES (3)");
  // After reconnecting, the count sees only what reached the file: rows 2 and 3, not the
  // rolled-back 1.
  connection_->disconnect();
  connection_->connect({"", (dir_.path() / "erp.db").string(), "", ""});
  EXPECT_EQ(count("T"), 2);
}

TEST_F(OdbcSqliteDriver, DisconnectRollsBackAnOpenTransaction) {
  connection_->execute("CREATE TABLE T (ID INTEGER)");
  connection_->startTransaction();
  connection_->execute("INSERT INTO T VALUES (1)");
  // Disconnecting with a transaction open discards the uncommitted insert, as the count of 0 after
  // reconnecting shows.
  connection_->disconnect();
  EXPECT_FALSE(connection_->connected());
  EXPECT_FALSE(connection_->inTransaction());
  connection_->connect({"", (dir_.path() / "erp.db").string(), "", ""});
  EXPECT_EQ(count("T"), 0);
}

}  // namespace
}  // namespace zt::erp
