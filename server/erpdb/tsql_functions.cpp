/*
 * Implements SQLite scalar callbacks that give translated statements SQL Server results for +,
 * text length and search, date parts and casts, and registers them on a connection. Each callback
 * reads its arguments as SqlValue, computes, and reports through SqlValue::result or the
 * sqlite3_result_* calls. Failures become sqlite3_result_error rather than exceptions leaving the
 * callback. Text is UTF-8 and is counted in characters by skipping continuation bytes, so lengths
 * and positions are character-based. registerFunctions walks the kFunctions table.
 */
#include "server/erpdb/tsql_functions.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_value.h"

namespace zt::erp::tsql {
namespace {

using Kind = SqlValue::Kind;

// SQLite passes exactly the registered number of arguments, so index i must be below it; charIndex
// reads index 2 only when argc says it exists.
SqlValue arg(sqlite3_value** argv, int i) {
  return SqlValue::fromSqlite(argv[i]);
}

// Continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that start a character, e.g. "hé" is three bytes and two characters.
std::int64_t charCount(const std::string& text) {
  std::int64_t count = 0;
  for (char c : text) {
    if (!isContinuation(c)) ++count;
  }
  return count;
}

// UTF-16 units of UTF-8 text: characters above U+FFFF (4-byte sequences) take two.
std::int64_t utf16Units(const std::string& text) {
  std::int64_t units = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isContinuation(c)) continue;
    // Lead bytes 0xF0 and up begin four-byte sequences, which take a surrogate pair in UTF-16;
    // such a character counts 2, while é counts 1.
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Byte offset of character `index` (0-based), or the size when the text is shorter.
std::size_t byteOfChar(const std::string& text, std::int64_t index) {
  // seen counts lead bytes so far, starting at -1 so the first lead makes it 0; in "héllo" index 2
  // is the first l at byte 3, because é takes bytes 1 and 2.
  std::int64_t seen = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isContinuation(text[i]) && ++seen == index) return i;
  }
  return text.size();
}

void add(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  const SqlValue b = arg(argv, 1);
  SqlValue out;
  // NULL on either side gives NULL, tested before any type case.
  if (a.isNull() || b.isNull()) {
    out.kind = Kind::Null;
  } else if (a.kind == Kind::Text || b.kind == Kind::Text || a.kind == Kind::Blob ||
             b.kind == Kind::Blob) {
    // Any text or blob side makes + a concatenation as text, e.g. 'A' + 'B' gives 'AB'; the result
    // is a blob only when both sides are blobs.
    out.kind = a.kind == Kind::Blob && b.kind == Kind::Blob ? Kind::Blob : Kind::Text;
    out.bytes = a.asText() + b.asText();
  } else if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
    out.kind = Kind::Integer;
    // An overflowing 64-bit sum is reported as an error instead of wrapping; the wrapped value
    // left in out.integer is never returned.
    if (__builtin_add_overflow(a.integer, b.integer, &out.integer)) {
      sqlite3_result_error(context, "arithmetic overflow in +", -1);
      return;
    }
  } else {
    // Any other mix, a real with an integer or two reals, is added as doubles.
    out.kind = Kind::Real;
    out.real = a.asReal() + b.asReal();
  }
  out.result(context);
}

// Returns the current local time as stored date text; it is registered without
// SQLITE_DETERMINISTIC, so SQLite does not treat two calls as giving the same value.
void getDate(sqlite3_context* context, int, sqlite3_value**) {
  SqlValue out;
  out.kind = Kind::Text;
  out.bytes = storedDate(wire::nowLocal());
  out.result(context);
}

void dataLength(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  switch (a.kind) {
    case Kind::Null:
      sqlite3_result_null(context);
      return;
    case Kind::Text:
      // Text reports bytes as UTF-16 would hold it, two per unit: 'ab' gives 4.
      sqlite3_result_int64(context, utf16Units(a.bytes) * 2);
      return;
    case Kind::Blob:
      sqlite3_result_int64(context, static_cast<std::int64_t>(a.bytes.size()));
      return;
    case Kind::Integer:
      // Numbers report fixed sizes, 4 for any integer and 8 for a real, whatever the stored value.
      sqlite3_result_int64(context, 4);
      return;
    case Kind::Real:
      sqlite3_result_int64(context, 8);
      return;
  }
}

void len(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  if (a.isNull()) return sqlite3_result_null(context);
  std::string text = a.asText();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  sqlite3_result_int64(context, charCount(text));
}

void right(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  const SqlValue n = arg(argv, 1);
  if (a.isNull() || n.isNull()) return sqlite3_result_null(context);
  const std::string text = a.asText();
  const std::int64_t count = n.asInteger();
  const std::int64_t total = charCount(text);
  SqlValue out;
  out.kind = Kind::Text;
  // A count at or over the length returns the whole text. A negative count is clamped to 0, so
  // byteOfChar gets total and returns the size, giving an empty string. E.g. RIGHT('héllo', 2)
  // starts at character 3, which is byte 4, giving 'lo'.
  out.bytes = count >= total
                  ? text
                  : text.substr(byteOfChar(text, total - std::max<std::int64_t>(count, 0)));
  out.result(context);
}

