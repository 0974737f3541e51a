#pragma once
// The columns of tables and views as the embedded engine's translation needs them, kept from
// batch to batch. SQLite's schema cookie tells when any connection has changed the schema since
// they were read; everything kept is then dropped (see refresh()).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zt::erp {

class SchemaCache {
 public:
  using Columns = std::vector<std::pair<std::string, std::string>>;  // upper-case name, type

  SchemaCache() = default;
  ~SchemaCache();
  SchemaCache(const SchemaCache&) = delete;
  SchemaCache& operator=(const SchemaCache&) = delete;

  // Reads the schema cookie of `db`; when it is not the one the kept columns were read under
  // (or none was read yet), forgets them and returns true: whatever else was derived from the
  // schema is to be dropped too. Throws ErpError when the cookie cannot be read.
  bool refresh(sqlite3* db);
  // Column names and declared types of `table` (any case), nullopt when there is no such table
  // or view. Throws ErpError when the database cannot be read.
  std::optional<Columns> columns(sqlite3* db, const std::string& table);
  void clear();
  // Finalizes the kept statement; call before the connection closes.
  void release();

 private:
  sqlite3_stmt* cookieQuery_ = nullptr;
  sqlite3* cookieDb_ = nullptr;
  std::optional<std::int64_t> cookie_;
  std::map<std::string, std::optional<Columns>> tables_;  // by upper-case name
};

}  // namespace zt::erp
