#pragma once
// One prepared statement on a settings-store connection (the SQLite C API): bind parameters,
// step through rows, read columns by name. Text goes in and comes out as UTF-8 whatever the
// file's encoding. Columns convert the way SQLite converts: integer() of 2.75 is 2, of '12' is
// 12, of 'abc' is 0; NULL reads as 0 or empty text.
// A StoreQuery must not outlive the connection it was prepared on; one thread uses it.
// The C API rather than SOCI: SOCI 4.0's into()/use() need type information of classes that
// libsoci_core does not export, and the UBSan build cannot link without it.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zt::core {

class StoreQuery {
 public:
  // Prepares the first statement of `sql`. Throws std::runtime_error with SQLite's message.
  StoreQuery(sqlite3* db, std::string_view sql);
  ~StoreQuery();
  StoreQuery(const StoreQuery&) = delete;
  StoreQuery& operator=(const StoreQuery&) = delete;
  StoreQuery(StoreQuery&& other) noexcept;
  StoreQuery& operator=(StoreQuery&&) = delete;

  // Parameters by 1-based position (?1, or the order of ? and :name) or by name with its
  // prefix (":ID"). An unknown name throws std::runtime_error.
  StoreQuery& bind(int position, int value);
  StoreQuery& bind(int position, std::int64_t value);
  StoreQuery& bind(int position, double value);
  StoreQuery& bind(int position, std::string_view text);
  StoreQuery& bindNull(int position);
  template <typename T>
  StoreQuery& bind(std::string_view name, T value) {
    return bind(parameter(name), value);
  }
  StoreQuery& bindNull(std::string_view name) { return bindNull(parameter(name)); }

  // Steps to the next row; false when there is none. Throws std::runtime_error on failure.
  bool next();
  // Runs the statement to its end (for statements without rows).
  void execute();
  // Back to before the first row; the bound values stay.
  void reset();

  int columnCount() const;
  std::string columnName(int index) const;
  // Columns of the current row by name (ASCII case-insensitive). A missing name or reading
  // while not on a row throws std::runtime_error.
  bool isNull(std::string_view column) const;
  std::int64_t integer(std::string_view column) const;
  double number(std::string_view column) const;
  std::string text(std::string_view column) const;

 private:
  int parameter(std::string_view name) const;
  int column(std::string_view name) const;
  [[noreturn]] void fail(const std::string& what) const;

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  bool onRow_ = false;
};

}  // namespace zt::core
