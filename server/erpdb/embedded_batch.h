#pragma once
// One T-SQL batch run by the embedded engine: its variables, its Set DateFormat and the
// statements in order. The caller owns the savepoint that makes the batch atomic.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_translator.h"
#include "server/erpdb/tsql_value.h"

struct sqlite3;

namespace zt::erp {

class EmbeddedBatch : public tsql::SchemaInfo {
 public:
  EmbeddedBatch(sqlite3* db, std::filesystem::path folder, std::string database);

  // Runs every statement of `sql`; returns the rows of the last statement that yields rows,
  // nullptr when none does. Throws ErpError naming the failing statement.
  std::unique_ptr<ResultSet> run(const std::string& sql);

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
  void declare(const std::vector<tsql::Token>& tokens);
  void set(const std::vector<tsql::Token>& tokens);
  void database(const std::vector<tsql::Token>& tokens);
  void assign(const std::string& name, const tsql::SqlValue& value);
  Rows query(const tsql::Translated& translated, std::vector<ColumnInfo>* columns);
  tsql::SqlValue scalar(const tsql::Translated& translated);

  sqlite3* db_;
  std::filesystem::path folder_;
  std::string database_;
  std::map<std::string, Variable> variables_;  // by upper-case name
  std::map<std::string, std::optional<std::vector<std::pair<std::string, std::string>>>> schema_;
};

}  // namespace zt::erp
