/*
 * Wraps a single sqlite3_stmt for repeated runs. The constructor prepares it with the persistent
 * hint, and each bind checks SQLite's result code and throws DatabaseError with the connection's
 * message. run steps once and resets, and the destructor finalizes.
 */
#include "mobile/core/prepared_statement.h"

#include <sqlite3.h>

namespace zt::mobile {

PreparedStatement::PreparedStatement(LocalDatabase& db, const std::string& sql) : db_(db) {
  if (!db.handle()) throw DatabaseError("the database is not connected");
  if (sqlite3_prepare_v3(db.handle(), sql.c_str(), static_cast<int>(sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
    // A failed prepare may still leave a statement object; finalize also accepts null. Because the
    // constructor then throws, the destructor never runs, so the statement is released here.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    throw DatabaseError(sqlite3_errmsg(db.handle()));
  }
}

PreparedStatement::~PreparedStatement() {
  sqlite3_finalize(statement_);
}

void PreparedStatement::check(int rc, const char* what) {
  if (rc != SQLITE_OK) {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_.handle()));
  }
}

void PreparedStatement::bindNull(int index) {
  check(sqlite3_bind_null(statement_, index), "bind");
}

void PreparedStatement::bindInteger(int index, std::int64_t value) {
  check(sqlite3_bind_int64(statement_, index, value), "bind");
}

// The length is passed explicitly, so the text need not be NUL-terminated.
void PreparedStatement::bindText(int index, std::string_view text) {
  // A non-null pointer even for "": an empty text is stored as '', never as NULL.
  check(sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_STATIC, SQLITE_UTF8),
        "bind");
}

void PreparedStatement::run() {
  const int rc = sqlite3_step(statement_);
  // Only SQLITE_DONE counts as success; any other step result takes the throwing path below.
  if (rc == SQLITE_DONE) {
    sqlite3_reset(statement_);
    return;
  }
  // The message belongs to the failed step; reset would replace it on some versions.
  const std::string message = sqlite3_errmsg(db_.handle());
  // The reset is needed even on failure so the statement can be stepped again.
  sqlite3_reset(statement_);
  throw DatabaseError(message);
}

}  // namespace zt::mobile
