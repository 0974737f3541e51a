/*
 * Keeps one SQLite connection behind a recursive mutex and reads each query result fully into
 * memory as variant cells. Every connection method takes the lock, so a caller holding lock() can
 * chain them as one unit of work. query steps a prepared statement to the end and copies each cell
 * through columnValue; QueryResult then converts integer, real and text values on demand.
 * Transactions are tracked only through SQLite's autocommit flag, so begin, commit and rollback
 * never nest, and close commits whatever is still open.
 */
#include "mobile/core/local_database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

#include "common/date_text.h"
#include "common/number_text.h"

namespace zt::mobile {
namespace {

// Folds only ASCII letters: "id" equals "ID", but other bytes, such as the two bytes of a Turkish
// letter, must match exactly, and names of different length never match.
bool sameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Copies every cell before the next step, because SQLite's text and blob pointers stay valid only
// until then; text keeps its byte count, so zero bytes inside it survive, and NULL becomes
// monostate.
SqlValue columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      return Bytes(data, data + sqlite3_column_bytes(statement, column));
    }
    default:
      return std::monostate{};
  }
}

// Text that SQLite holds in a numeric column (it keeps what does not convert) read as a number.
double textNumber(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must convert: "12.5" gives 12.5, while "12abc", "abc" and "1e999" (infinite)
  // all give 0.
  return end != nullptr && *end == '\0' && std::isfinite(value) ? value : 0;
}

std::int64_t truncated(double value) {
  // Values at or beyond about ±9.2e18 would overflow int64 in the cast, so they read as 0, like
  // NaN and infinities; other values truncate toward zero, so -3.7 gives -3.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(value);
}

}  // namespace

QueryResult::QueryResult(std::vector<std::string> columns,
                         std::vector<std::vector<SqlValue>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

bool QueryResult::hasColumn(std::string_view name) const {
  for (const auto& c : columns_) {
    if (sameAscii(c, name)) return true;
  }
  return false;
}

std::size_t QueryResult::indexOf(std::string_view column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (sameAscii(columns_[i], column)) return i;
  }
  throw DatabaseError("no column " + std::string(column) + " in the result");
}

const SqlValue& QueryResult::value(std::size_t row, std::string_view column) const {
  return rows_.at(row)[indexOf(column)];
}

bool QueryResult::isNull(std::size_t row, std::string_view column) const {
  return std::holds_alternative<std::monostate>(value(row, column));
}

std::int64_t QueryResult::integer(std::size_t row, std::string_view column) const {
  const SqlValue& v = value(row, column);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return truncated(*d);
  if (const auto* t = std::get_if<std::string>(&v)) {
    // Text that parseWholeNumber accepts is returned as that function gives it; any other text
    // goes through textNumber and truncated, so "3.9" gives 3 and "x" gives 0.
    if (auto whole = parseWholeNumber(*t)) return *whole;
    return truncated(textNumber(*t));
  }
  return 0;
}

double QueryResult::number(std::size_t row, std::string_view column) const {
  const SqlValue& v = value(row, column);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* t = std::get_if<std::string>(&v)) return textNumber(*t);
  return 0;
}

std::string QueryResult::text(std::size_t row, std::string_view column) const {
  const SqlValue& v = value(row, column);
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return formatInteger(*i);
  if (const auto* d = std::get_if<double>(&v)) return formatShortest(*d);
  if (const auto* b = std::get_if<Bytes>(&v)) return std::string(b->begin(), b->end());
  return {};
}

double QueryResult::date(std::size_t row, std::string_view column) const {
  const SqlValue& v = value(row, column);
  if (const auto* t = std::get_if<std::string>(&v)) {
    const auto civil = parseDateText(*t);
    return civil ? wire::toWireDate(*civil) : 0;
  }
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return 0;
}

LocalDatabase::~LocalDatabase() {
  try {
    close();
  } catch (...) {
    // Closing on destruction cannot report; the file keeps what was committed.
  }
}

