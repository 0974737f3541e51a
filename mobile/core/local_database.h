#pragma once
// The terminal's one SQLite connection to "ZENTARO.DB", shared by the screens and the upload
// thread, with its one transaction. Every unit of work holds the connection's lock:
//
//   auto guard = db.lock();        // recursive: the methods below take it too
//   db.startTransaction();         // "make sure a transaction is running"
//   db.execute("DELETE FROM TBLSTOKLAR");
//   db.commit();
//
// Statements run inside the transaction when one is open and on their own otherwise.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/bytes.h"

struct sqlite3;

namespace zt::mobile {

// A statement failed (the text is SQLite's message, for example "no such table: TBLPERSONEL"),
// or the connection is not open.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value of a result row: NULL, integer, real, text (UTF-8) or blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

// All rows of a query, read into memory. Columns are found by name without regard to case;
// a name the result does not have throws DatabaseError.
class QueryResult {
 public:
  QueryResult() = default;
  QueryResult(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows);

  const std::vector<std::string>& columns() const { return columns_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  bool hasColumn(std::string_view name) const;

  const SqlValue& value(std::size_t row, std::string_view column) const;
  bool isNull(std::size_t row, std::string_view column) const;
  // NULL reads as 0 / 0.0 / ""; a real read as integer is truncated toward zero; text is read
  // as a number when it is one (0 otherwise).
  std::int64_t integer(std::size_t row, std::string_view column) const;
  double number(std::size_t row, std::string_view column) const;
  std::string text(std::size_t row, std::string_view column) const;
  // The wire date (days since 30.12.1899) of a date column: text as written by the terminal
  // ("yyyy-mm-dd hh:nn:ss", also dateTime('now')) or a number; NULL, empty or unreadable
  // text gives 0 (no date).
  double date(std::size_t row, std::string_view column) const;

 private:
  std::size_t indexOf(std::string_view column) const;

  std::vector<std::string> columns_;
  std::vector<std::vector<SqlValue>> rows_;
};

class LocalDatabase {
 public:
  LocalDatabase() = default;
  ~LocalDatabase();
  LocalDatabase(const LocalDatabase&) = delete;
  LocalDatabase& operator=(const LocalDatabase&) = delete;

  // OpenDatabase: closes the connection when open, then opens `path`; SQLite creates an empty
  // file when none exists. Throws DatabaseError when the file cannot be opened.
  void open(const std::filesystem::path& path);
  // Commits an open transaction, then closes. Does nothing when not connected.
  void close();
  bool connected() const;
  std::filesystem::path path() const;

  // The lock every user of the connection holds for a unit of work (recursive).
  std::unique_lock<std::recursive_mutex> lock() const;

  // Begins the transaction unless one is open.
  void startTransaction();
  // Commits / rolls back the open transaction; nothing when none is open.
  void commit();
  void rollback();
  bool inTransaction() const;

  // Runs one or more statements (sqlite3_exec). Throws DatabaseError with SQLite's message.
  void execute(const std::string& sql);
  QueryResult query(const std::string& sql);
  // GetSQLValue: the first column of the first row; NULL when there is no row.
  SqlValue scalar(const std::string& sql);
  std::int64_t scalarInteger(const std::string& sql);  // 0 when no row or NULL
  std::string scalarText(const std::string& sql);      // "" when no row or NULL

  // The raw handle, for work that needs prepared statements; hold lock() while using it.
  sqlite3* handle() const { return db_; }

 private:
  [[noreturn]] void fail(const std::string& what) const;
  void requireOpen() const;

  mutable std::recursive_mutex mutex_;
  sqlite3* db_ = nullptr;  // guarded by mutex_
  std::filesystem::path path_;
};

// The standard database path: the program folder followed by "ZENTARO.DB".
std::filesystem::path standardDatabasePath(const std::filesystem::path& home);

}  // namespace zt::mobile
