// The prepared inserts of the data update store exactly the rows INSERT texts of the same values
// store: the same value and the same SQLite type in every column, for awkward numbers, dates and
// texts, straight from the received bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "common/master_records.h"
#include "common/wire_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/password_hash.h"
#include "mobile/core/record_inserts.h"
#include "mobile/core/sql_values.h"
#include "mobile/core/wire_values.h"
#include "record_insert_text.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// clang-format off
const std::vector<double> kNumbers = {
    0, -0.0, 12.5, 0.1 + 0.2, 1e-5, 123456789012345.67, 1e15, -1e15, 1e20, 999999999999999.0,
    1234567.891, -1234567.25, 2.675, 1.0 / 3, kNan, kInf, -kInf, 5e-324, 1.7976931348623157e308,
    118.9, -0.5, 7};
// clang-format on
const std::vector<double> kDates = {0, 46000.25, 46000.9999999, 46023.5, -1.5, 2958465.99999};
const std::vector<std::int32_t> kIntegers = {0, -1, 7, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()};

// UTF-16 units for a text field, written over the encoded bytes: what a peer may send beside
// what our encoder writes (a lone surrogate, a field full to its end without a NUL).
std::vector<std::uint16_t> unitsOf(std::size_t variant, std::size_t fieldUnits) {
  switch (variant % 7) {
    case 0:
      return {};
    case 1:
      return {'O', '\'', 'B', 'r', 'i', 'e', 'n', '\'', '\''};
    case 2:
      return {0x15F, 0x130, 0xE7, ' ', 0x11F, 0x20AC};  // şİç ğ€
    case 3:
      return {0xD83D, 0xDE00, 'x'};  // a pair, then ASCII
    case 4:
      return {'a', 0xD800, 'b', 0xDC00};  // lone halves
    case 5:
      return std::vector<std::uint16_t>(fieldUnits, 'Z');  // no NUL at all
    default:
      return {'a', 0, 'h', 'i', 'd'};  // what follows the NUL is not text
  }
}

// Row `row` of records R: every field a value from the lists above, shifted by its position
// so that each column meets every value over the rows.
template <class R>
Bytes awkwardRecord(std::size_t row) {
  R record{};
  std::size_t n = 0;
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    const std::size_t pick = row + n++;
    switch (field.kind) {
      case wire::FieldKind::U16:
        record.*(field.u16) = static_cast<std::uint16_t>(pick % 3 == 0 ? 65535 : pick);
        break;
      case wire::FieldKind::I32:
        record.*(field.i32) = kIntegers[pick % kIntegers.size()];
        break;
      case wire::FieldKind::F32:
        record.*(field.f32) = static_cast<float>(kNumbers[pick % kNumbers.size()]);
        break;
      case wire::FieldKind::F64:
        record.*(field.f64) = kNumbers[pick % kNumbers.size()];
        break;
      case wire::FieldKind::Date:
        record.*(field.f64) = kDates[pick % kDates.size()];
        break;
      default:
        break;
    }
  }
  Bytes bytes;
  wire::appendRecord(bytes, record);
  n = 0;
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    const std::size_t pick = row + n++;
    if (field.kind != wire::FieldKind::Text255 && field.kind != wire::FieldKind::Text64) continue;
    const auto units = unitsOf(pick, field.bytes() / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
      wire::storeU16(bytes.data() + field.offset + 2 * i, units[i]);
    }
  }
  return bytes;
}

// The INSERT text of table rows from records R, the second road the rows are compared with.
template <class R>
std::function<std::string(const R&)> textOf(std::string_view table,
                                            std::vector<std::string_view> skipped = {},
                                            std::vector<ColumnValue<R>> special = {}) {
  auto inserter =
      std::make_shared<RecordInserter<R>>(table, std::move(skipped), std::move(special));
  return [inserter](const R& record) { return inserter->statement(record); };
}

class RecordInsertTest : public testing::Test {
 protected:
  RecordInsertTest() {
    CreateDatabase(home_.path() / "ZENTARO.DB");
    db_.open(home_.path() / "ZENTARO.DB");
  }

  // Rows 1..count through the INSERT text, rows count+1..2*count through the prepared insert,
  // from the same bytes; then every column of row i compared with row i+count. With the
  // default count every column meets every value of the lists.
  template <class R>
  void expectSameRows(const std::string& table, const std::function<std::string(const R&)>& text,
                      RecordInsert (*prepared)(LocalDatabase&),
                      const std::vector<std::string>& notCompared = {},
                      std::size_t count = kNumbers.size()) {
    SCOPED_TRACE(table);
    auto guard = db_.lock();
    db_.startTransaction();
    for (std::size_t row = 0; row < count; ++row) {
      db_.execute(text(wire::decodeRecord<R>(awkwardRecord<R>(row))));
    }
    {
      RecordInsert insert = prepared(db_);
      for (std::size_t row = 0; row < count; ++row) insert.insert(awkwardRecord<R>(row));
    }
    db_.commit();
    ASSERT_EQ(db_.scalarInteger("SELECT COUNT(*) FROM " + table), 2 * count);
    for (const LocalColumn& column : localTable(table).columns) {
      const std::string name(column.name);
      if (name == "ID" ||
          std::find(notCompared.begin(), notCompared.end(), name) != notCompared.end()) {
        continue;
      }
      const std::string differing = db_.scalarText(
          "SELECT GROUP_CONCAT(a.ID || ': ' || typeof(a." + name + ") || ' ' || quote(a." + name +
          ") || ' / ' || typeof(b." + name + ") || ' ' || quote(b." + name + "), '; ') FROM " +
          table + " a JOIN " + table + " b ON b.ID = a.ID + " + std::to_string(count) +
          " WHERE NOT (typeof(a." + name + ") IS typeof(b." + name + ") AND a." + name + " IS b." +
          name + " AND quote(a." + name + ") IS quote(b." + name + "))");
      EXPECT_EQ(differing, "") << name;
    }
  }