void LocalDatabase::open(const std::filesystem::path& path) {
  auto guard = lock();
  close();
  sqlite3* db = nullptr;
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own lock on the connection; mutex_ is what keeps the
  // screens and the upload thread from using the handle at the same time.
  const int rc = sqlite3_open_v2(path.string().c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so its message is read before the
    // handle is released; without a handle, the text comes from the result code.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw DatabaseError("cannot open " + path.string() + ": " + message);
  }
  // While another connection holds a lock, statements wait up to 5000 ms before they fail as busy.
  sqlite3_busy_timeout(db, 5000);
  db_ = db;
  path_ = path;
}

void LocalDatabase::close() {
  auto guard = lock();
  if (!db_) return;
  if (!sqlite3_get_autocommit(db_)) {
    // The one transaction ends with the connection: what the screens wrote is kept.
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool LocalDatabase::connected() const {
  auto guard = lock();
  return db_ != nullptr;
}

std::filesystem::path LocalDatabase::path() const {
  auto guard = lock();
  return path_;
}

// The mutex is recursive, so a thread already holding this guard can call open, execute, query and
// the rest, which take the lock again.
std::unique_lock<std::recursive_mutex> LocalDatabase::lock() const {
  return std::unique_lock<std::recursive_mutex>(mutex_);
}

void LocalDatabase::requireOpen() const {
  if (!db_) throw DatabaseError("the database is not connected");
}

// fail is called only under the lock and appends SQLite's latest message, so it has to run before
// any other call on the connection replaces that message.
void LocalDatabase::fail(const std::string& what) const {
  throw DatabaseError(what.empty() ? std::string(sqlite3_errmsg(db_))
                                   : what + ": " + sqlite3_errmsg(db_));
}

void LocalDatabase::startTransaction() {
  auto guard = lock();
  requireOpen();
  // sqlite3_get_autocommit is nonzero only when no transaction is open, so a second call inside a
  // running transaction issues no nested BEGIN.
  if (sqlite3_get_autocommit(db_)) execute("BEGIN");
}

void LocalDatabase::commit() {
  auto guard = lock();
  // Unlike startTransaction, commit does not throw on a closed connection; it simply does nothing.
  if (db_ && !sqlite3_get_autocommit(db_)) execute("COMMIT");
}

void LocalDatabase::rollback() {
  auto guard = lock();
  if (db_ && !sqlite3_get_autocommit(db_)) execute("ROLLBACK");
}

bool LocalDatabase::inTransaction() const {
  auto guard = lock();
  return db_ && !sqlite3_get_autocommit(db_);
}

void LocalDatabase::execute(const std::string& sql) {
  auto guard = lock();
  requireOpen();
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw DatabaseError(message);
  }
}

QueryResult LocalDatabase::query(const std::string& sql) {
  auto guard = lock();
  requireOpen();
  sqlite3_stmt* statement = nullptr;
  // Only the first statement in sql is compiled and the rest of the text is ignored, so batches of
  // statements go through execute.
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    fail("");
  }
  std::vector<std::string> columns;
  const int count = sqlite3_column_count(statement);
  // The column names are read before any step, so a query that returns no rows still reports its
  // columns.
  for (int i = 0; i < count; ++i) columns.emplace_back(sqlite3_column_name(statement, i));
  std::vector<std::vector<SqlValue>> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) row.push_back(columnValue(statement, i));
  }
  // The statement is finalized before any error is raised, so it is not leaked; an rc other than
  // SQLITE_DONE means that stepping stopped on an error.
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) fail("");
  return QueryResult(std::move(columns), std::move(rows));
}

SqlValue LocalDatabase::scalar(const std::string& sql) {
  QueryResult result = query(sql);
  // A result that has rows always has columns; the lookup by the first column's name always finds
  // index 0, because the search starts there.
  if (result.empty() || result.columns().empty()) return std::monostate{};
  return result.value(0, result.columns()[0]);
}

std::int64_t LocalDatabase::scalarInteger(const std::string& sql) {
  QueryResult result = query(sql);
  if (result.empty() || result.columns().empty()) return 0;
  return result.integer(0, result.columns()[0]);
}

std::string LocalDatabase::scalarText(const std::string& sql) {
  QueryResult result = query(sql);
  if (result.empty() || result.columns().empty()) return {};
  return result.text(0, result.columns()[0]);
}

std::filesystem::path standardDatabasePath(const std::filesystem::path& home) {
  return home / "ZENTARO.DB";
}

}  // namespace zt::mobile
