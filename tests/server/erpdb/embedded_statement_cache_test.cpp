// The prepared statements that the engine keeps between batches: a query asked again, with other
// values, under another schema, after a failure or a rollback, reads what a fresh one reads.
#include <string>

#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

using erp::EmbeddedConnection;

// Adds helpers that repeat one statement shape with different literals, or that change the
// database from a second connection.
class EmbeddedStatementCacheTest : public EmbeddedStockTest {
 protected:
  // Rows and the reported column types of `sql`.
  std::string rowsAndTypes(const std::string& sql) {
    // The open result is used only for its column metadata. rows(sql) below runs the same
    // statement a second time, so one call already exercises a repeated run.
    auto result = conn.open(sql);
    std::string out;
    // Each column is written as name:type:size, with the enum type printed as its integer, so a
    // repeated run that reported other types or sizes would compare unequal.
    for (const erp::ColumnInfo& column : result->columns()) {
      out += column.name + ":" + std::to_string(static_cast<int>(column.type)) + ":" +
             std::to_string(column.size) + " ";
    }
    return out + "= " + rows(sql);
  }

  // Keyset paging: the two lowest KARTNO values above afterKey. For example, page(1) gives rows 2
  // and 3. Only the number changes between calls, so every call has the same shape.
  std::string page(int afterKey) {
    return rows("Select TOP 2 KARTNO, KOD From TBLSTOK Where DELETED = 0 And KARTNO > " +
                std::to_string(afterKey) + " Order By KARTNO");
  }

  // A separate EmbeddedConnection on the same database directory. It goes out of scope when the
  // function returns, so its batch is finished before this test reads again.
  void otherConnectionRuns(const std::string& batch) {
    EmbeddedConnection other;
    other.connect({dir.path().string(), "ZTTEST", "", ""});
    other.execute(batch);
  }
};

TEST_F(EmbeddedStatementCacheTest, PagesOfOneQueryReadTheirOwnRows) {
  // In the calls that follow, page(3) is empty because no KARTNO is above 3, and page(-1) equals
  // page(0) because every key is above -1.
  EXPECT_EQ(page(0), "1|A1;2|B2");
  EXPECT_EQ(page(2), "3|C3");
  EXPECT_EQ(page(1), "2|B2;3|C3");
  EXPECT_EQ(page(3), "");
  EXPECT_EQ(page(-1), "1|A1;2|B2");
}

TEST_F(EmbeddedStatementCacheTest, AQueryAskedAgainReadsWhatItReadTheFirstTime) {
  for (const char* sql :
       {"Select * From TBLSTOK Where KARTNO > 0 Order By KARTNO",
        "Select KARTNO, FIYAT * 2 As IKI, TARIH, KOD + '-' + CINSI As AD From TBLSTOK Where "
        "KARTNO = 2",
        "Select STOKID, SUM(MIKTAR) As TOPLAM From TBLHAR Where GIRIS = 1 Group By STOKID",
        "Select KARTNO From TBLSTOK Where TARIH = '01.02.2024' Or KARTNO = 3",
        "Select COUNT(*) As N From TBLHAR Where STOKID In (Select KARTNO From TBLSTOK Where "
        "KARTNO < 2)"}) {
    // Both the reported column types and the rows of the repeated run must match the first run.
    const std::string first = rowsAndTypes(sql);
    EXPECT_EQ(rowsAndTypes(sql), first) << sql;
  }
  // Row 1's date is 1 February, so the date literal matches it, and KARTNO = 3 adds row 3. The
  // expected text is fixed here, so two equally wrong runs cannot pass.
  EXPECT_EQ(rows("Select KARTNO From TBLSTOK Where TARIH = '01.02.2024' Or KARTNO = 3"), "1;3");
}

