/*
 * Runs T-SQL against a SQLite file behind the erp::ErpConnection interface. run() logs the text as
 * given, strips SET XACT_ABORT, applies rewrite(), then prepares and steps one statement at a
 * time. Before each statement it checks the forced-failure fragments. The rows of the last
 * statement that returns columns are copied into a MemoryResultSet, whose column types come from
 * describe(). mutex_ guards only the log, the failure list and the last connect parameters; db_
 * and xactAbort_ are used without it. connect() closes and reopens the same file, so data survives
 * a reconnect.
 */
#include "support/sqlite_erp_double.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <variant>

#include "common/wire_date.h"

namespace zt::test {
namespace {

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

// Each char goes through unsigned char before std::toupper, because a negative char argument is
// undefined. Used for declared-type matching and for case-insensitive column names.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Maps a SQLite declared type to an erp::FieldType. Example: "NVARCHAR(64)" gives WideString with
// size 64. "DECIMAL(18,4)" gives FmtBCD with size 0, because sizeOf is only called for the string
// types. A name that may be null becomes "".
erp::ColumnInfo describe(const char* name, const char* declared, const Value& sample) {
  erp::ColumnInfo info{name ? name : "", erp::FieldType::Unknown, 0};
  const std::string decl = upper(declared ? declared : "");
  // Parses the digits after the first '('. from_chars stops at ',' or ')', and size stays 0 when
  // there is no parenthesis or no leading digits, as in "VARCHAR(MAX)".
  const auto sizeOf = [&] {
    const auto open = decl.find('(');
    int size = 0;
    if (open != std::string::npos) {
      std::from_chars(decl.data() + open + 1, decl.data() + decl.size(), size);
    }
    return size;
  };
  // rfind(x, 0) == 0 is a prefix test, so "NVARCHAR(64)" matches without its size.
  if (decl.rfind("NVARCHAR", 0) == 0 || decl.rfind("NCHAR", 0) == 0) {
    info.type = erp::FieldType::WideString;
    info.size = sizeOf();
  } else if (decl.rfind("VARCHAR", 0) == 0 || decl.rfind("CHAR", 0) == 0) {
    info.type = erp::FieldType::String;
    info.size = sizeOf();
  } else if (decl == "SMALLINT") {
    info.type = erp::FieldType::SmallInt;
  } else if (decl.find("INT") != std::string::npos) {
    info.type = erp::FieldType::Integer;
  } else if (decl.rfind("DECIMAL", 0) == 0 || decl.rfind("NUMERIC", 0) == 0) {
    info.type = erp::FieldType::FmtBCD;
  } else if (decl == "FLOAT" || decl == "REAL" || decl == "DOUBLE") {
    info.type = erp::FieldType::Float;
  } else if (decl.rfind("DATETIME", 0) == 0) {
    info.type = erp::FieldType::DateTime;
  } else if (decl == "DATE") {
    info.type = erp::FieldType::Date;
  } else if (decl == "IMAGE" || decl == "BLOB" || decl.rfind("VARBINARY", 0) == 0) {
    info.type = erp::FieldType::Blob;
  } else if (decl == "NTEXT" || decl == "TEXT") {
    info.type = erp::FieldType::WideMemo;
  } else if (std::holds_alternative<std::int64_t>(sample)) {
    info.type = erp::FieldType::LargeInt;
  } else if (std::holds_alternative<double>(sample)) {
    info.type = erp::FieldType::Float;
  } else if (std::holds_alternative<std::string>(sample)) {
    info.type = erp::FieldType::WideString;
  }
  return info;
}

// 'dd.mm.yyyy[ hh:nn[:ss]]' or 'yyyy-mm-dd[ hh:nn:ss]'.
double parseDateText(const std::string& s) {
  int a = 0, b = 0, c = 0, h = 0, n = 0, sec = 0;
  wire::CivilDateTime t{};
  // sscanf returns how many fields it converted, so >= 3 means the date part is present and
  // missing time fields stay 0. An ISO text fails this format after its first number because '-'
  // is not '.', so it falls to the next branch.
  if (std::sscanf(s.c_str(), "%d.%d.%d %d:%d:%d", &a, &b, &c, &h, &n, &sec) >= 3) {
    // The dotted form is day.month.year; t is filled year first, so the fields are reordered here.
    t = {c, b, a, h, n, sec, 0};
  } else if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &a, &b, &c, &h, &n, &sec) >= 3) {
    t = {a, b, c, h, n, sec, 0};
  } else {
    throw erp::ErpError("not a date: " + s);
  }
  return wire::toWireDate(t);
}

