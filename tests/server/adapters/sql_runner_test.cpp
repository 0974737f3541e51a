/*
 * Checks how the adapter runs SQL on the ERP connection: ExecQuery for batches and opens, openQ
 * and closeQ on queries, and GetDBValue for single values. Outside a PostingFrame, a failed batch
 * is rolled back, written with its error text to HATALI.SQL and reported as false, and a
 * successful batch or opened query commits any open transaction. Inside a frame nothing commits
 * and every failure is raised as FailedBatch. Failed opens and GetDBValue calls outside a frame
 * report to the operator through the fixture's notices.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/adapters/posting_frame.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

class SqlRunnerTest : public ::testing::Test {
 protected:
  // Each test starts with table T on a fresh double in a new scratch folder.
  void SetUp() override { f.erp->execute("CREATE TABLE T (A INTEGER, B VARCHAR(10))"); }

  std::string failureFile() const { return f.readFile(f.home() / "HATALI.SQL"); }

  AdapterFixture f;
};

TEST_F(SqlRunnerTest, FailedBatchIsRolledBackWrittenToTheFailureFileAndNotRaised) {
  f.erp->startTransaction();  // a caller's own transaction, not a posting frame
  // The batch has two statements, so the test shows that the successful first insert is undone
  // along with the failing one.
  const std::string batch = "Insert Into T (A) Values (1);\r\nInsert Into MISSING (A) Values (2);";
  bool ok = true;
  EXPECT_NO_THROW(ok = f.adapter->ExecQuery(batch, false));

  EXPECT_FALSE(ok);
  EXPECT_FALSE(f.erp->inTransaction());
  EXPECT_EQ(f.value("Select Count(*) From T"), "0");
  const std::string written = failureFile();
  // rfind at position 0 checks that the file starts with the batch plus CRLF, before the error's
  // comment lines.
  EXPECT_EQ(written.rfind(batch + "\r\n", 0), 0u) << written;  // the batch, runnable as it is
  EXPECT_NE(written.find("-- no such table: MISSING"), std::string::npos) << written;
  EXPECT_TRUE(f.notices.empty());
}

// HATALI.SQL holds only the latest failure, not a growing history.
TEST_F(SqlRunnerTest, SecondFailureReplacesTheFailureFile) {
  f.adapter->ExecQuery("Insert Into FIRST_MISSING (A) Values (1)", false);
  f.adapter->ExecQuery("Insert Into SECOND_MISSING (A) Values (1)", false);
  const std::string written = failureFile();
  EXPECT_EQ(written.find("FIRST_MISSING"), std::string::npos) << written;
  EXPECT_EQ(written.rfind("Insert Into SECOND_MISSING (A) Values (1)\r\n", 0), 0u) << written;
}

TEST_F(SqlRunnerTest, EveryLineOfTheErrorTextBecomesAComment) {
  const std::string batch = "Select 1 /* BOOM\nsecond line */";
  f.erp->failWhenContains("BOOM\nsecond");  // its message then spans two lines
  f.adapter->ExecQuery(batch, false);
  // The LF inside the error text becomes CRLF and each line gets its own "-- " prefix, so the file
  // stays runnable SQL.
  EXPECT_EQ(failureFile(), batch + "\r\n-- forced failure on 'BOOM\r\n-- second'\r\n");
}

// ExecQuery commits a transaction it did not start, and the later rollback proves that both rows
// stayed.
TEST_F(SqlRunnerTest, SuccessfulBatchCommitsTheOpenTransaction) {
  f.erp->startTransaction();
  EXPECT_TRUE(
      f.adapter->ExecQuery("Insert Into T (A) Values (1);\nInsert Into T (A) Values (2);", false));
  EXPECT_FALSE(f.erp->inTransaction());
  f.erp->rollback();  // nothing left to undo
  EXPECT_EQ(f.value("Select Count(*) From T"), "2");
  EXPECT_FALSE(std::filesystem::exists(f.home() / "HATALI.SQL"));
}