TEST_F(EmbeddedStatementCacheTest, VariablesAreReadAtEveryRun) {
  // Only the Set value changes, so the SELECT text itself stays identical between calls.
  const auto above = [&](int key) {
    return rows("Declare @k Int\nSet @k = " + std::to_string(key) +
                "\nSelect KOD From TBLSTOK Where KARTNO > @k And DELETED = 0 Order By KARTNO");
  };
  EXPECT_EQ(above(1), "B2;C3");
  EXPECT_EQ(above(2), "C3");
}

// A translation reads the schema (here: whether D holds dates, so that the literal becomes a
// date); whoever changes the schema, the query is translated again.
TEST_F(EmbeddedStatementCacheTest, SchemaChangeByAnyConnectionTranslatesAgain) {
  for (const bool byOther : {false, true}) {
    SCOPED_TRACE(byOther ? "another connection" : "this connection");
    // D starts as text, so the literal in the query is compared as a string.
    conn.execute(
        "Create Table TBLX (ID Int, D nVarChar(30))\n"
        "Insert Into TBLX (ID, D) Values (1, '01.02.2024')");
    const std::string query =
        "Set DateFormat DMY\nSelect ID From TBLX Where D = '01.02.2024' And ID > 0";
    EXPECT_EQ(rows(query), "1");
    // D is retyped to DateTime, so the same literal must now be read as a date for the row to
    // match.
    const std::string change =
        "Drop Table TBLX\nCreate Table TBLX (ID Int, D DateTime)\nSet DateFormat DMY\n"
        "Insert Into TBLX (ID, D) Values (1, '01.02.2024')";
    if (byOther) {
      otherConnectionRuns(change);
    } else {
      conn.execute(change);
    }
    // Shows that D really holds a date now, before the unchanged query is asked again.
    EXPECT_EQ(rows("Select D From TBLX Where ID > 0"), "2024-02-01 00:00:00");
    EXPECT_EQ(rows(query), "1");
    // Dropped so that the next loop pass can create TBLX again.
    conn.execute("Drop Table TBLX");
  }
}

TEST_F(EmbeddedStatementCacheTest, ColumnsAddedLaterAreRead) {
  const std::string query = "Select * From TBLHAR Where STOKID = 2";
  // TBLHAR's row for STOKID 2 is (2, 7, 1). After the ALTER, Select * must also return the new
  // NOTU column.
  EXPECT_EQ(rows(query), "2|7|1");
  otherConnectionRuns("Alter Table TBLHAR Add NOTU nVarChar(10)\nUpdate TBLHAR Set NOTU = 'x'");
  EXPECT_EQ(rows(query), "2|7|1|x");
}

TEST_F(EmbeddedStatementCacheTest, FailedRunLeavesTheQueryUsableAndTheDatabaseFree) {
  // KOD '44' is the only code that CAST AS INT can read. Rows 1 to 3 hold 'A1', 'B2' and 'C3'.
  conn.execute("Insert Into TBLSTOK (KARTNO, KOD) Values (4, '44')");
  const auto numbers = [&](int above) {
    return rows("Select CAST(KOD AS INT) As N From TBLSTOK Where KARTNO > " +
                std::to_string(above) + " Order By KARTNO");
  };
  // Above 3 only row 4 is read, so the cast succeeds.
  EXPECT_EQ(numbers(3), "44");
  EXPECT_THROW(numbers(1), erp::ErpError);  // 'B2' is no number
  EXPECT_EQ(numbers(3), "44");
  // Nothing of the failed run holds the database: another connection writes at once.
  otherConnectionRuns("Insert Into TBLSTOK (KARTNO, KOD) Values (5, '55')");
  // The row written by the other connection, KARTNO 5, is now included.
  EXPECT_EQ(numbers(3), "44;55");
}

TEST_F(EmbeddedStatementCacheTest, AFinishedQueryHoldsNoLock) {
  EXPECT_EQ(page(0), "1|A1;2|B2");
  // Must succeed while this connection has just read row 1.
  otherConnectionRuns("Update TBLSTOK Set KOD = 'Z1' Where KARTNO = 1");
  EXPECT_EQ(page(0), "1|Z1;2|B2");
}

