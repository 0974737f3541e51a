#pragma once
// Wire records filled from a result row by field name: an ERP table whose columns carry the
// record's field names converts with no per-record code.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/record_layout.h"
#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

// A column value as the record's integer field holds it; out-of-range values are clamped so
// that a foreign database can never make the conversion undefined.
std::int32_t toInt32Field(std::int64_t value);
std::uint16_t toU16Field(std::int64_t value);

// Fills records R from the rows of one result set. The columns are looked up by the fields'
// names on the first row and read by position after that, so one reader serves one result set.
template <class R>
class RecordReader {
 public:
  // Fills every named field of `record` from the column of the same name on the current row.
  // Throws erp::ErpError when the rows lack one of the record's columns.
  void fill(const erp::ResultSet& rows, R& record) {
    if (!resolved_) resolve(rows);
    std::size_t k = 0;
    for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
      const std::size_t at = positions_[k++];
      switch (field.kind) {
        case wire::FieldKind::U16:
          record.*(field.u16) = toU16Field(rows.integerAt(at));
          break;
        case wire::FieldKind::I32:
          record.*(field.i32) = toInt32Field(rows.integerAt(at));
          break;
        case wire::FieldKind::F32:
          record.*(field.f32) = static_cast<float>(rows.numberAt(at));
          break;
        case wire::FieldKind::F64:
          record.*(field.f64) = rows.numberAt(at);
          break;
        case wire::FieldKind::Date:
          record.*(field.f64) = rows.dateTimeAt(at);
          break;
        case wire::FieldKind::Text255:
        case wire::FieldKind::Text64:
          rows.textAt(at, record.*(field.text));
          break;
        case wire::FieldKind::Reserved:
          break;
      }
    }
  }

 private:
  static constexpr std::size_t kFields = std::size(wire::RecordLayout<R>::fields);

  void resolve(const erp::ResultSet& rows) {
    std::size_t k = 0;
    for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
      if (field.kind != wire::FieldKind::Reserved) {
        const auto at = rows.position(field.name);
        if (!at) throw erp::ErpError("field '" + std::string(field.name) + "' not found");
        positions_[k] = *at;
      }
      ++k;
    }
    resolved_ = true;
  }

  std::array<std::size_t, kFields> positions_{};
  bool resolved_ = false;
};

// Fills every named field of `record` from the column of the same name on the current row of
// `row`. Throws erp::ErpError when the row lacks one of the record's columns.
template <class R>
void fillRecordFromRow(const erp::ResultSet& row, R& record) {
  RecordReader<R>().fill(row, record);
}

template <class R>
R recordFromRow(const erp::ResultSet& row) {
  R record{};
  fillRecordFromRow(row, record);
  return record;
}

}  // namespace zt::adapters
