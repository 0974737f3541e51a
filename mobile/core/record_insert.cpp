/*
 * Builds and runs the prepared INSERT of one local table from the raw bytes of downloaded records.
 * The constructor plans the statement once: statementText walks the table's local columns, drops
 * ID and the skipped ones, pairs each remaining column with a text function or a wire field of the
 * same name, and fills columns_ in placeholder order. insert then binds the planned columns in
 * that same order straight from a record's bytes and runs the statement, so the plan and the
 * placeholders must never drift apart.
 */
#include "mobile/core/record_insert.h"

#include <bit>
#include <cctype>

#include "common/date_text.h"
#include "common/little_endian.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/wire_values.h"

namespace zt::mobile {

namespace {

// Each char goes through unsigned char, so bytes above 127 never reach toupper as negative values.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// SQLite's rule: a declared type naming none of INT, CHAR, CLOB, TEXT, BLOB, REAL, FLOA, DOUB
// converts stored text to a number where it can, as do INT and REAL ones.
bool convertsTextToNumbers(std::string_view declaredType) {
  const std::string type = upper(declaredType);
  const auto has = [&type](const char* part) { return type.find(part) != std::string::npos; };
  // INT is checked first and wins, so "POINT" or "BIGINT" both convert.
  if (has("INT")) return true;
  // Examples: "VARCHAR(20)" gives false, "NUMERIC(15,2)" and "FLOAT" give true, and an empty type
  // gives false.
  return !(has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || type.empty());
}

}  // namespace

// statementText runs inside statement_'s initializer and pushes into columns_, which is already
// constructed by then because it is declared first.
RecordInsert::RecordInsert(LocalDatabase& db, std::string_view table, std::size_t recordBytes,
                           const std::vector<WireField>& fields,
                           const std::vector<std::string_view>& skipped,
                           std::vector<TextColumn> special)
    : recordBytes_(recordBytes),
      statement_(db, statementText(db, table, fields, skipped, special, columns_)) {}

std::string RecordInsert::statementText(LocalDatabase& db, std::string_view table,
                                        const std::vector<WireField>& fields,
                                        const std::vector<std::string_view>& skipped,
                                        const std::vector<TextColumn>& special,
                                        std::vector<Column>& columns) {
  // The declared types as SQLite holds them (its table_info), which decide what it does with a
  // bound value.
  const QueryResult info = db.query("PRAGMA table_info(" + std::string(table) + ")");
  // A column missing from table_info yields "", which convertsTextToNumbers treats as
  // non-converting, so a number field aimed at it throws below.
  const auto declaredType = [&info](std::string_view name) {
    for (std::size_t row = 0; row < info.size(); ++row) {
      if (info.text(row, "name") == name) return info.text(row, "type");
    }
    return std::string();
  };
  const auto contains = [](const std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view candidate : names) {
      if (candidate == name) return true;
    }
    return false;
  };

  std::string names;
  std::string marks;
  // Columns follow the local schema's order, not the record's, so placeholder i belongs to
  // columns[i-1].
  for (const LocalColumn& local : localTable(table).columns) {
    if (local.name == "ID" || contains(skipped, local.name)) continue;
    Column column;
    bool planned = false;
    // A text function wins over a wire field of the same name, as for TBLCARI's INTERNETSIFRE.
    for (const TextColumn& entry : special) {
      if (entry.column == local.name) {
        column.special = entry.text;
        planned = true;
        break;
      }
    }
    // The !planned condition stops at the first match, so when field names repeat, the first one
    // is used.
    for (std::size_t i = 0; !planned && i < fields.size(); ++i) {
      if (fields[i].name == local.name) {
        column.field = fields[i];
        planned = true;
      }
    }
    if (!planned) {
      throw std::logic_error("no wire field for column " + std::string(table) + "." +
                             std::string(local.name));
    }
    // A fraction is bound as its literal's digits, which such a column reads exactly as it reads
    // the literal; a text column would keep the digits as they are, unlike the literal.
    const bool number =
        column.field.kind == wire::FieldKind::F32 || column.field.kind == wire::FieldKind::F64;
    // For example, an F64 field into a NUMERIC column passes, but into VARCHAR(20) it throws
    // before any statement is prepared.
    if (number && !convertsTextToNumbers(declaredType(local.name))) {
      throw std::logic_error("number field for the text column " + std::string(table) + "." +
                             std::string(local.name));
    }
    columns.push_back(std::move(column));
    // With columns A and B this gives "A, B" and "?, ?".
    names += names.empty() ? "" : ", ";
    names += local.name;
    marks += marks.empty() ? "?" : ", ?";
  }
  // For that example the text is "INSERT INTO T(A, B) VALUES(?, ?)".
  return "INSERT INTO " + std::string(table) + "(" + names + ") VALUES(" + marks + ")";
}

