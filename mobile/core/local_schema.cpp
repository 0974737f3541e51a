// Creating the terminal database: the table and index batches and a whole new file.
#include "mobile/core/local_schema.h"

#include <string>
#include <vector>

namespace zt::mobile {

namespace {

// All statements in one transaction; the first failure undoes the batch and propagates.
void runBatch(LocalDatabase& db, const std::vector<std::string>& statements) {
  auto guard = db.lock();
  db.startTransaction();
  try {
    for (const std::string& statement : statements) db.execute(statement);
  } catch (...) {
    db.rollback();
    throw;
  }
  db.commit();
}

}  // namespace

void CreateTables(LocalDatabase& db) {
  runBatch(db, createTableStatements());
}

void CreateIndexes(LocalDatabase& db) {
  runBatch(db, createIndexStatements());
}

void CreateDatabase(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  LocalDatabase db;
  db.open(path);
  CreateTables(db);
  CreateIndexes(db);
  db.close();
}

}  // namespace zt::mobile
