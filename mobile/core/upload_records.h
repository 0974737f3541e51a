#pragma once
// Wire records filled from rows of the local database: every named field takes the result column
// of the same name, read by the field's kind (integer, number, date or text).
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/bytes.h"
#include "common/record_layout.h"
#include "mobile/core/local_database.h"

namespace zt::mobile {

template <class R>
constexpr bool recordHasText() {
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    if (field.kind == wire::FieldKind::Text255 || field.kind == wire::FieldKind::Text64) {
      return true;
    }
  }
  return false;
}

// Fills the fields of R from row `row` of `rows`. Fields named in `notFromRow` stay zero; every
// other field needs its column (a missing one throws DatabaseError, so a schema mismatch cannot
// send zeros unnoticed).
template <class R>
R recordFromRow(const QueryResult& rows, std::size_t row,
                std::initializer_list<std::string_view> notFromRow = {}) {
  R record{};
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    if (field.kind == wire::FieldKind::Reserved) continue;
    bool skipped = false;
    for (const std::string_view name : notFromRow) skipped = skipped || name == field.name;
    if (skipped) continue;
    switch (field.kind) {
      case wire::FieldKind::U16:
        record.*(field.u16) = static_cast<std::uint16_t>(rows.integer(row, field.name));
        break;
      case wire::FieldKind::I32:
        record.*(field.i32) = static_cast<std::int32_t>(rows.integer(row, field.name));
        break;
      case wire::FieldKind::F32:
        record.*(field.f32) = static_cast<float>(rows.number(row, field.name));
        break;
      case wire::FieldKind::F64:
        record.*(field.f64) = rows.number(row, field.name);
        break;
      case wire::FieldKind::Date:
        record.*(field.f64) = rows.date(row, field.name);
        break;
      case wire::FieldKind::Text255:
      case wire::FieldKind::Text64:
        // Compiled only for records with texts: for the others GCC's -O2 bounds analysis
        // warns about a string member they do not have.
        if constexpr (recordHasText<R>()) record.*(field.text) = rows.text(row, field.name);
        break;
      case wire::FieldKind::Reserved:
        break;
    }
  }
  return record;
}

// Appends R like appendRecord, but its texts may fill the whole array (256 or 65 characters, no
// terminating zero then): the form the server reads for new stock cards, counts and vehicle
// loadings.
template <class R>
void appendRecordFullTexts(Bytes& out, const R& record) {
  const std::size_t start = out.size();
  wire::appendRecord(out, record);
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    if (field.kind != wire::FieldKind::Text255 && field.kind != wire::FieldKind::Text64) continue;
    const std::size_t units = field.bytes() / 2;
    wire::writeWireText({out.data() + start + field.offset, field.bytes()},
                        wire::TextFieldShape{units, units}, record.*(field.text));
  }
}

}  // namespace zt::mobile