void RecordInsert::insert(ByteView record) {
  // Only a minimum is checked: a longer span is accepted and the bytes past recordBytes_ are
  // ignored.
  if (record.size() < recordBytes_) throw std::out_of_range("wire record cut short");
  int index = 0;
  // The pre-increment makes the first index 1, as SQLite numbers its placeholders.
  for (Column& column : columns_) bind(++index, column, record);
  statement_.run();
}

void RecordInsert::bind(int index, Column& column, ByteView record) {
  if (column.special) {
    // The function sees exactly recordBytes_ bytes, however long the given span is.
    column.text = column.special(record.first(recordBytes_));
    statement_.bindText(index, column.text);
    return;
  }
  // Offsets come from the record layout and stay in range because insert checked the length.
  const std::uint8_t* at = record.data() + column.field.offset;
  switch (column.field.kind) {
    case wire::FieldKind::U16:
      statement_.bindInteger(index, wire::loadU16(at));
      return;
    case wire::FieldKind::I32:
      statement_.bindInteger(index, wire::loadI32(at));
      return;
    case wire::FieldKind::F32:
    case wire::FieldKind::F64: {
      const double value = column.field.kind == wire::FieldKind::F32
                               ? static_cast<double>(wire::loadF32(at))
                               : wire::loadF64(at);
      const NumberLiteral literal = numberLiteral(value);
      // The kind chosen by numberLiteral picks the binding: NULL, an integer, or the literal's
      // digits as text, which a converting column stores as a number.
      switch (literal.kind) {
        case NumberLiteral::Kind::Null:
          statement_.bindNull(index);
          return;
        case NumberLiteral::Kind::Integer:
          statement_.bindInteger(index, literal.integer);
          return;
        case NumberLiteral::Kind::Real:
          column.text.assign(literal.text, literal.length);
          statement_.bindText(index, column.text);
          return;
      }
      // Reached only for a kind outside the enumeration.
      return;
    }
    case wire::FieldKind::Date: {
      // Dates repeat from row to row (no date, the same day): the text is kept for the next.
      const std::uint64_t bits = wire::loadU64(at);
      // Raw bits are compared, so the cache also separates values that compare equal as doubles,
      // such as 0.0 and -0.0.
      if (!column.haveLast || bits != column.lastBits) {
        column.text = formatIsoDateTime(std::bit_cast<double>(bits));
        column.lastBits = bits;
        column.haveLast = true;
      }
      statement_.bindText(index, column.text);
      return;
    }
    case wire::FieldKind::Text255:
    case wire::FieldKind::Text64:
      // Decoding into column.text reuses its buffer from row to row.
      readWireTextInto(record.subspan(column.field.offset, column.field.bytes), column.text);
      statement_.bindText(index, column.text);
      return;
    // wireFieldsOf filters Reserved fields out, so this is reached only with a field list built
    // some other way.
    case wire::FieldKind::Reserved:
      break;
  }
  throw std::logic_error("reserved bytes have no value");
}

}  // namespace zt::mobile