TEST_F(EmbeddedStatementCacheTest, RolledBackRowsAreNotReadAgain) {
  const std::string query = "Select KOD From TBLSTOK Where KARTNO = 40";
  for (const bool xactAbort : {false, true}) {
    // Both settings must leave the rolled-back row unreadable to the same query.
    SCOPED_TRACE(xactAbort ? "XACT_ABORT ON" : "XACT_ABORT OFF");
    conn.startTransaction();
    conn.execute(xactAbort ? "SET XACT_ABORT ON" : "SET XACT_ABORT OFF");
    conn.execute("Insert Into TBLSTOK (KARTNO, KOD) Values (40, 'T')");
    EXPECT_EQ(rows(query), "T");
    conn.rollback();
    EXPECT_EQ(rows(query), "");
  }
  conn.startTransaction();
  conn.execute("Insert Into TBLSTOK (KARTNO, KOD) Values (40, 'K')");
  EXPECT_EQ(rows(query), "K");
  conn.commit();
  // After the commit, the row is also checked through committedRows.
  EXPECT_EQ(committedRows(query), "K");
}

TEST_F(EmbeddedStatementCacheTest, TheDatabaseListIsReadEveryTime) {
  const std::string query = "Select name From master.dbo.sysdatabases Where 1 = 1 Order By name";
  EXPECT_EQ(rows(query), "ZTTEST");
  conn.execute("Create Database DONEM2");
  // DONEM2 sorts before ZTTEST.
  EXPECT_EQ(rows(query), "DONEM2;ZTTEST");
}

TEST_F(EmbeddedStatementCacheTest, ReconnectingStartsAfresh) {
  EXPECT_EQ(page(0), "1|A1;2|B2");
  conn.disconnect();
  // Row 1 is deleted while this connection is disconnected, so the first page must shift to rows 2
  // and 3.
  otherConnectionRuns("Delete From TBLSTOK Where KARTNO = 1");
  conn.connect({dir.path().string(), "ZTTEST", "", ""});
  EXPECT_EQ(page(0), "2|B2;3|C3");
}

TEST_F(EmbeddedStatementCacheTest, ManyQueriesStayCorrectBeyondWhatIsKept) {
  // More shapes than the cache keeps: the oldest go, and each query still reads its rows.
  for (int round = 0; round < 2; ++round) {
    // The literal n makes each statement's text different. The second round asks the same 100
    // texts again after the later ones have pushed the earlier ones out.
    for (int n = 0; n < 100; ++n) {
      const std::string column = n % 2 ? "KOD" : "KARTNO";
      EXPECT_EQ(rows("Select " + column + " From TBLSTOK Where KARTNO = 2 And " +
                     std::to_string(n) + " = " + std::to_string(n)),
                n % 2 ? "B2" : "2");
    }
  }
}

TEST_F(EmbeddedStatementCacheTest, ObserverSeesTheStatementsWithTheirValues) {
  std::vector<std::string> selects;
  // Only statements whose text starts with uppercase SELECT are kept. The checks below find the
  // literal keys in that text, so the observer is given the values themselves.
  conn.observeStatements([&](const std::string& sql) {
    if (sql.rfind("SELECT", 0) == 0) selects.push_back(sql);
  });
  page(2);
  page(0);
  conn.disconnect();  // the observer stays with the connection
  conn.connect({dir.path().string(), "ZTTEST", "", ""});
  page(1);
  // An empty function ends observation, so page(3) is not recorded and three statements remain, in
  // call order.
  conn.observeStatements({});
  page(3);
  ASSERT_EQ(selects.size(), 3u);
  EXPECT_NE(selects[0].find("> 2 "), std::string::npos) << selects[0];
  EXPECT_NE(selects[1].find("> 0 "), std::string::npos) << selects[1];
  EXPECT_NE(selects[2].find("> 1 "), std::string::npos) << selects[2];
}

}  // namespace
}  // namespace zt::test