// Opening a query commits pending work just as a batch does.
TEST_F(SqlRunnerTest, OpeningAQueryCommitsTheOpenTransactionToo) {
  f.erp->startTransaction();
  f.erp->execute("Insert Into T (A) Values (1)");
  f.adapter->openQ("Select A From T", nullptr);
  EXPECT_FALSE(f.erp->inTransaction());
  f.erp->rollback();
  EXPECT_EQ(f.value("Select Count(*) From T"), "1");
}

// Inside a posting frame a read or a batch must neither commit the frame's work nor go on after a
// failure as if nothing had happened.
TEST_F(SqlRunnerTest, InsideAPostingFrameNothingCommitsEarly) {
  {
    // While the frame exists, ExecQuery, openQ and GetDBValue all work inside its transaction.
    // Leaving the scope without a commit rolls the insert back.
    adapters::PostingFrame frame(*f.adapter);
    EXPECT_TRUE(f.adapter->ExecQuery("Insert Into T (A) Values (1)", false));
    f.adapter->openQ("Select A From T", nullptr);
    EXPECT_EQ(f.adapter->GetDBValue("Select Count(*) From T", std::int64_t{0}), 1);
    EXPECT_TRUE(f.erp->inTransaction());
  }  // never committed
  EXPECT_EQ(f.value("Select Count(*) From T"), "0");
}

TEST_F(SqlRunnerTest, InsideAPostingFrameEveryFailureIsRaisedWithItsBatch) {
  const std::string batch = "Insert Into T (A) Values (1);\r\nInsert Into MISSING (A) Values (2);";
  // These are the ways to fail inside a frame: a batch, an open, and GetDBValue for integers and
  // for text. Each frame's insert of 7 must vanish.
  const std::function<void()> failing[] = {
      [&] { f.adapter->ExecQuery(batch, false); },
      [&] { f.adapter->ExecQuery("Select A From MISSING", true); },
      [&] { f.adapter->GetDBValue("Select A From MISSING", std::int64_t{-1}); },
      [&] { f.adapter->GetDBValue("Select A From MISSING", "d"); },
  };
  for (std::size_t i = 0; i < std::size(failing); ++i) {
    adapters::PostingFrame frame(*f.adapter);
    f.erp->execute("Insert Into T (A) Values (7)");
    EXPECT_THROW(failing[i](), adapters::FailedBatch) << i;
  }
  EXPECT_EQ(f.value("Select Count(*) From T"), "0");
  EXPECT_TRUE(f.notices.empty());  // kept with the upload, not shown in a box
  // After all four failures the file still starts with the batch, so the three read failures did
  // not replace it.
  EXPECT_EQ(failureFile().rfind(batch + "\r\n", 0), 0u);
  // The raised FailedBatch carries the exact batch text.
  try {
    adapters::PostingFrame frame(*f.adapter);
    f.adapter->ExecQuery(batch, false);
    FAIL() << "not raised";
  } catch (const adapters::FailedBatch& e) {
    EXPECT_EQ(e.batch, batch);
  }
}

// With open set and a query object given, ExecQuery leaves the query on its first row and keeps
// its sql. next moves to each later row and gives false after the last, and closeQ clears sql and
// makes the query inactive.
TEST_F(SqlRunnerTest, OpenedQueryStandsOnItsFirstRow) {
  f.erp->execute("Insert Into T (A, B) Values (7, 'x'); Insert Into T (A, B) Values (8, 'y')");
  auto query = f.adapter->CreateQ();
  EXPECT_TRUE(f.adapter->ExecQuery("Select A, B From T Order By A", true, query.get()));
  ASSERT_TRUE(query->hasRow());
  EXPECT_EQ(query->sql, "Select A, B From T Order By A");
  EXPECT_EQ(query->rows().integer("A"), 7);
  ASSERT_TRUE(query->next());
  EXPECT_EQ(query->rows().text("B"), "y");
  EXPECT_FALSE(query->next());

  f.adapter->closeQ(query.get());
  EXPECT_FALSE(query->active());
  EXPECT_EQ(query->sql, "");
}

