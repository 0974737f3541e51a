#pragma once
// One SQL value as the engine moves it between SQLite and T-SQL variables, the conversions of
// T-SQL's CAST and of typed variables, and the stored form of dates.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/wire_date.h"
#include "server/erpdb/tsql_types.h"

struct sqlite3_value;
struct sqlite3_stmt;
struct sqlite3_context;

namespace zt::erp::tsql {

struct SqlValue {
  enum class Kind { Null, Integer, Real, Text, Blob };
  Kind kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // text (UTF-8) or blob bytes

  static SqlValue fromSqlite(sqlite3_value* value);
  static SqlValue fromColumn(sqlite3_stmt* statement, int column);
  void bind(sqlite3_stmt* statement, int index) const;
  void result(sqlite3_context* context) const;

  bool isNull() const { return kind == Kind::Null; }
  // Reading as a number: text is parsed (leading blanks allowed), anything else reads 0.
  double asReal() const;
  std::int64_t asInteger() const;
  std::string asText() const;
};

// Dates are stored as text "yyyy-mm-dd hh:nn:ss". Reads "dd.mm.yyyy[ hh:nn[:ss]]" (also with
// '/' or '-' between the date parts; day first, as under Set DateFormat DMY) and the stored form
// itself; nullopt for any other text.
std::optional<std::string> storedDateFromText(std::string_view text);
std::optional<wire::CivilDateTime> civilFromStoredDate(std::string_view text);
std::string storedDate(const wire::CivilDateTime& civil);

// The value converted as T-SQL's CAST(value AS type) does; NULL stays NULL. Throws ErpError when
// a text cannot become a number or a date.
SqlValue castTo(const SqlValue& value, const TypeSpec& type);

}  // namespace zt::erp::tsql
