/*
 * Holds the catalog and period database scripts as texts, each built once on first use, and runs
 * such scripts against a connection. runSqlScript first cuts a script into statements with
 * splitSqlScript, then executes them in order inside a transaction.
 */
#include "server/adapters/zentaro_schema.h"

#include "server/adapters/zentaro_schema_parts.h"

namespace zt::adapters {

const std::string& zentaroCatalogSchemaSql() {
  // Function-local static: built on the first call, and the same reference is returned afterwards.
  static const std::string sql = R"sql(CREATE TABLE TBLFIRMALAR (
  ID INT NOT NULL,
  FIRMAKODU NVARCHAR(32) NOT NULL,
  FIRMAADI NVARCHAR(255),
  PRIMARY KEY (ID)
);
CREATE UNIQUE INDEX TBLFIRMALAR_FIRMAKODU ON TBLFIRMALAR (FIRMAKODU);
CREATE TABLE TBLDONEMLER (
  ID INT NOT NULL,
  FIRMAID INT NOT NULL,
  DONEMADI NVARCHAR(64) NOT NULL,
  DATABASEADI NVARCHAR(128) NOT NULL,
  PRIMARY KEY (ID)
);
CREATE INDEX TBLDONEMLER_FIRMAID ON TBLDONEMLER (FIRMAID);
)sql";
  return sql;
}

const std::string& zentaroPeriodSchemaSql() {
  static const std::string sql =
      zentaroCardTablesSql() + zentaroDocumentTablesSql() + zentaroViewsSql();
  return sql;
}

std::vector<std::string> splitSqlScript(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  auto finish = [&] {
    // A statement made only of whitespace is not kept.
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) statements.push_back(current);
    current.clear();
  };
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    // A last line without a newline consumes the rest of the script, which ends the loop.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    // Trailing spaces, tabs and CR are trimmed first, so ";" still ends a statement before them. A
    // ";" anywhere else on the line stays inside the statement.
    if (!line.empty() && line.back() == ';') {
      current.append(line.substr(0, line.size() - 1));
      finish();
    } else {
      current.append(line);
      current += '\n';
    }
  }
  finish();
  return statements;
}

void runSqlScript(erp::ErpConnection& connection, std::string_view script) {
  // All or nothing (SQL Server and SQLite both take DDL inside a transaction); one transaction
  // also spares the embedded engine a disk sync per statement.
  const bool ownTransaction = !connection.inTransaction();
  if (ownTransaction) connection.startTransaction();
  try {
    for (const std::string& statement : splitSqlScript(script)) connection.execute(statement);
  } catch (...) {
    if (ownTransaction) connection.rollback();
    throw;
  }
  if (ownTransaction) connection.commit();
}

}  // namespace zt::adapters