// Owns copied rows. current_ starts at -1, so the first next() moves to row 0. Any read before
// that or after the end throws through row().
class MemoryResultSet : public erp::ResultSet {
 public:
  MemoryResultSet(std::vector<erp::ColumnInfo> columns, std::vector<std::vector<Value>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  // Each call advances current_, including past the end; later reads then throw "no current row".
  bool next() override { return ++current_ < static_cast<std::ptrdiff_t>(rows_.size()); }
  const std::vector<erp::ColumnInfo>& columns() const override { return columns_; }

  bool isNull(std::string_view column) const override {
    return std::holds_alternative<std::monostate>(value(column));
  }
  std::string text(std::string_view column) const override { return asText(value(column)); }
  // Doubles truncate toward zero. Text goes through strtoll base 10, so non-numeric text gives 0.
  // NULL and blobs give 0.
  std::int64_t integer(std::string_view column) const override {
    const Value& v = value(column);
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&v)) return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
  }
  double number(std::string_view column) const override {
    const Value& v = value(column);
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
    return 0;
  }
  // Text is parsed as a date and empty text gives 0. Numbers pass through number(), so NULL also
  // gives 0.
  double dateTime(std::string_view column) const override {
    const Value& v = value(column);
    if (auto* s = std::get_if<std::string>(&v)) return s->empty() ? 0 : parseDateText(*s);
    return number(column);
  }
  Bytes blob(std::string_view column) const override {
    const Value& v = value(column);
    if (auto* b = std::get_if<Bytes>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) return Bytes(s->begin(), s->end());
    return {};
  }
  // Reads the first column without a name lookup. at(0) throws std::out_of_range when the
  // statement had no columns.
  std::string firstText() const override { return asText(row().at(0)); }
  bool firstIsNull() const override { return std::holds_alternative<std::monostate>(row().at(0)); }

 private:
  // Doubles use to_chars' shortest round-trip form; 64 bytes is enough for any double.
  static std::string asText(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, *d);
      return std::string(buf, r.ptr);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<Bytes>(&v)) return std::string(b->begin(), b->end());
    return {};
  }
  const std::vector<Value>& row() const {
    if (current_ < 0 || current_ >= static_cast<std::ptrdiff_t>(rows_.size())) {
      throw erp::ErpError("no current row");
    }
    return rows_[static_cast<std::size_t>(current_)];
  }
  // Linear, case-insensitive scan; with duplicate column names the first one wins. The column
  // check comes before the row check, so an unknown name throws "column not found" even with no
  // current row.
  const Value& value(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (upper(columns_[i].name) == upper(std::string(column))) return row().at(i);
    }
    throw erp::ErpError("column not found: " + std::string(column));
  }

  std::vector<erp::ColumnInfo> columns_;
  std::vector<std::vector<Value>> rows_;
  std::ptrdiff_t current_ = -1;
};

}  // namespace

SqliteErpDouble::SqliteErpDouble(std::filesystem::path file) : file_(std::move(file)) {
  openFile();
}

SqliteErpDouble::~SqliteErpDouble() {
  disconnect();
}

