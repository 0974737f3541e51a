#pragma once
// One prepared statement on the terminal's connection, for work that runs the same statement
// many times (the data update's inserts): prepared once, values bound per run, finalized when
// the object goes. The caller holds the connection's lock for the object's whole life.
#include <cstdint>
#include <string>
#include <string_view>

#include "mobile/core/local_database.h"

struct sqlite3_stmt;

namespace zt::mobile {

class PreparedStatement {
 public:
  // Throws DatabaseError with SQLite's message when `sql` does not prepare.
  PreparedStatement(LocalDatabase& db, const std::string& sql);
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  // Parameters count from 1. Text is not copied: it must stay unchanged until run() returns.
  void bindNull(int index);
  void bindInteger(int index, std::int64_t value);
  void bindText(int index, std::string_view text);

  // Runs the statement to its end with the values bound, then makes it ready for the next run
  // (bound values stay until rebound). Throws DatabaseError with SQLite's message.
  void run();

 private:
  void check(int rc, const char* what);

  LocalDatabase& db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace zt::mobile
