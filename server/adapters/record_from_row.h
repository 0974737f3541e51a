#pragma once
// Wire records filled from a result row by field name: an ERP table whose columns carry the
// record's field names converts with no per-record code.
#include <cstdint>

#include "common/record_layout.h"
#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

// A column value as the record's integer field holds it; out-of-range values are clamped so
// that a foreign database can never make the conversion undefined.
std::int32_t toInt32Field(std::int64_t value);
std::uint16_t toU16Field(std::int64_t value);

// Fills every named field of `record` from the column of the same name on the current row of
// `row`. Throws erp::ErpError when the row lacks one of the record's columns.
template <class R>
void fillRecordFromRow(const erp::ResultSet& row, R& record) {
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    switch (field.kind) {
      case wire::FieldKind::U16:
        record.*(field.u16) = toU16Field(row.integer(field.name));
        break;
      case wire::FieldKind::I32:
        record.*(field.i32) = toInt32Field(row.integer(field.name));
        break;
      case wire::FieldKind::F32:
        record.*(field.f32) = static_cast<float>(row.number(field.name));
        break;
      case wire::FieldKind::F64:
        record.*(field.f64) = row.number(field.name);
        break;
      case wire::FieldKind::Date:
        record.*(field.f64) = row.dateTime(field.name);
        break;
      case wire::FieldKind::Text255:
      case wire::FieldKind::Text64:
        record.*(field.text) = row.text(field.name);
        break;
      case wire::FieldKind::Reserved:
        break;
    }
  }
}

template <class R>
R recordFromRow(const erp::ResultSet& row) {
  R record{};
  fillRecordFromRow(row, record);
  return record;
}

}  // namespace zt::adapters
