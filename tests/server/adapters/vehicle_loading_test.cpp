/*
 * Tests that ReadAracYukleme writes a vehicle loading block into a header table and a line table,
 * with every line's BASLIKID set to the ID of the header just inserted. The block is a header
 * (driver, plate, phone, departure time) followed by lines of external ID and quantity. Each test
 * calls `post`, which wraps the adapter call in a transaction and rolls back on any exception.
 * SetUp makes both plain and `P_` tables and adds one older header, so the new header always gets
 * ID 2. The tests check the stored rows, the single SQL batch the adapter sends, the table prefix,
 * blocks too short to hold a line, and rollback when a line insert fails.
 */
#include <gtest/gtest.h>

#include "common/document_blocks.h"
#include "common/wire_date.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

class ReadAracYuklemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both table sets are created in every test so the prefix test can show that the unprefixed
    // tables stay empty.
    for (const std::string prefix : {"", "P_"}) {
      f.erp->execute("CREATE TABLE " + prefix +
                     "TBLARACYUKLEMEBASLIK (ID INTEGER PRIMARY KEY AUTOINCREMENT, SOFOR "
                     "NVARCHAR(128), PLAKA NVARCHAR(16), CEPTEL NVARCHAR(32), CIKISTARIHI "
                     "DATETIME)");
      f.erp->execute("CREATE TABLE " + prefix +
                     "TBLARACYUKLEMEDETAY (ID INTEGER PRIMARY KEY AUTOINCREMENT, BASLIKID "
                     "INTEGER, EXTERNALID INTEGER, MIKTAR FLOAT, TESLIMALAN NVARCHAR(64))");
    }
    // An older loading, so the new one's header is not the first row.
    f.erp->execute("INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR) VALUES ('eski')");
  }

  // The driver's name has Turkish letters and an apostrophe, so both the N'' literal and quote
  // doubling are exercised. The departure time has 50 seconds, which the stored text drops.
  static Bytes loading(std::vector<wire::TAracYuklemeSatirRec> lines) {
    wire::VehicleLoadingBlock block;
    block.header.SOFOR = "Şükrü O'Neil";
    block.header.PLAKA = "34 ABC 12";
    block.header.CEPTEL = "0532 000 00 00";
    block.header.CIKISTARIHI = wire::toWireDate({2025, 3, 7, 14, 35, 50, 0});
    block.lines = std::move(lines);
    Bytes bytes;
    wire::appendBlock(bytes, block);
    return bytes;
  }

  // As the upload handler runs it: in a transaction, rolled back when the operation fails.
  void post(ByteView block) {
    f.erp->startTransaction();
    try {
      f.adapter->ReadAracYukleme(block);
      f.erp->commit();
    } catch (...) {
      f.erp->rollback();
      throw;
    }
  }

  AdapterFixture f;
};

TEST_F(ReadAracYuklemeTest, HeaderAndLinesLandAndLinesPointToTheNewHeader) {
  // Each pair is {EXTERNALID, MIKTAR}. Both lines are expected to carry BASLIKID 2, because the
  // row added in SetUp holds ID 1.
  post(loading({{501, 3}, {502, 0.25}}));

  EXPECT_EQ(f.value("Select Count(*) From TBLARACYUKLEMEBASLIK"), "2");
  // The wire time 14:35:50 is expected back as "07.03.2025 14:35", day first and without seconds.
  EXPECT_EQ(f.value("Select SOFOR || '|' || PLAKA || '|' || CEPTEL || '|' || CIKISTARIHI "
                    "From TBLARACYUKLEMEBASLIK Where ID = 2"),
            "Şükrü O'Neil|34 ABC 12|0532 000 00 00|07.03.2025 14:35");
  EXPECT_EQ(f.value("Select group_concat(BASLIKID || ':' || EXTERNALID || ':' || MIKTAR, ' ') "
                    "From (Select * From TBLARACYUKLEMEDETAY Order By ID)"),
            "2:501:3.0 2:502:0.25");
}

TEST_F(ReadAracYuklemeTest, BatchSetsTheDateFormatAndWritesQuantitiesWithFourDecimals) {
  f.erp->clearLog();
  post(loading({{501, 3}, {502, 0.25}}));
  // The header and all lines must go to the database in one execute call, so the log holds exactly
  // one entry.
  ASSERT_EQ(f.erp->log().size(), 1u);  // one batch, one call
  const std::string batch = f.erp->log()[0];
  // rfind with position 0 only matches at the start, so the batch must begin with the date format
  // before any datetime literal. The apostrophe in O'Neil must appear doubled inside an N''
  // literal.
  EXPECT_EQ(batch.rfind("Set DateFormat DMY", 0), 0u) << batch;
  EXPECT_NE(batch.find("N'Şükrü O''Neil'"), std::string::npos) << batch;
  EXPECT_NE(batch.find("'07.03.2025 14:35'"), std::string::npos) << batch;
  // 3 and 0.25 must be written as 3.0000 and 0.2500. The leading comma and trailing space pin them
  // to the MIKTAR column right after EXTERNALID.
  EXPECT_NE(batch.find(", 501, 3.0000 "), std::string::npos) << batch;
  EXPECT_NE(batch.find(", 502, 0.2500 "), std::string::npos) << batch;
}

TEST_F(ReadAracYuklemeTest, TablePrefixOfTheAdapterIsUsed) {
  f.adapter->tablePrefix = "P_";
  post(loading({{7, 1}}));
  EXPECT_EQ(f.value("Select Count(*) From P_TBLARACYUKLEMEBASLIK"), "1");
  // The header is the first row of the empty P_ header table, so the line points at ID 1.
  EXPECT_EQ(f.value("Select BASLIKID From P_TBLARACYUKLEMEDETAY"), "1");
  EXPECT_EQ(f.value("Select Count(*) From TBLARACYUKLEMEDETAY"), "0");
}

TEST_F(ReadAracYuklemeTest, BlockWithoutALineIsIgnored) {
  Bytes headerOnly = loading({{1, 1}});
  // Cutting the last byte leaves a full header but an incomplete line. That, and the empty block
  // below, must produce no batch at all and no new header.
  headerOnly.resize(headerOnly.size() - 1);  // 1183 bytes
  f.erp->clearLog();
  post(headerOnly);
  post({});
  EXPECT_TRUE(f.erp->log().empty());
  EXPECT_EQ(f.value("Select Count(*) From TBLARACYUKLEMEBASLIK"), "1");
}

TEST_F(ReadAracYuklemeTest, FailingLineInsertReachesTheCallerAndNothingStays) {
  // The header insert succeeds and the line insert then throws. The expected count of 1 shows that
  // post's rollback removed the new header. Outside a posting frame, no HATALI.SQL file is
  // expected in the home folder.
  f.erp->execute("DROP TABLE TBLARACYUKLEMEDETAY");  // the header insert runs, the line fails
  EXPECT_THROW(post(loading({{1, 1}})), erp::ErpError);
  EXPECT_EQ(f.value("Select Count(*) From TBLARACYUKLEMEBASLIK"), "1");
  EXPECT_FALSE(std::filesystem::exists(f.home() / "HATALI.SQL"));
}

}  // namespace
}  // namespace zt::test
