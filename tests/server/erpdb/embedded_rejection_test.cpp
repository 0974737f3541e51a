// What the engine refuses: SQLite's own forms and T-SQL outside the subset, each named in the
// error. A refused statement changes nothing and stops its batch.
#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

struct RejectedCase {
  const char* name;
  const char* batch;
  const char* named;  // the error text contains this
};

class EmbeddedRejectionTest : public EmbeddedStockTest,
                              public ::testing::WithParamInterface<RejectedCase> {
 protected:
  std::string everything() {
    return rows("Select * From TBLSTOK Order By ID") + "/" +
           rows("Select * From TBLHAR Order By STOKID, GIRIS") + "/" +
           rows("Select name From sysobjects Order By name");
  }
};

// The refused statement comes first, so the statements before it cannot hide what it did, and
// the insert after it must not run.
TEST_P(EmbeddedRejectionTest, ErrorNamesTheConstructAndNothingChanges) {
  const std::string before = everything();
  const std::string error =
      errorOf(std::string(GetParam().batch) + "\nInsert Into TBLSTOK (KARTNO) Values (60)");
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_EQ(everything(), before);
  EXPECT_FALSE(conn.inTransaction());
}

const RejectedCase kRejected[] = {
    {"Limit", "Select KOD From TBLSTOK LIMIT 1", "LIMIT is not T-SQL"},
    {"PipeConcatenation", "Select KOD || 'x' From TBLSTOK", "|| is not T-SQL"},
    {"IfNull", "Select IFNULL(KOD, '') From TBLSTOK", "IFNULL is not T-SQL"},
    {"Autoincrement", "Create Table T9 (ID Integer Primary Key AUTOINCREMENT)",
     "AUTOINCREMENT is not T-SQL"},
    {"DoubleQuotedString", "Select KOD From TBLSTOK Where KOD = \"A1\"", "double quotes"},
    {"UnknownStatement", "Merge TBLSTOK Using TBLHAR On 1 = 1", "unsupported T-SQL: MERGE"},
    {"UnknownFunction", "Select STUFF(KOD, 1, 1, 'x') From TBLSTOK",
     "unsupported T-SQL function: STUFF"},
    {"WindowFunction", "Select KARTNO Over (Order By KARTNO) From TBLSTOK",
     "unsupported T-SQL: OVER"},
    {"OtherDateFormat", "Set DateFormat MDY", "SET DATEFORMAT MDY"},
    {"AlterColumn", "Alter Table TBLSTOK Alter Column KOD nVarChar(32)",
     "unsupported T-SQL: ALTER COLUMN"},
    {"UnknownType", "Create Table T9 (A Geography)", "unsupported T-SQL type: Geography"},
    {"UndeclaredVariable", "Insert Into TBLSTOK (KARTNO) Values (@Yok)", "@YOK"},
    {"StoredProcedureCall", "Exec sp_who", "unsupported T-SQL: EXEC"},
    {"UnknownConvertStyle", "Select CONVERT(VarChar(10), TARIH, 104) From TBLSTOK",
     "CONVERT style 104"},
    {"SelectInto", "Select KOD Into TBLKOPYA From TBLSTOK", "SELECT INTO"},
    {"CommonTableExpression", "With X AS (Select 1 As A) Select A From X", "WITH"},
    {"BadDateIntoDatetime", "Insert Into TBLSTOK (KARTNO, TARIH) Values (61, '31.02.2024')",
     "31.02.2024"},
    {"MissingTable", "Insert Into TBLYOK (A) Values (1)", "TBLYOK"},
};

INSTANTIATE_TEST_SUITE_P(Constructs, EmbeddedRejectionTest, ::testing::ValuesIn(kRejected),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmbeddedStockTest, FailingStatementInTheMiddleStopsTheBatchAndNamesIt) {
  const std::string error = errorOf(
      "Insert Into TBLSTOK (KARTNO) Values (80)\n"
      "Update TBLSTOK Set KOD = 'degisti'\n"
      "Insert Into TBLHAR (STOKID, YOKKOLON) Values (1, 2)\n"
      "Insert Into TBLSTOK (KARTNO) Values (81)");
  EXPECT_NE(error.find("statement 3"), std::string::npos) << error;
  EXPECT_NE(error.find("YOKKOLON"), std::string::npos) << error;
  // Without a transaction the two statements before it are committed; the one after never ran.
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(committedRows("Select Count(*), Min(KOD), Max(KOD), Max(KARTNO) From TBLSTOK"),
            "4|degisti|degisti|80");
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (82)");
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK"), "5");
}

TEST_F(EmbeddedStockTest, FailedBatchInsideTransactionKeepsEarlierWorkOfTheTransaction) {
  conn.startTransaction();
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (90)");
  EXPECT_FALSE(errorOf("Insert Into TBLSTOK (KARTNO) Values (91)\nSelect Yok()\n"
                       "Insert Into TBLSTOK (KARTNO) Values (92)")
                   .empty());
  // XACT_ABORT is OFF: only the failing statement is undone, the caller decides about the rest.
  EXPECT_TRUE(conn.inTransaction());
  EXPECT_EQ(rows("Select KARTNO From TBLSTOK Where KARTNO >= 90 Order By KARTNO"), "90;91");
  conn.rollback();
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK Where KARTNO >= 90"), "0");
}

}  // namespace
}  // namespace zt::test
