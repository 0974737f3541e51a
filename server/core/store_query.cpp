/*
 * Wraps one prepared SQLite statement for the settings store. The constructor prepares the SQL,
 * bind calls fill its parameters and can be chained, next() steps to each row, and the readers
 * look columns up by name on the current row only. The destructor finalizes the statement; a
 * moved-from object holds none.
 */
#include "server/core/store_query.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/core/ascii_names.h"

namespace zt::core {

StoreQuery::StoreQuery(sqlite3* db, std::string_view sql) : db_(db) {
  if (!db_) throw std::runtime_error("the settings store is not open");
  // Only the first statement of `sql` is prepared, since the tail pointer is not requested, so "A;
  // B" runs only A.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    fail("cannot prepare '" + std::string(sql) + "'");
  }
  // Preparing succeeds with no statement when the text is empty or holds only blanks or comments.
  if (!statement_) throw std::runtime_error("no statement in '" + std::string(sql) + "'");
}

StoreQuery::~StoreQuery() {
  // Finalizing a null statement, as a moved-from object holds, does nothing.
  sqlite3_finalize(statement_);
}

StoreQuery::StoreQuery(StoreQuery&& other) noexcept
    : db_(other.db_), statement_(other.statement_), onRow_(other.onRow_) {
  // Clearing the source keeps its destructor from finalizing the statement that now belongs here.
  other.statement_ = nullptr;
  other.onRow_ = false;
}

void StoreQuery::fail(const std::string& what) const {
  throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
}

StoreQuery& StoreQuery::bind(int position, int value) {
  // Positions are 1-based and match ?N; each bind returns *this so calls chain.
  if (sqlite3_bind_int(statement_, position, value) != SQLITE_OK) fail("cannot bind");
  return *this;
}

StoreQuery& StoreQuery::bind(int position, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, position, value) != SQLITE_OK) fail("cannot bind");
  return *this;
}

StoreQuery& StoreQuery::bind(int position, double value) {
  if (sqlite3_bind_double(statement_, position, value) != SQLITE_OK) fail("cannot bind");
  return *this;
}

StoreQuery& StoreQuery::bind(int position, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away before
  // next().
  if (sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    fail("cannot bind");
  }
  return *this;
}

StoreQuery& StoreQuery::bindNull(int position) {
  if (sqlite3_bind_null(statement_, position) != SQLITE_OK) fail("cannot bind");
  return *this;
}

int StoreQuery::parameter(std::string_view name) const {
  const int position = sqlite3_bind_parameter_index(statement_, std::string(name).c_str());
  // SQLite reports 0 when the statement has no parameter of that name.
  if (position == 0) throw std::runtime_error("no parameter " + std::string(name));
  return position;
}

bool StoreQuery::next() {
  const int rc = sqlite3_step(statement_);
  // Set before the error check, so after a failed step no column can be read.
  onRow_ = rc == SQLITE_ROW;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    // A busy database that outlasts the timeout ends up here as an exception.
    fail("cannot run '" + std::string(sqlite3_sql(statement_)) + "'");
  }
  return onRow_;
}

void StoreQuery::execute() {
  // Steps to SQLITE_DONE and discards any rows.
  while (next()) {
  }
}

void StoreQuery::reset() {
  // Rewinds for another run; the bound values stay in place.
  sqlite3_reset(statement_);
  onRow_ = false;
}

int StoreQuery::columnCount() const {
  return sqlite3_column_count(statement_);
}

std::string StoreQuery::columnName(int index) const {
  const char* name = sqlite3_column_name(statement_, index);
  return name ? name : "";
}

int StoreQuery::column(std::string_view name) const {
  if (!onRow_) throw std::runtime_error("no current row to read " + std::string(name) + " from");
  // Linear search each time a value is read; the first name that matches sameName wins.
  for (int i = 0; i < columnCount(); ++i) {
    if (sameName(columnName(i), name)) return i;
  }
  throw std::runtime_error("no column " + std::string(name));
}

bool StoreQuery::isNull(std::string_view name) const {
  return sqlite3_column_type(statement_, column(name)) == SQLITE_NULL;
}

std::int64_t StoreQuery::integer(std::string_view name) const {
  return sqlite3_column_int64(statement_, column(name));
}

double StoreQuery::number(std::string_view name) const {
  return sqlite3_column_double(statement_, column(name));
}

std::string StoreQuery::text(std::string_view name) const {
  const int index = column(name);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
  // SQL NULL gives a null pointer and therefore an empty string.
  if (!text) return {};
  // The byte count is taken after the text call so it measures the UTF-8 form, and embedded NUL
  // bytes are kept.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

}  // namespace zt::core
