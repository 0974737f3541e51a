// What a failing statement undoes, as on SQL Server: the statement itself always; outside a
// transaction nothing more (earlier statements are committed); inside one nothing more with
// XACT_ABORT OFF, the whole transaction with XACT_ABORT ON.
#include <tuple>

#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

// Three statements that succeed, a fourth whose second row breaks KARTNO's NOT NULL after its
// first row went in, and a fifth that must never run.
constexpr const char* kBatchFailingAtFour =
    "Insert Into TBLSTOK (KARTNO) Values (101)\n"
    "Update TBLSTOK Set KOD = 'B' Where KARTNO = 101\n"
    "Insert Into TBLHAR (STOKID, MIKTAR, GIRIS) Values (101, 1, 1)\n"
    "Insert Into TBLSTOK (KARTNO) Values (104), (NULL)\n"
    "Insert Into TBLSTOK (KARTNO) Values (105)";

constexpr const char* kWritten =
    "Select KARTNO, KOD, (Select Count(*) From TBLHAR Where STOKID = KARTNO) From TBLSTOK"
    " Where KARTNO >= 100 Order By KARTNO";

struct AtomicityCase {
  const char* name;
  const char* xactAbort;
  bool explicitTransaction;  // the batch runs after startTransaction() and an insert of 100
  bool transactionSurvives;
  const char* kept;  // kWritten after the failure, in the session and after commit()
};

void PrintTo(const AtomicityCase& c, std::ostream* out) {
  *out << c.name;
}

// Each case runs the batch through execute() and through open(): a query batch is a batch.
class EmbeddedAtomicityTest
    : public EmbeddedStockTest,
      public ::testing::WithParamInterface<std::tuple<AtomicityCase, bool>> {
 protected:
  std::string failureOf(const std::string& batch, bool throughOpen) {
    try {
      if (throughOpen) {
        conn.open(batch);
      } else {
        conn.execute(batch);
      }
    } catch (const erp::ErpError& error) {
      return error.what();
    }
    return {};
  }
};

TEST_P(EmbeddedAtomicityTest, FailingFourthStatementLeavesWhatSqlServerLeaves) {
  const auto& [c, throughOpen] = GetParam();
  conn.execute(std::string("Set XACT_ABORT ") + c.xactAbort);
  if (c.explicitTransaction) {
    conn.startTransaction();
    conn.execute("Insert Into TBLSTOK (KARTNO) Values (100)");
  }
  const std::string error = failureOf(kBatchFailingAtFour, throughOpen);
  EXPECT_NE(error.find("NOT NULL"), std::string::npos) << error;
  EXPECT_NE(error.find("[statement 4: Insert Into TBLSTOK (KARTNO) Values (104), (NULL)"),
            std::string::npos)
      << error;
  EXPECT_EQ(conn.inTransaction(), c.transactionSurvives);
  EXPECT_EQ(rows(kWritten), c.kept);
  // Nothing of an explicit transaction is committed before commit().
  EXPECT_EQ(committedRows(kWritten), c.explicitTransaction ? "" : c.kept);
  conn.commit();
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(committedRows(kWritten), c.kept);
}

const AtomicityCase kAtomicity[] = {
    {"OutsideTransactionXactAbortOff", "OFF", false, false, "101|B|1"},
    {"OutsideTransactionXactAbortOn", "ON", false, false, "101|B|1"},
    {"InsideTransactionXactAbortOff", "OFF", true, true, "100|NULL|0;101|B|1"},
    {"InsideTransactionXactAbortOn", "ON", true, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, EmbeddedAtomicityTest,
                         ::testing::Combine(::testing::ValuesIn(kAtomicity), ::testing::Bool()),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) ? "ThroughOpen" : "ThroughExecute");
                         });

// Text that cannot be lexed fails as a whole, before its first statement runs.
TEST_F(EmbeddedStockTest, TextThatCannotBeLexedRunsNoStatement) {
  for (const char* broken : {"Select KOD From TBLSTOK Where KOD = \"A1\"",
                             "Select 1 As A /* not closed", "Select 'not closed"}) {
    const std::string batch = std::string("Insert Into TBLSTOK (KARTNO) Values (60)\n") + broken;
    EXPECT_FALSE(errorOf(batch).empty()) << broken;
    EXPECT_EQ(committedRows("Select Count(*) From TBLSTOK Where KARTNO = 60"), "0") << broken;
  }
}