  test::TempDir home_;
  LocalDatabase db_;
};

TEST_F(RecordInsertTest, EveryBulkTableStoresWhatItsInsertTextStores) {
  expectSameRows<wire::TStokRec>("TBLSTOKLAR", textOf<wire::TStokRec>("TBLSTOKLAR", {"RESIM"}),
                                 &stokInsert);
  expectSameRows<wire::TBirimRec>("TBLBIRIMLEREX", textOf<wire::TBirimRec>("TBLBIRIMLEREX"),
                                  &birimInsert);
  expectSameRows<wire::TCariRec>(
      "TBLCARI",
      textOf<wire::TCariRec>("TBLCARI", {"RESIM"},
                             {{"INTERNETSIFRE", [](const wire::TCariRec&) { return "''"; }}}),
      &cariInsert);
  expectSameRows<wire::TDepoRec>("TBLDEPOLAR", textOf<wire::TDepoRec>("TBLDEPOLAR"), &depoInsert);
  expectSameRows<wire::TBayrakKodRec>(
      "TBLBAYRAKKODLARI", textOf<wire::TBayrakKodRec>("TBLBAYRAKKODLARI"), &bayrakKodInsert);
  expectSameRows<wire::TEnvanterRec>(
      "TBLDEPOENVANTER", textOf<wire::TEnvanterRec>("TBLDEPOENVANTER"), &envanterInsert);
  expectSameRows<wire::TMuadilKodRec>(
      "TBLBIRIMMUADILKOD", textOf<wire::TMuadilKodRec>("TBLBIRIMMUADILKOD"), &muadilKodInsert);
}

TEST_F(RecordInsertTest, StaffGetTheSameRowsAndAPasswordHashThatVerifies) {
  // Fewer rows: each one hashes a password, slowly by design.
  expectSameRows<wire::TPersonelRec>(
      "TBLPERSONEL",
      textOf<wire::TPersonelRec>(
          "TBLPERSONEL", {"RESIM"},
          {{"PASSWORD",
            [](const wire::TPersonelRec& r) { return sqlText(hashPassword(r.PASSWORD)); }}}),
      &personelInsert, {"PASSWORD"}, 7);
  wire::TPersonelRec staff{};
  staff.PASSWORD = "a'bç1234";
  Bytes bytes;
  wire::appendRecord(bytes, staff);
  auto guard = db_.lock();
  db_.execute("DELETE FROM TBLPERSONEL");
  personelInsert(db_).insert(bytes);
  const std::string stored = db_.scalarText("SELECT PASSWORD FROM TBLPERSONEL");
  EXPECT_EQ(stored.find("1234"), std::string::npos);
  EXPECT_TRUE(verifyPassword(stored, "a'bç1234"));
}

TEST_F(RecordInsertTest, AFailingRowThrowsSqliteMessageAndTheInsertGoesOn) {
  auto guard = db_.lock();
  db_.execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON TBLDEPOENVANTER WHEN NEW.STOKID = 2 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  RecordInsert insert = envanterInsert(db_);
  const auto row = [](std::int32_t stock) {
    Bytes bytes;
    wire::appendRecord(bytes, wire::TEnvanterRec{1, stock, 2.5});
    return bytes;
  };
  insert.insert(row(1));
  try {
    insert.insert(row(2));
    FAIL() << "the refused row was stored";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("disk full"), std::string::npos) << e.what();
  }
  insert.insert(row(3));
  EXPECT_EQ(db_.scalarText("SELECT GROUP_CONCAT(STOKID) FROM TBLDEPOENVANTER"), "1,3");
  EXPECT_THROW(insert.insert(ByteView(row(4)).first(10)), std::out_of_range);
}

TEST(WireValues, NumberLiteralsAreTheValuesOfSqlNumberTexts) {
  for (const double value : kNumbers) {
    SCOPED_TRACE(sqlNumber(value));
    const NumberLiteral literal = numberLiteral(value);
    const std::string text = sqlNumber(value);
    switch (literal.kind) {
      case NumberLiteral::Kind::Null:
        EXPECT_EQ(text, "NULL");
        break;
      case NumberLiteral::Kind::Integer:
        EXPECT_EQ(sqlInteger(literal.integer), text);
        break;
      case NumberLiteral::Kind::Real:
        EXPECT_EQ(std::string(literal.text, literal.length), text);
        EXPECT_NE(text.find_first_of(".e"), std::string::npos);
        break;
    }
  }
}

TEST(WireValues, TextFieldsReadAsReadWireTextReadsThem) {
  std::string reused = "left over from the row before";
  for (std::size_t variant = 0; variant < 7; ++variant) {
    Bytes field(wire::kText64.bytes(), 0);
    const auto units = unitsOf(variant, wire::kText64.units);
    for (std::size_t i = 0; i < units.size(); ++i) wire::storeU16(field.data() + 2 * i, units[i]);
    readWireTextInto(field, reused);
    EXPECT_EQ(reused, wire::readWireText(field)) << variant;
    // An odd trailing byte is no unit.
    readWireTextInto(ByteView(field).first(7), reused);
    EXPECT_EQ(reused, wire::readWireText(ByteView(field).first(7))) << variant;
  }
}

}  // namespace
}  // namespace zt::mobile
