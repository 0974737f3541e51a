// The rows the data update stores from downloaded records: every column of the table is filled
// from the field of the same name, values keep their exact form through SQLite, and the two
// columns that are not copied as received never are.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "common/date_text.h"
#include "common/master_records.h"
#include "common/number_text.h"
#include "common/store_records.h"
#include "mobile/core/local_database.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/password_hash.h"
#include "mobile/core/record_converters.h"
#include "mobile/core/record_inserts.h"
#include "mobile/core/sql_values.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

// Every field a value of its own; every text with a quote, double quotes and Turkish letters.
template <class R>
R distinctRecord() {
  // The record is value-initialised, so Reserved fields, which the loop skips, stay zero.
  R record{};
  int n = 0;
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    // n counts from 1 across all fields, so each field gets a value no other field has: a third
    // field would hold 2993 as I32 or 3.5 as F32.
    ++n;
    switch (field.kind) {
      case wire::FieldKind::U16:
        record.*(field.u16) = static_cast<std::uint16_t>(n);
        break;
      case wire::FieldKind::I32:
        record.*(field.i32) = 1000 * n - 7;
        break;
      case wire::FieldKind::F32:
        record.*(field.f32) = static_cast<float>(n) + 0.5f;
        break;
      case wire::FieldKind::F64:
        record.*(field.f64) = n + 0.1 * 125;  // 12.5, 13.5, ...
        break;
      case wire::FieldKind::Date:
        record.*(field.f64) = 46000 + n + 0.25;  // 06:00 of a day in 2025/2026
        break;
      case wire::FieldKind::Text255:
      case wire::FieldKind::Text64:
        // The field name keeps each text distinct, the single and double quotes exercise SQL
        // quoting, and the Turkish letters exercise the UTF-8 path.
        record.*(field.text) = "Ö'ğ \"" + std::string(field.name) + "\" şİç''";
        break;
      case wire::FieldKind::Reserved:
        break;
    }
  }
  // Through the wire and back, as the terminal receives it.
  Bytes block;
  // Later comparisons use the decoded record, so whatever the wire form does to a value is already
  // in the expected value.
  wire::appendRecord(block, record);
  return wire::decodeRecord<R>(block);
}

class ConvertersTest : public testing::Test {
 protected:
  // Each test gets a fresh schema in its own temporary folder.
  ConvertersTest() {
    CreateDatabase(home_.path() / "ZENTARO.DB");
    db_.open(home_.path() / "ZENTARO.DB");
  }

  // Stores the received bytes of `record` with the prepared insert `make` gives.
  template <class R>
  void insert(const R& record, RecordInsert (*make)(LocalDatabase&)) {
    Bytes bytes;
    wire::appendRecord(bytes, record);
    // The database lock is held while the prepared insert runs.
    const auto guard = db_.lock();
    make(db_).insert(bytes);
  }

  // Inserts `record` with `make` and checks every copied column of the one row of `table`
  // against the field of the same name.
  template <class R>
  QueryResult insertAndCheck(const std::string& table, const R& record,
                             RecordInsert (*make)(LocalDatabase&),
                             const std::vector<std::string_view>& notCopied) {
    insert(record, make);
    const QueryResult row = db_.query("SELECT * FROM " + table);
    EXPECT_EQ(row.size(), 1u);
    // Stops before reading row 0 of a result that has no rows or several.
    if (row.size() != 1) return row;
    std::size_t checked = 0;
    for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
      // Fields without a column are skipped here; the count at the end catches any column that has
      // no field.
      if (field.kind == wire::FieldKind::Reserved || !row.hasColumn(field.name)) continue;
      if (std::find(notCopied.begin(), notCopied.end(), field.name) != notCopied.end()) continue;
      SCOPED_TRACE(table + "." + std::string(field.name));
      ++checked;
      switch (field.kind) {
        case wire::FieldKind::U16:
          EXPECT_EQ(row.integer(0, field.name), record.*(field.u16));
          break;
        case wire::FieldKind::I32:
          EXPECT_EQ(row.integer(0, field.name), record.*(field.i32));
          break;
        case wire::FieldKind::F32:
          EXPECT_EQ(row.number(0, field.name), record.*(field.f32));
          break;
        case wire::FieldKind::F64:
          EXPECT_EQ(row.number(0, field.name), record.*(field.f64));
          break;
        case wire::FieldKind::Date:
          // Dates are stored as ISO text, so the field is formatted the same way before it is
          // compared.
          EXPECT_EQ(row.text(0, field.name), formatIsoDateTime(record.*(field.f64)));
          break;
        default:
          EXPECT_EQ(row.text(0, field.name), record.*(field.text));
          break;
      }
    }
    // Every column but ID (and the skipped ones) came from a field.
    const std::size_t skipped = row.hasColumn("RESIM") ? 2 : 1;
    EXPECT_EQ(checked + notCopied.size() + skipped, localTable(table).columns.size());
    return row;
  }

  test::TempDir home_;
  LocalDatabase db_;
};

