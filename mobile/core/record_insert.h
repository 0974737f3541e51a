#pragma once
// The prepared INSERT of one local table for one kind of downloaded record: the column list is
// the table's (local_schema.h) without ID and the skipped columns, and each value is bound
// straight from the record's bytes, field by field, with no per-value allocation. The values and
// their types are those sql_values.h writes as SQL text. The caller holds the connection's lock
// for the object's life.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/record_layout.h"
#include "mobile/core/prepared_statement.h"

namespace zt::mobile {

// Where one field of a record lies in its bytes.
struct WireField {
  std::string_view name;
  wire::FieldKind kind;
  std::size_t offset;
  std::size_t bytes;
};

template <class R>
std::vector<WireField> wireFieldsOf() {
  std::vector<WireField> fields;
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    if (field.kind != wire::FieldKind::Reserved) {
      fields.push_back({field.name, field.kind, field.offset, field.bytes()});
    }
  }
  return fields;
}

// The offset of the 32-bit field `member` of R (a paging key).
template <class R>
std::size_t offsetOf(std::int32_t R::*member) {
  for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
    if (field.kind == wire::FieldKind::I32 && field.i32 == member) return field.offset;
  }
  throw std::logic_error("the member is no 32-bit field of the record");
}

// A column whose value is not copied as received: the text it gets, from the record's bytes.
struct TextColumn {
  std::string_view column;
  std::function<std::string(ByteView record)> text;
};

class RecordInsert {
 public:
  // Throws std::logic_error when a column has neither a wire field nor a text function, or a
  // number field would go into a text column (the schema and the record would disagree),
  // DatabaseError when the statement does not prepare.
  RecordInsert(LocalDatabase& db, std::string_view table, std::size_t recordBytes,
               const std::vector<WireField>& fields, const std::vector<std::string_view>& skipped,
               std::vector<TextColumn> special = {});
  RecordInsert(const RecordInsert&) = delete;
  RecordInsert& operator=(const RecordInsert&) = delete;

  std::size_t recordBytes() const { return recordBytes_; }
  // Inserts the record at the start of `record` (at least recordBytes() long). Throws
  // DatabaseError with SQLite's message.
  void insert(ByteView record);

 private:
  struct Column {
    WireField field{};
    std::function<std::string(ByteView)> special;
    std::string text;            // the bound text lives here until the row is in
    std::uint64_t lastBits = 0;  // dates: the value `text` was made from
    bool haveLast = false;
  };

  static std::string statementText(LocalDatabase& db, std::string_view table,
                                   const std::vector<WireField>& fields,
                                   const std::vector<std::string_view>& skipped,
                                   const std::vector<TextColumn>& special,
                                   std::vector<Column>& columns);
  void bind(int index, Column& column, ByteView record);

  std::vector<Column> columns_;  // before statement_: planning the statement fills it
  std::size_t recordBytes_;
  PreparedStatement statement_;
};

}  // namespace zt::mobile
