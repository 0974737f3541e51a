#pragma once
// The schema of the terminal database "ZENTARO.DB": 52 tables and the view STOKHAREKET, created
// only when the file is created (there is no migration), and the 30 indexes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/core/local_database.h"

namespace zt::mobile {

struct LocalColumn {
  std::string_view name;
  std::string_view declaration;  // the declared type and constraints, e.g. "nVarchar(40) COLLATE NOCASE"
};

struct LocalTable {
  std::string_view name;
  bool ifNotExists = false;  // issued as CREATE TABLE IF NOT EXISTS
  std::vector<LocalColumn> columns;  // in declared order, ID first
};

// The 52 tables in creation order.
const std::vector<LocalTable>& localTables();
// The table of that name (exact, upper case); throws std::out_of_range when there is none.
const LocalTable& localTable(std::string_view name);

// The 53 CREATE statements in order (52 tables, then the view), each built as text lines (the
// table line, one line per column, the closing line) joined by line breaks.
std::vector<std::string> createTableStatements();
// The 30 CREATE INDEX statements in order.
std::vector<std::string> createIndexStatements();

// CreateTables / CreateIndexes: start the transaction, issue the statements one by one and
// commit. A failing statement stops the batch: nothing of it is committed (rolled back) and
// the DatabaseError propagates.
void CreateTables(LocalDatabase& db);
void CreateIndexes(LocalDatabase& db);
// CreateDatabase: deletes the file at `path` when it exists and creates it anew with the tables
// and the indexes, on a connection of its own that is closed at the end.
void CreateDatabase(const std::filesystem::path& path);

}  // namespace zt::mobile
