// Wire records filled from local rows, and the two lengths texts may take in them.
#include "mobile/core/upload_records.h"

#include <gtest/gtest.h>

#include "common/document_records.h"
#include "common/wire_date.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

// Each test gets a fresh database file holding one cheque row in a table whose TUTARI and ODENEN
// columns are declared int.
class UploadRecords : public testing::Test {
 protected:
  void SetUp() override {
    // The database is opened inside home's folder. Members are destroyed in reverse order, so db
    // closes before home is torn down.
    db.open(home.path() / "records.db");
    // TUTARI and ODENEN declared int as in the terminal's cheque table.
    db.execute(
        "CREATE TABLE TBLCEKGIRIS (ID integer PRIMARY KEY AUTOINCREMENT, BASLIKID int, BANKA "
        "nVarChar(32), SUBE nVarChar(32), HESAPNO nVarChar(32), BELGENO nVarChar(32), PORTFOYNO "
        "nVarChar(32), KESIDEYERI nVarChar(32), KESIDEEDEN nVarChar(32), TUTARI int, VADE "
        "datetime, KESIDETARIHI datetime, KUR Extended, DOVIZID int, STATUS int, KAYITTARIHI "
        "datetime, SIRANO int, ODENEN int, BANKAID int, CIROEDEN nVarChar(32));"
        "INSERT INTO TBLCEKGIRIS (BASLIKID, BANKA, TUTARI, VADE, KUR, SIRANO, ODENEN, BANKAID) "
        "VALUES (4, 'Ziraat Bankası', 150.75, '2026-06-30 14:30:00', 1.5, 2, 20.25, 3)");
  }

  test::TempDir home;
  LocalDatabase db;
};

TEST_F(UploadRecords, EveryFieldTakesItsColumnByTheFieldsKind) {
  const QueryResult rows = db.query("Select * From TBLCEKGIRIS");
  // recordFromRow reads row 0 and fills each field of the record from the column of the same name,
  // converting by the field's type.
  const auto cheque = recordFromRow<wire::TCekRec>(rows, 0);
  EXPECT_EQ(cheque.BASLIKID, 4);
  EXPECT_EQ(cheque.BANKA, "Ziraat Bankası");
  EXPECT_DOUBLE_EQ(cheque.TUTARI, 150.75);  // the fraction SQLite kept in an int column
  EXPECT_DOUBLE_EQ(cheque.ODENEN, 20.25);
  EXPECT_DOUBLE_EQ(cheque.KUR, 1.5);
  EXPECT_EQ(cheque.SIRANO, 2);
  EXPECT_EQ(cheque.BANKAID, 3);
  // The stored text date comes back in the wire date form, so it is compared with the same civil
  // time converted through toWireDate.
  EXPECT_DOUBLE_EQ(cheque.VADE, wire::toWireDate({2026, 6, 30, 14, 30, 0, 0}));
  EXPECT_EQ(cheque.KESIDETARIHI, 0);  // NULL: no date
  // SUBE is NULL in the row, and a text field reads NULL as an empty string.
  EXPECT_EQ(cheque.SUBE, "");
}

TEST_F(UploadRecords, FieldsNotFromTheRowStayZeroAndAMissingColumnIsAnError) {
  const QueryResult rows = db.query("Select * From TBLCEKGIRIS");
  // The third argument lists fields not to take from the row, so BANKAID stays 0 although the row
  // holds 3.
  EXPECT_EQ(recordFromRow<wire::TCekRec>(rows, 0, {"BANKAID"}).BANKAID, 0);
  const QueryResult partial = db.query("Select BASLIKID, BANKA From TBLCEKGIRIS");
  // A column the record needs but the result lacks is a DatabaseError, not a silent zero.
  EXPECT_THROW(recordFromRow<wire::TCekRec>(partial, 0), DatabaseError);
}

TEST(UploadRecordTexts, FullLengthRecordsFillTheArrayWhereOthersKeepATerminatingZero) {
  const std::string sixtyFive(65, 'A');
  const std::string threeHundred(300, 'B');
  wire::TSayimRec count;
  count.BARKOD = threeHundred;
  wire::TSeriNoRec serial{sixtyFive};

  Bytes full;
  appendRecordFullTexts(full, count);
  Bytes cut;
  wire::appendRecord(cut, serial);
  Bytes fullSerial;
  appendRecordFullTexts(fullSerial, serial);

  ASSERT_EQ(full.size(), wire::recordSize<wire::TSayimRec>);
  // With full texts, a 300-character barcode is cut to exactly 256 characters, the whole array
  // with no terminating zero, and the record keeps its fixed size.
  EXPECT_EQ(wire::decodeRecord<wire::TSayimRec>(full).BARKOD, std::string(256, 'B'));
  // Plain appendRecord keeps room for a terminating zero, so 65 characters come back as 63.
  EXPECT_EQ(wire::decodeRecord<wire::TSeriNoRec>(cut).text, std::string(63, 'A'));
  // The full-text form keeps all 65 characters.
  EXPECT_EQ(wire::decodeRecord<wire::TSeriNoRec>(fullSerial).text, sixtyFive);
}

}  // namespace
}  // namespace zt::mobile
