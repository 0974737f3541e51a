#pragma once
// The rows the prepared inserts must store, by a second road: one downloaded wire record turned
// into one INSERT text for a local table. The column list is the table's (local_schema.h)
// without ID and the skipped columns; each value comes from the wire field of the same name and
// is written by that field's kind (sql_values.h). A column whose value is not copied as
// received gets a function of its own.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_layout.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/sql_values.h"

namespace zt::mobile {

template <class R>
struct ColumnValue {
  std::string_view column;
  std::function<std::string(const R&)> value;  // the SQL literal
};

template <class R>
class RecordInserter {
 public:
  // Throws std::logic_error when a column has neither a wire field nor a value function: the
  // schema and the record would disagree, which must not pass silently.
  RecordInserter(std::string_view table, std::vector<std::string_view> skipped,
                 std::vector<ColumnValue<R>> special = {}) {
    std::string names;
    for (const LocalColumn& column : localTable(table).columns) {
      if (column.name == "ID" || contains(skipped, column.name)) continue;
      if (!names.empty()) names += ", ";
      names += column.name;
      columns_.push_back(planFor(table, column.name, special));
    }
    prefix_ = "INSERT INTO " + std::string(table) + "(" + names + ") VALUES(";
  }

  std::string statement(const R& record) const {
    std::string sql = prefix_;
    bool first = true;
    for (const Column& column : columns_) {
      if (!first) sql += ", ";
      first = false;
      sql += column.special ? column.special(record) : fieldValue(*column.field, record);
    }
    sql += ")";
    return sql;
  }

 private:
  struct Column {
    const wire::Field<R>* field = nullptr;
    std::function<std::string(const R&)> special;
  };

  static bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view candidate : names) {
      if (candidate == name) return true;
    }
    return false;
  }

  static Column planFor(std::string_view table, std::string_view name,
                        const std::vector<ColumnValue<R>>& special) {
    for (const ColumnValue<R>& entry : special) {
      if (entry.column == name) return {nullptr, entry.value};
    }
    for (const wire::Field<R>& field : wire::RecordLayout<R>::fields) {
      if (field.kind != wire::FieldKind::Reserved && field.name == name) return {&field, {}};
    }
    throw std::logic_error("no wire field for column " + std::string(table) + "." +
                           std::string(name));
  }

  static std::string fieldValue(const wire::Field<R>& field, const R& record) {
    switch (field.kind) {
      case wire::FieldKind::U16:
        return sqlInteger(record.*(field.u16));
      case wire::FieldKind::I32:
        return sqlInteger(record.*(field.i32));
      case wire::FieldKind::F32:
        return sqlNumber(record.*(field.f32));
      case wire::FieldKind::F64:
        return sqlNumber(record.*(field.f64));
      case wire::FieldKind::Date:
        return sqlDateTimeText(record.*(field.f64));
      case wire::FieldKind::Text255:
      case wire::FieldKind::Text64:
        return sqlText(record.*(field.text));
      case wire::FieldKind::Reserved:
        break;
    }
    throw std::logic_error("reserved bytes have no value");
  }

  std::string prefix_;
  std::vector<Column> columns_;
};

}  // namespace zt::mobile