// One T-SQL statement that SQLite runs as several statements, or that writes several rows, and
// fails at a later one: none of it stays. Run inside a transaction with XACT_ABORT OFF, where
// only the statement itself is undone.
struct StatementCase {
  const char* name;
  const char* statement;
  const char* probe;
  const char* expected;
};

class EmbeddedStatementAtomicityTest : public EmbeddedStockTest,
                                       public ::testing::WithParamInterface<StatementCase> {};

TEST_P(EmbeddedStatementAtomicityTest, FailureAtALaterPartUndoesTheEarlierParts) {
  conn.startTransaction();
  EXPECT_FALSE(errorOf(GetParam().statement).empty());
  EXPECT_TRUE(conn.inTransaction());
  EXPECT_EQ(rows(GetParam().probe), GetParam().expected);
}

const StatementCase kStatements[] = {
    {"InsertWhoseSecondRowFails", "Insert Into TBLSTOK (KARTNO) Values (106), (NULL)",
     "Select Count(*) From TBLSTOK", "3"},
    {"DropOfATableAndAMissingOne", "Drop Table TBLHAR, TBLYOK", "Select Count(*) From TBLHAR", "3"},
    {"AlterAddingANewAndAnExistingColumn", "Alter Table TBLSTOK Add EK1 Int, KOD Int",
     "Select * From TBLSTOK Where KARTNO = 3", "3|3|C3|NULL|0|NULL|NULL|NULL|0"},
};

INSTANTIATE_TEST_SUITE_P(Parts, EmbeddedStatementAtomicityTest, ::testing::ValuesIn(kStatements),
                         [](const auto& param) { return std::string(param.param.name); });

class EmbeddedXactAbortTest : public EmbeddedStockTest {
 protected:
  // Whether a failing statement inside a transaction ends that transaction (XACT_ABORT ON).
  bool failureEndsTheTransaction() {
    conn.startTransaction();
    conn.execute("Insert Into TBLSTOK (KARTNO) Values (100)");
    EXPECT_FALSE(errorOf("Insert Into TBLSTOK (KARTNO) Values (NULL)").empty());
    const bool ended = !conn.inTransaction();
    conn.rollback();
    return ended;
  }
};

TEST_F(EmbeddedXactAbortTest, LastsAcrossBatchesUntilChangedOrReconnected) {
  EXPECT_FALSE(failureEndsTheTransaction());
  conn.execute("set xact_abort on");
  EXPECT_TRUE(failureEndsTheTransaction());
  EXPECT_TRUE(failureEndsTheTransaction());
  conn.execute("SET XACT_ABORT OFF");
  EXPECT_FALSE(failureEndsTheTransaction());
  conn.execute("Set Xact_Abort On");
  conn.connect({dir.path().string(), "ZTTEST", "", ""});
  EXPECT_FALSE(failureEndsTheTransaction());
}

TEST_F(EmbeddedXactAbortTest, TakesEffectForTheRestOfItsOwnBatch) {
  conn.startTransaction();
  conn.execute("Insert Into TBLSTOK (KARTNO) Values (100)");
  EXPECT_FALSE(errorOf("SET XACT_ABORT ON\nInsert Into TBLSTOK (KARTNO) Values (NULL)").empty());
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(rows("Select Count(*) From TBLSTOK Where KARTNO = 100"), "0");
}

TEST_F(EmbeddedXactAbortTest, UnknownValueIsRefusedAndChangesNothing) {
  conn.execute("SET XACT_ABORT ON");
  for (const char* batch : {"SET XACT_ABORT MAYBE", "SET XACT_ABORT", "SET XACT_ABORT ON OFF"}) {
    EXPECT_NE(errorOf(batch).find("unsupported T-SQL: SET XACT_ABORT"), std::string::npos) << batch;
  }
  EXPECT_NE(errorOf("SET XACT_ABORT MAYBE").find("SET XACT_ABORT MAYBE"), std::string::npos);
  EXPECT_TRUE(failureEndsTheTransaction());
}

}  // namespace
}  // namespace zt::test