TEST_F(ConvertersTest, MasterRecordsFillEveryColumnWithTheFieldOfTheSameName) {
  insertAndCheck("TBLSTOKLAR", distinctRecord<wire::TStokRec>(), &stokInsert, {});
  insertAndCheck("TBLBIRIMLEREX", distinctRecord<wire::TBirimRec>(), &birimInsert, {});
  insertAndCheck("TBLDEPOLAR", distinctRecord<wire::TDepoRec>(), &depoInsert, {});
  insertAndCheck("TBLBAYRAKKODLARI", distinctRecord<wire::TBayrakKodRec>(), &bayrakKodInsert, {});
  const QueryResult customer =
      insertAndCheck("TBLCARI", distinctRecord<wire::TCariRec>(), &cariInsert, {"INTERNETSIFRE"});
  // INTERNETSIFRE is written as empty text rather than NULL, and RESIM stays NULL.
  EXPECT_EQ(customer.text(0, "INTERNETSIFRE"), "");
  EXPECT_FALSE(customer.isNull(0, "INTERNETSIFRE"));
  EXPECT_TRUE(customer.isNull(0, "RESIM"));
}

TEST_F(ConvertersTest, StaffPasswordIsStoredOnlyAsAHashThatVerifies) {
  auto staff = distinctRecord<wire::TPersonelRec>();
  staff.PASSWORD = "a'bç1234";
  // PASSWORD is left out of the field check because it holds a hash, and the plain text's digits
  // must not appear in it.
  const QueryResult row = insertAndCheck("TBLPERSONEL", staff, &personelInsert, {"PASSWORD"});
  const std::string stored = row.text(0, "PASSWORD");
  EXPECT_EQ(stored.find("1234"), std::string::npos);
  EXPECT_TRUE(verifyPassword(stored, "a'bç1234"));
  EXPECT_TRUE(verifyPassword(stored, "A'Bç1234"));  // folded like the login folds it
  EXPECT_FALSE(verifyPassword(stored, "a'bç1235"));
  EXPECT_TRUE(row.isNull(0, "RESIM"));
}

TEST_F(ConvertersTest, ZeroDatesAndZeroNumbersKeepTheirFixedForms) {
  insert(wire::TStokRec{}, &stokInsert);
  const QueryResult row = db_.query("SELECT KAYITTARIHI, SATF1DTARIH, MALIYET FROM TBLSTOKLAR");
  // The zero date serial is written as 1899-12-30 00:00:00, and a zero number as 0.
  EXPECT_EQ(row.text(0, "KAYITTARIHI"), "1899-12-30 00:00:00");
  EXPECT_EQ(row.text(0, "SATF1DTARIH"), "1899-12-30 00:00:00");
  EXPECT_EQ(row.text(0, "MALIYET"), "0");
}