void replicate(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  const SqlValue n = arg(argv, 1);
  // A NULL argument or a negative count gives NULL.
  if (a.isNull() || n.isNull() || n.asInteger() < 0) return sqlite3_result_null(context);
  const std::string text = a.asText();
  const std::int64_t count = n.asInteger();
  // The size is checked as doubles before any copying, so a huge count cannot overflow the
  // product; results over 32000 bytes are refused.
  if (static_cast<double>(text.size()) * static_cast<double>(count) > 8000.0 * 4) {
    sqlite3_result_error(context, "REPLICATE result too long", -1);
    return;
  }
  SqlValue out;
  out.kind = Kind::Text;
  for (std::int64_t i = 0; i < count; ++i) out.bytes += text;
  out.result(context);
}

void charIndex(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const SqlValue find = arg(argv, 0);
  const SqlValue in = arg(argv, 1);
  if (find.isNull() || in.isNull()) return sqlite3_result_null(context);
  const std::string needle = find.asText();
  const std::string hay = in.asText();
  // The optional third argument is a 1-based start character, made 0-based and clamped at 0; the
  // search then begins at that character's byte offset.
  std::int64_t start = argc > 2 ? arg(argv, 2).asInteger() - 1 : 0;
  if (start < 0) start = 0;
  const std::size_t at = hay.find(needle, byteOfChar(hay, start));
  // An empty needle or no match gives 0, since find would report an empty needle as found.
  if (needle.empty() || at == std::string::npos) return sqlite3_result_int64(context, 0);
  // The match's byte offset becomes a 1-based character position: 'b' in 'héb' is at byte 3, after
  // two characters, giving 3.
  sqlite3_result_int64(context, charCount(hay.substr(0, at)) + 1);
}

void isNumeric(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  int result = 0;
  // Integers and reals count as numeric. Text counts as numeric when castTo FLOAT accepts it, and
  // the ErpError of a failed cast is caught to mean 0. NULL and blobs give 0.
  if (a.kind == Kind::Integer || a.kind == Kind::Real) {
    result = 1;
  } else if (a.kind == Kind::Text) {
    try {
      TypeSpec real;
      real.name = "FLOAT";
      real.typeClass = TypeClass::Float;
      castTo(a, real);
      result = 1;
    } catch (const ErpError&) {
    }
  }
  sqlite3_result_int(context, result);
}

template <int Part>
void datePart(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  if (a.isNull()) return sqlite3_result_null(context);
  // The argument must parse as stored date text and then as a civil date; failing either step
  // raises an error, not NULL.
  const auto stored = storedDateFromText(a.asText());
  const auto civil = stored ? civilFromStoredDate(*stored) : std::nullopt;
  if (!civil) {
    sqlite3_result_error(context, "conversion failed when reading a date", -1);
    return;
  }
  // Part picks the field at compile time: 0 year, 1 month, anything else day.
  sqlite3_result_int(context, Part == 0 ? civil->year : Part == 1 ? civil->month : civil->day);
}

void castFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  try {
    // The second argument carries the target type name as text, as in tsql_cast(value, 'INT').
    const auto type = typeFromDeclared(arg(argv, 1).asText());
    if (!type) throw ErpError("unsupported T-SQL type: " + arg(argv, 1).asText());
    castTo(arg(argv, 0), *type).result(context);
  } catch (const ErpError& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

void toDate(sqlite3_context* context, int, sqlite3_value** argv) {
  const SqlValue a = arg(argv, 0);
  // Non-text values are returned unchanged; only text is converted, and text that does not convert
  // fails the statement.
  if (a.kind != Kind::Text) return a.result(context);
  TypeSpec date;
  date.name = "DATETIME";
  date.typeClass = TypeClass::DateTime;
  try {
    castTo(a, date).result(context);
  } catch (const ErpError& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

// One registration row; arguments is the exact count SQLite matches calls against.
struct FunctionEntry {
  const char* name;
  int arguments;
  bool deterministic;
  void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// tsql_charindex appears twice, for two and three arguments, because SQLite matches a function by
// name and argument count; charIndex reads argc to tell them apart.
constexpr FunctionEntry kFunctions[] = {
    {"tsql_add", 2, true, add},
    {"tsql_getdate", 0, false, getDate},
    {"tsql_datalength", 1, true, dataLength},
    {"tsql_len", 1, true, len},
    {"tsql_right", 2, true, right},
    {"tsql_replicate", 2, true, replicate},
    {"tsql_charindex", 2, true, charIndex},
    {"tsql_charindex", 3, true, charIndex},
    {"tsql_isnumeric", 1, true, isNumeric},
    {"tsql_year", 1, true, datePart<0>},
    {"tsql_month", 1, true, datePart<1>},
    {"tsql_day", 1, true, datePart<2>},
    {"tsql_cast", 2, true, castFunction},
    {"tsql_todate", 1, true, toDate},
};

}  // namespace

void registerFunctions(sqlite3* db) {
  for (const FunctionEntry& entry : kFunctions) {
    // All entries except tsql_getdate carry SQLITE_DETERMINISTIC, which SQLite requires before a
    // function may appear in places such as indexes on expressions.
    const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function(db, entry.name, entry.arguments, flags, nullptr, entry.function,
                                nullptr, nullptr) != SQLITE_OK) {
      // Registration stops at the first failure; functions registered before it stay on db.
      throw ErpError(std::string("cannot register ") + entry.name + ": " + sqlite3_errmsg(db));
    }
  }
}

}  // namespace zt::erp::tsql