TEST_F(SqlRunnerTest, FailedOpenTellsTheOperatorAndLeavesTheQueryClosed) {
  f.erp->execute("Insert Into T (A) Values (1)");
  // An active scratch query is opened first, to show that a failed open closes it.
  f.adapter->openQ("Select A From T", nullptr);
  ASSERT_TRUE(f.adapter->tempQ().active());

  EXPECT_FALSE(f.adapter->ExecQuery("Select A From MISSING", true));
  ASSERT_EQ(f.notices.size(), 1u);
  EXPECT_NE(f.notices[0].find("no such table: MISSING"), std::string::npos);
  EXPECT_FALSE(f.adapter->tempQ().active());
  EXPECT_FALSE(f.adapter->tempQ().hasRow());
  // A closed query gives no rows; rows() throws ErpError.
  EXPECT_THROW(f.adapter->tempQ().rows(), erp::ErpError);
  EXPECT_FALSE(std::filesystem::exists(f.home() / "HATALI.SQL"));
}

// The first column is taken, which is B before A in the first select. NULL and no row both give
// the default, for text and for integers, with no notice.
TEST_F(SqlRunnerTest, GetDBValueGivesTheFirstColumnOrTheDefault) {
  f.erp->execute("Insert Into T (A, B) Values (5, 'beş'); Insert Into T (A, B) Values (6, NULL)");
  EXPECT_EQ(f.adapter->GetDBValue("Select B, A From T Where A = 5", "def"), "beş");
  EXPECT_EQ(f.adapter->GetDBValue("Select B From T Where A = 6", "def"), "def");   // NULL
  EXPECT_EQ(f.adapter->GetDBValue("Select B From T Where A = 99", "def"), "def");  // no row
  EXPECT_EQ(f.adapter->GetDBValue("Select Count(*) From T", std::int64_t{-1}), 2);
  EXPECT_EQ(f.adapter->GetDBValue("Select B From T Where A = 6", std::int64_t{-1}), -1);
  EXPECT_EQ(f.adapter->GetDBValue("Select A From T Where A = 99", std::int64_t{-1}), -1);
  EXPECT_TRUE(f.notices.empty());
}

// GetDBValue uses its own query, so the scratch query opened by openQ keeps its current row.
TEST_F(SqlRunnerTest, GetDBValueLeavesTheScratchQueryAlone) {
  f.erp->execute("Insert Into T (A) Values (1)");
  f.adapter->openQ("Select A From T", nullptr);
  f.adapter->GetDBValue("Select 2", std::int64_t{0});
  ASSERT_TRUE(f.adapter->tempQ().hasRow());
  EXPECT_EQ(f.adapter->tempQ().rows().integer("A"), 1);
}

TEST_F(SqlRunnerTest, IntegerGetDBValueConvertsTextAndDecimals) {
  struct Case {
    const char* select;
    std::int64_t expected;
  } const cases[] = {
      {"Select '42'", 42},
      {"Select ' 42 '", 42},
      {"Select '-7'", -7},
      {"Select 12.6", 13},
      {"Select -12.6", -13},
      {"Select '3.0'", 3},
      {"Select 9223372036854775807", 9223372036854775807},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.adapter->GetDBValue(c.select, std::int64_t{0}), c.expected) << c.select;
  }
  EXPECT_THROW(f.adapter->GetDBValue("Select 'abc'", std::int64_t{0}), erp::ErpError);
  EXPECT_THROW(f.adapter->GetDBValue("Select 1e300", std::int64_t{0}), erp::ErpError);
}

// Outside a frame, a failing select gives the caller's default and adds one notice per call.
TEST_F(SqlRunnerTest, FailingGetDBValueTellsTheOperatorAndGivesTheDefault) {
  EXPECT_EQ(f.adapter->GetDBValue("Select A From MISSING", std::int64_t{-3}), -3);
  EXPECT_EQ(f.adapter->GetDBValue("Select A From MISSING", "d"), "d");
  EXPECT_EQ(f.notices.size(), 2u);
}

}  // namespace
}  // namespace zt::test