TEST_F(ConvertersTest, FixedStatementsOfTheSmallTablesStoreTheirFields) {
  // The fields in order are the printer port text, then twelve integers from 2 to 13, matched to
  // their columns below.
  wire::TYetkiRec permission{"CO'M4", 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  db_.execute(insertYetki(permission));
  const QueryResult p = db_.query("SELECT * FROM TBLYETKILER");
  EXPECT_EQ(p.text(0, "YAZICIPORTU"), "CO'M4");
  const std::pair<const char*, std::int32_t> expected[] = {
      {"DEPOID", 2},          {"KASAID", 3},     {"PERSONELID", 4},    {"CARILISTELEME", 5},
      {"TARIHDEGISTIR", 6},   {"FATURASIL", 7},  {"TAHSILATSIL", 8},   {"KDVDAHILFIYAT", 9},
      {"SATIRBIRLESTIR", 10}, {"EKSISATIS", 11}, {"ISKONTOYAPAR", 12}, {"FIYATDEGISTIR", 13}};
  for (const auto& [column, value] : expected) EXPECT_EQ(p.integer(0, column), value) << column;

  // Each row is read back as one '/'-joined text, so the quotes, the Turkish letters and 12.5 must
  // keep their exact form.
  db_.execute(insertDizayn({3, 4, "<FIRMA'ADI>"}));
  insert(wire::TEnvanterRec{5, 6, 12.5}, &envanterInsert);
  db_.execute(insertStokHareketTanim({7, "Fire çıkışı", 0}));
  insert(wire::TMuadilKodRec{8, "869'0"}, &muadilKodInsert);
  EXPECT_EQ(db_.scalarText("SELECT PRNTYPE || '/' || ISLEM || '/' || PRNDATA FROM TBLPRINTER"),
            "3/4/<FIRMA'ADI>");
  EXPECT_EQ(db_.scalarText("SELECT DEPOID || '/' || STOKID || '/' || ENVANTER FROM "
                           "TBLDEPOENVANTER"),
            "5/6/12.5");
  EXPECT_EQ(db_.scalarText("SELECT EXTERNALID || '/' || ACIKLAMA || '/' || GIRIS FROM "
                           "TBLSTOKHAREKETTANIMLAR"),
            "7/Fire çıkışı/0");
  EXPECT_EQ(db_.scalarText("SELECT BIRIMKARTNO || '/' || BARKOD FROM TBLBIRIMMUADILKOD"),
            "8/869'0");
}

TEST_F(ConvertersTest, RegionAndProtocolDetailsPointToTheHeaderInsertedBeforeThem) {
  // Each detail names no region. The join pairing personnel 1 with customer 100 and 2 with 200
  // shows that each detail points to the region inserted just before it.
  for (int region = 1; region <= 2; ++region) {
    db_.execute(insertBolge({region * 10, region}));
    db_.execute(insertBolgeCari({region * 100}));
  }
  EXPECT_EQ(db_.scalarText("SELECT GROUP_CONCAT(B.PERSONEL || ':' || D.CARIID) FROM "
                           "TBLBOLGELERDETAY D JOIN TBLBOLGELER B ON B.ID = D.BOLGEID"),
            "1:100,2:200");

  // Dates go in as serials and come back as formatIsoDateTime text; the customer detail's
  // PROTOKOLID must equal the header's generated ID.
  db_.execute(insertProtokol({9, 46000.0, 46030.5, 0, 0, 1}));
  db_.execute(insertProtokolCari({1, 2, "PEŞİN'"}));
  db_.execute(insertProtokolStok({3, 4, 1, "ST'1", 12.5, 1.25, 0, 0, 0}));
  const QueryResult head = db_.query("SELECT * FROM TBLPROTOKOLBASLIK");
  EXPECT_EQ(head.text(0, "BASLAMA"), formatIsoDateTime(46000.0));
  EXPECT_EQ(head.text(0, "BITIS"), formatIsoDateTime(46030.5));
  EXPECT_EQ(head.integer(0, "KDVDAHIL"), 1);
  EXPECT_EQ(db_.scalarText("SELECT PROTOKOLID || '/' || FLDVALUE FROM TBLPROTOKOLCARI"),
            formatInteger(head.integer(0, "ID")) + "/PEŞİN'");
  EXPECT_EQ(db_.scalarText("SELECT FLDVALUE || '/' || FIYAT || '/' || ISKONTO1 FROM "
                           "TBLPROTOKOLSTOK"),
            "ST'1/12.5/1.25");
}

// Numbers are written with 15 significant digits and a dot: 123456789012345.67 rounds to
// 123456789012346, -0.0 becomes 0, small values take exponent form, and NaN or infinity becomes
// NULL.
TEST(SqlValues, NumbersAreShortWithFifteenDigitsAndADot) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.5, "12.5"},
      {2, "2"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},  // binary noise beyond 15 digits is not written
      {-1234567.25, "-1234567.25"},
      {123456789012345.67, "123456789012346"},
      {1e-5, "1e-05"},
      {std::numeric_limits<double>::quiet_NaN(), "NULL"},
      {std::numeric_limits<double>::infinity(), "NULL"},
  };
  // A comma locale must not change anything (where the machine has one).
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // The result is not checked, so without a German locale the loop runs in the current one. The
  // previous name was copied into a string because the next setlocale call may overwrite the
  // buffer it returned.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const auto& c : cases) EXPECT_EQ(sqlNumber(c.value), c.text) << c.text;
  // Restoring the locale keeps later tests in this process unaffected.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(SqlValues, TextsAndDatesAreQuotedLiterals) {
  // Each single quote is doubled and the whole text is wrapped in quotes, so two quotes become
  // four.
  EXPECT_EQ(sqlText("O'Brien ''x"), "'O''Brien ''''x'");
  // Serial 0 gives the same fixed date text as the stored zero dates.
  EXPECT_EQ(sqlDateTimeText(0), "'1899-12-30 00:00:00'");
  EXPECT_EQ(sqlDateTimeText(46000.75), "'" + formatIsoDateTime(46000.75) + "'");
  EXPECT_EQ(sqlInteger(-42), "-42");
}

}  // namespace
}  // namespace zt::mobile
