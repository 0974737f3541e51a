#pragma once
// Translation of one T-SQL statement (tokens from the lexer) to SQLite SQL. Variables become
// numbered parameters (?1, ?2, ...) that the caller binds from the batch's variables. Dates
// written 'dd.mm.yyyy[ hh:nn[:ss]]' become the stored form where a date is expected: going into
// a DATETIME column (INSERT, UPDATE) or compared with one. A construct that is not in the
// supported subset throws ErpError naming it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/erpdb/tsql_lexer.h"

namespace zt::erp::tsql {

// What translation needs to know about the database.
class SchemaInfo {
 public:
  virtual ~SchemaInfo() = default;
  // Column names (upper case) and declared types of a table or view, in order; nullopt when
  // there is no such table or view.
  virtual std::optional<std::vector<std::pair<std::string, std::string>>> columns(
      const std::string& table) = 0;
  virtual std::string databaseName() const = 0;
  // Every database beside this one (master.dbo.sysdatabases).
  virtual std::vector<std::string> databaseNames() const = 0;
};

struct Translated {
  std::string sql;
  std::vector<std::string> parameters;  // variable names (upper case) for ?1, ?2, ...
};

class Translator {
 public:
  Translator(const std::vector<Token>& tokens, SchemaInfo& schema);

  // Statements that SQLite runs: SELECT, INSERT, UPDATE, DELETE, CREATE TABLE/INDEX/VIEW,
  // DROP TABLE/VIEW/INDEX, ALTER TABLE ADD/DROP COLUMN. Some become several statements.
  std::vector<Translated> statement();

  // `SELECT expr` for the expression tokens[begin, end) (SET @v = expr, IF conditions).
  Translated expression(std::size_t begin, std::size_t end);

  // A SELECT whose list assigns variables (SELECT @a = x, @b = y FROM ...): the query giving
  // the values in order, and the variable names in `targets`. Empty when the select list does
  // not begin with an assignment.
  std::optional<Translated> assignmentSelect(std::vector<std::string>& targets);

 private:
  Translated finish(std::string sql);
  std::size_t groupEnd(std::size_t open) const;
  std::string range(std::size_t begin, std::size_t end);
  std::string run(std::size_t begin, std::size_t end);
  std::string operand(std::size_t begin, std::size_t end);
  std::string functionCall(std::size_t nameAt, std::size_t close);
  std::vector<std::pair<std::size_t, std::size_t>> splitCommas(std::size_t begin,
                                                               std::size_t end) const;
  std::string select(std::size_t begin, std::size_t end, const std::vector<bool>* dateItems,
                     std::vector<std::string>* targets);
  std::string selectList(std::size_t begin, std::size_t end, const std::vector<bool>* dateItems,
                         std::vector<std::string>* targets);
  std::string item(std::size_t begin, std::size_t end, bool toDate);
  std::string variable(const Token& token);
  std::string objectName(std::size_t& pos, std::string* plain = nullptr);
  std::string columnDefinition(std::size_t& pos, std::size_t end, bool& identity,
                               std::string& identityName);
  bool isDateColumn(std::size_t begin, std::size_t end) const;
  void collectDateColumns();

  std::vector<Translated> insert();
  std::vector<Translated> update();
  std::vector<Translated> remove();
  std::vector<Translated> create();
  std::vector<Translated> createTable(std::size_t pos);
  std::vector<Translated> drop();
  std::vector<Translated> alter();

  const std::vector<Token>& t_;
  SchemaInfo& schema_;
  std::vector<std::string> parameters_;
  std::map<std::string, bool> dateColumns_;  // upper-case names of DATETIME columns in scope
  bool inDefault_ = false;
};

// SQLite text of a name: "NAME" with inner quotes doubled.
std::string quoteName(const std::string& name);
// SQLite text of a string literal.
std::string quoteText(const std::string& text);

}  // namespace zt::erp::tsql