// sqlite3_open can hand back a handle even on failure, so the message is read from it before it is
// closed. The busy timeout makes SQLite retry for up to 5000 ms while another connection holds a
// lock on the same file.
void SqliteErpDouble::openFile() {
  if (sqlite3_open(file_.c_str(), &db_) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw erp::ErpError("cannot open " + file_.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  // Test files need no durability; this keeps each test's set-up fast.
  sqlite3_exec(db_, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr,
               nullptr);
}

// The parameters are stored before the failure check, so a forced CONNECT failure still shows in
// lastConnect(). That check runs before disconnect(), so the failure leaves the old connection
// open. params.database is used only for fragment matching; the same file_ is reopened, and
// xactAbort_ resets as for a new session.
void SqliteErpDouble::connect(const erp::ConnectParams& params) {
  {
    std::lock_guard lock(mutex_);
    lastConnect_ = params;
  }
  checkFailure("CONNECT " + params.database);
  disconnect();
  openFile();
  xactAbort_ = false;
}

// Setting db_ to null makes repeated calls harmless, including the one in the destructor.
void SqliteErpDouble::disconnect() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

namespace {

// A pattern and its replacement; rewrites() applies them in list order.
struct Rewrite {
  std::regex pattern;
  const char* replacement;
};

// Compiled once: every statement the double runs goes through them.
const std::vector<Rewrite>& rewrites() {
  // The DEFAULT GETDATE() rule must come before the bare GETDATE() rule: SQLite accepts
  // CURRENT_TIMESTAMP as a default but not an unparenthesised function call. Removing
  // IDENTITY(1,1) leaves an INTEGER primary key, which SQLite numbers itself. The final N' rule
  // has no icase flag, so only a capital N prefix is stripped.
  const auto icase = std::regex::icase | std::regex::ECMAScript;
  static const std::vector<Rewrite> all = {
      {std::regex(R"(\bset\s+dateformat\s+\w+\s*;?)", icase), ""},
      {std::regex(R"(\bwith\s*\(\s*index\s*=\s*[^)]*\))", icase), ""},
      {std::regex(R"(\bon\s+\[primary\])", icase), ""},
      {std::regex(R"(\bidentity\s*\(\s*\d+\s*,\s*\d+\s*\))", icase), ""},
      {std::regex(R"(\bcollate\s+turkish_ci_as\b)", icase), "COLLATE NOCASE"},
      {std::regex(R"(\bisnull\s*\()", icase), "IFNULL("},
      {std::regex(R"(\bdefault\s+getdate\s*\(\s*\))", icase), "DEFAULT CURRENT_TIMESTAMP"},
      {std::regex(R"(\bgetdate\s*\(\s*\))", icase), "datetime('now','localtime')"},
      {std::regex(R"(\bdbo\.)", icase), ""},
      {std::regex(R"(\binformation_schema\.tables\b)", icase),
       "(SELECT name AS TABLE_NAME, 'dbo' AS TABLE_SCHEMA, CASE type WHEN 'table' THEN "
       "'BASE TABLE' ELSE 'VIEW' END AS TABLE_TYPE FROM sqlite_master WHERE type IN "
       "('table','view'))"},
      {std::regex(R"(\bN')"), "'"},
  };
  return all;
}

}  // namespace

// After the fixed rewrites, only the first "TOP n" becomes a LIMIT, and LIMIT is appended at the
// very end of the whole text. Example: "Select TOP 5 A From T Order By A;" becomes "SELECT A From
// T Order By A LIMIT 5". Trailing blanks and semicolons are trimmed first, so LIMIT is not placed
// after a ';'.
std::string SqliteErpDouble::rewrite(const std::string& tsql) {
  static const std::regex topPattern(R"(\bselect\s+top\s+(\d+)\s)",
                                     std::regex::icase | std::regex::ECMAScript);
  std::string s = tsql;
  for (const Rewrite& r : rewrites()) s = std::regex_replace(s, r.pattern, r.replacement);
  std::smatch top;
  if (std::regex_search(s, top, topPattern)) {
    const std::string count = top[1];
    s = top.prefix().str() + "SELECT " + top.suffix().str();
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';')) {
      s.pop_back();
    }
    s += " LIMIT " + count;
  }
  return s;
}

// Plain case-sensitive substring match; the first matching fragment is named in the error.
void SqliteErpDouble::checkFailure(const std::string& sql) {
  std::lock_guard lock(mutex_);
  for (const std::string& fragment : failures_) {
    if (sql.find(fragment) != std::string::npos) {
      throw erp::ErpError("forced failure on '" + fragment + "'");
    }
  }
}

namespace {

// SQL Server's session setting: under XACT_ABORT an error rolls back the whole transaction.
bool takeXactAbort(std::string& sql, bool& xactAbort) {
  // Each call removes one SET XACT_ABORT. run() loops until none is left, so the last one in the
  // text wins, and the setting persists across calls until connect().
  static const std::regex pattern(R"(\bset\s+xact_abort\s+(on|off)\s*;?)",
                                  std::regex::icase | std::regex::ECMAScript);
  std::smatch match;
  if (!std::regex_search(sql, match, pattern)) return false;
  xactAbort = upper(match[1].str()) == "ON";
  sql = match.prefix().str() + match.suffix().str();
  return true;
}

// Follows each value's storage class, not the column's declared type, so an integer stored in a
// FLOAT column comes back as int64. Text is copied with its byte count, which keeps embedded NUL
// bytes.
Value columnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return std::int64_t{sqlite3_column_int64(stmt, i)};
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB: {
      const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
      return Bytes(p, p + sqlite3_column_bytes(stmt, i));
    }
    default:
      return std::monostate{};
  }
}

}  // namespace

