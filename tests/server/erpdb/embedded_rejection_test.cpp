// What the engine refuses: SQLite's own forms and T-SQL outside the subset, each named in the
// error, and a refused batch changes nothing.
#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

struct RejectedCase {
  const char* name;
  const char* batch;
  const char* named;  // the error text contains this
};

class EmbeddedRejectionTest : public EmbeddedStockTest,
                              public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(EmbeddedRejectionTest, ErrorNamesTheConstructAndNothingChanges) {
  const std::string before = rows("Select * From TBLSTOK Order By ID");
  const std::string error =
      errorOf(std::string("Insert Into TBLSTOK (KARTNO) Values (60)\n") + GetParam().batch);
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_EQ(rows("Select * From TBLSTOK Order By ID"), before);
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

TEST_F(EmbeddedStockTest, FailingStatementInTheMiddleUndoesTheBatchAndNamesIt) {
  const std::string error = errorOf(
      "Insert Into TBLSTOK (KARTNO) Values (80)\n"
      "Update TBLSTOK Set KOD = 'degisti'\n"
      "Insert Into TBLHAR (STOKID, YOKKOLON) Values (1, 2)\n"
      "Insert Into TBLSTOK (KARTNO) Values (81)");
  EXPECT_NE(error.find("statement 3"), std::string::npos) << error;
  EXPECT_NE(error.find("YOKKOLON"), std::string::npos) << error;
  EXPECT_EQ(rows("Select Count(*), Max(KOD) From TBLSTOK"), "3|C3");
  EXPECT_FALSE(conn.inTransaction());
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (82)");
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK"), "4");
}

TEST_F(EmbeddedStockTest, FailedBatchInsideTransactionKeepsEarlierWorkOfTheTransaction) {
  conn.startTransaction();
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (90)");
  EXPECT_FALSE(errorOf("Insert Into TBLSTOK (KARTNO) Values (91)\nSelect Yok()").empty());
  EXPECT_TRUE(conn.inTransaction());
  EXPECT_EQ(rows("Select KARTNO From TBLSTOK Where KARTNO >= 90"), "90");
  conn.rollback();
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK Where KARTNO >= 90"), "0");
}

}  // namespace
}  // namespace zt::test
