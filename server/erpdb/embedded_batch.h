#pragma once
// One T-SQL batch run by the embedded engine: its variables, its Set DateFormat and the
// statements in order, each under its own savepoint (statement_savepoint.h), as SQL Server
// runs a batch: a failing statement is undone, the batch stops there, and the statements before
// it stay (committed when no explicit transaction is open).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/erpdb/embedded_session.h"
#include "server/erpdb/engine_caches.h"
#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_shape.h"
#include "server/erpdb/tsql_translator.h"
#include "server/erpdb/tsql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zt::erp {

class EmbeddedBatch : public tsql::SchemaInfo {
 public:
  EmbeddedBatch(sqlite3* db, std::filesystem::path folder, std::string database,
                SessionSettings& session, EngineCaches& caches);

  // Runs the statements of `sql` in order, with `parameters` bound to its `?` markers; returns
  // the rows of the last statement that yields rows, nullptr when none does. Throws ErpError
  // naming the failing statement; text that cannot be lexed or split, or whose markers do not
  // match the parameters, throws before any statement runs.
  std::unique_ptr<ResultSet> run(const std::string& sql,
                                 const std::vector<SqlParameter>& parameters = {});

  std::optional<std::vector<std::pair<std::string, std::string>>> columns(
      const std::string& table) override;
  std::string databaseName() const override { return database_; }
  std::vector<std::string> databaseNames() const override;

 private:
  struct Variable {
    tsql::TypeSpec type;
    tsql::SqlValue value;
  };
  using Rows = std::vector<std::vector<tsql::SqlValue>>;

  void statement(const std::vector<tsql::Token>& tokens, std::unique_ptr<ResultSet>& result);
  // Declares the variable of each `?` marker with its bound value.
  void bindMarkers(const std::vector<tsql::Token>& tokens,
                   const std::vector<SqlParameter>& parameters);
  void declare(const std::vector<tsql::Token>& tokens);
  void set(const std::vector<tsql::Token>& tokens);
  void database(const std::vector<tsql::Token>& tokens);
  void assign(const std::string& name, const tsql::SqlValue& value);
  Rows query(const tsql::Translated& translated, std::vector<ColumnInfo>* columns);
  // Runs a SELECT through the kept prepared statement of its shape, keeping one when there is
  // none yet; false (nothing run) where the shape cannot be kept, so that the plain path runs
  // it and reports its own errors.
  bool cachedSelect(const tsql::StatementShape& shape, std::unique_ptr<ResultSet>& result);
  void bind(sqlite3_stmt* statement, const tsql::Translated& translated,
            const std::vector<std::int64_t>& literals);
  Rows readRows(sqlite3_stmt* statement, std::vector<ColumnInfo>* columns);
  tsql::SqlValue scalar(const tsql::Translated& translated);

  sqlite3* db_;
  std::filesystem::path folder_;
  std::string database_;
  SessionSettings& session_;
  EngineCaches& caches_;
  std::map<std::string, Variable> variables_;  // by upper-case name
  // Set when a translation lists the databases: the list is not part of the schema, so such a
  // translation is never kept.
  mutable bool listedDatabases_ = false;
};

}  // namespace zt::erp