// Statement by statement, as SQL Server runs a batch: what ran before a failing statement stays
// (committed outside a transaction), unless XACT_ABORT rolls the transaction back. A forced
// failure strikes at the statement whose text holds the fragment, after the ones before it ran.
std::unique_ptr<erp::ResultSet> SqliteErpDouble::run(const std::string& sql) {
  {
    // Logged before the connection check, so even calls rejected as "not connected" appear, in
    // their original text.
    std::lock_guard lock(mutex_);
    log_.push_back(sql);
  }
  if (!db_) throw erp::ErpError("not connected");
  std::string text = sql;
  while (takeXactAbort(text, xactAbort_)) {
  }
  text = rewrite(text);
  std::vector<erp::ColumnInfo> columns;
  std::vector<std::vector<Value>> rows;
  try {
    // sqlite3_prepare_v2 moves tail past the statement it compiled, so start..tail is that
    // statement's rewritten text. Fragments are matched against this rewritten text, not the
    // logged original.
    const char* tail = text.c_str();
    while (tail && *tail) {
      const char* start = tail;
      sqlite3_stmt* stmt = nullptr;
      const int prepared = sqlite3_prepare_v2(db_, tail, -1, &stmt, &tail);
      const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(stmt,
                                                                            sqlite3_finalize);
      // The check runs after the earlier statements of the batch have been stepped and before this
      // one runs, so they stay done when it throws.
      checkFailure(std::string(start, tail ? static_cast<std::size_t>(tail - start) : 0));
      if (prepared != SQLITE_OK) throw erp::ErpError(sqlite3_errmsg(db_));
      // SQLITE_OK with no statement means only blanks or comments were left.
      if (!stmt) continue;  // blanks or a comment at the end
      const int count = sqlite3_column_count(stmt);
      std::vector<std::vector<Value>> stmtRows;
      int rc;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Value> row;
        for (int i = 0; i < count; ++i) row.push_back(columnValue(stmt, i));
        stmtRows.push_back(std::move(row));
      }
      if (rc != SQLITE_DONE) throw erp::ErpError(sqlite3_errmsg(db_));
      // Only statements that return columns replace the result. A SELECT with no rows still does,
      // but a later INSERT keeps the earlier rows, so callers get the last column-returning
      // statement's output.
      if (count > 0) {
        columns.clear();
        for (int i = 0; i < count; ++i) {
          columns.push_back(describe(
              sqlite3_column_name(stmt, i), sqlite3_column_decltype(stmt, i),
              stmtRows.empty() ? Value{} : stmtRows.front()[static_cast<std::size_t>(i)]));
        }
        rows = std::move(stmtRows);
      }
    }
  } catch (...) {
    // On any error, forced ones included, the whole transaction is rolled back only under
    // XACT_ABORT inside a transaction. Otherwise the statements before the failure stay applied.
    if (xactAbort_ && inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return std::make_unique<MemoryResultSet>(std::move(columns), std::move(rows));
}

std::unique_ptr<erp::ResultSet> SqliteErpDouble::open(const std::string& sql) {
  return run(sql);
}

// Shares run() with open() and discards the rows.
void SqliteErpDouble::execute(const std::string& batch) {
  run(batch);
}

void SqliteErpDouble::startTransaction() {
  // The forced failure is checked before the connection check. A BEGIN while a transaction is
  // already open fails in SQLite and comes back as ErpError.
  checkFailure("BEGIN TRANSACTION");
  if (!db_) throw erp::ErpError("not connected");
  if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw erp::ErpError(sqlite3_errmsg(db_));
  }
}

void SqliteErpDouble::commit() {
  // Outside a transaction, commit does nothing, so a forced COMMIT failure fires only while a
  // transaction is open.
  if (!inTransaction()) return;
  checkFailure("COMMIT");
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw erp::ErpError(sqlite3_errmsg(db_));
  }
}

void SqliteErpDouble::rollback() {
  // Errors from ROLLBACK are ignored.
  if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteErpDouble::inTransaction() const {
  // SQLite turns autocommit off while a transaction is open.
  return db_ && sqlite3_get_autocommit(db_) == 0;
}

std::vector<std::string> SqliteErpDouble::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void SqliteErpDouble::clearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

void SqliteErpDouble::failWhenContains(std::string fragment) {
  std::lock_guard lock(mutex_);
  failures_.push_back(std::move(fragment));
}

void SqliteErpDouble::clearFailures() {
  std::lock_guard lock(mutex_);
  failures_.clear();
}

erp::ConnectParams SqliteErpDouble::lastConnect() const {
  std::lock_guard lock(mutex_);
  return lastConnect_;
}

}  // namespace zt::test
