/*
 * Runs a T-SQL batch against an SQLite database. The text is lexed, each @? marker is turned into
 * a typed variable, and the batch is split into statements, each of which runs inside its own
 * savepoint. statement() handles DECLARE, SET, CREATE or DROP DATABASE and IF itself, and passes
 * the rest to tsql::Translator, whose SQLite text is prepared, bound from variables_ or from shape
 * literals, and read into rows. Plain SELECTs may reuse prepared statements from
 * caches_.statements, which is cleared whenever the schema changes. The last plain SELECT supplies
 * the batch's result set.
 */
#include "server/erpdb/embedded_batch.h"

#include <sqlite3.h>

#include <algorithm>

#include "server/erpdb/embedded_connection.h"
#include "server/erpdb/embedded_result_set.h"
#include "server/erpdb/statement_savepoint.h"
#include "server/erpdb/tsql_statements.h"

namespace zt::erp {
namespace {

using tsql::SqlValue;
using tsql::Token;
using tsql::TokenKind;

// Finalises the statement on every exit, and finalising a null statement does nothing.
struct StatementHandle {
  sqlite3_stmt* statement = nullptr;
  ~StatementHandle() { sqlite3_finalize(statement); }
};

// Texts over 300 characters are cut to 300, with '...' added.
std::string shortened(const std::string& text) {
  constexpr std::size_t kMax = 300;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// The type of an expression column: that of its first value that is not NULL.
ColumnInfo columnFromValues(const std::string& name, const std::vector<std::vector<SqlValue>>& rows,
                            std::size_t column) {
  ColumnInfo info;
  info.name = name;
  for (const auto& row : rows) {
    const SqlValue& value = row[column];
    switch (value.kind) {
      case SqlValue::Kind::Null:
        continue;
      case SqlValue::Kind::Integer:
        info.type = FieldType::Integer;
        return info;
      case SqlValue::Kind::Real:
        info.type = FieldType::Float;
        return info;
      case SqlValue::Kind::Blob:
        info.type = FieldType::Blob;
        return info;
      case SqlValue::Kind::Text: {
        info.type = FieldType::WideString;
        // The size is the longest text in characters, counting each byte that is not a UTF-8
        // continuation byte, so a two-byte letter plus an ASCII letter count as 2. It starts at 1,
        // so columns holding only empty texts still get size 1.
        int longest = 1;
        for (const auto& other : rows) {
          if (other[column].kind != SqlValue::Kind::Text) continue;
          int chars = 0;
          for (char c : other[column].bytes) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
          }
          longest = std::max(longest, chars);
        }
        info.size = longest;
        return info;
      }
    }
  }
  // When every value is NULL, or there are no rows, only the name is set.
  return info;
}

}  // namespace

EmbeddedBatch::EmbeddedBatch(sqlite3* db, std::filesystem::path folder, std::string database,
                             SessionSettings& session, EngineCaches& caches)
    : db_(db),
      folder_(std::move(folder)),
      database_(std::move(database)),
      session_(session),
      caches_(caches) {}

std::unique_ptr<ResultSet> EmbeddedBatch::run(const std::string& sql,
                                              const std::vector<SqlParameter>& parameters) {
  const std::vector<Token> tokens = tsql::lex(sql);
  // Markers are bound before the split, so every statement of the batch sees the same @?
  // variables.
  bindMarkers(tokens, parameters);
  const std::vector<tsql::Statement> statements = tsql::splitStatements(sql, tokens);
  std::unique_ptr<ResultSet> result;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    try {
      // session_.xactAbort is read when each savepoint is made, so a SET XACT_ABORT affects only
      // the statements after it. keep() is reached only when the statement did not throw.
      StatementSavepoint savepoint(db_, session_.xactAbort);
      // Another connection may have changed the schema since the last statement.
      if (caches_.schema.refresh(db_)) caches_.statements.clear();
      statement(statements[i].tokens, result);
      savepoint.keep();
    } catch (const std::exception& error) {
      // The statement number is 1-based, e.g. '... [statement 2: SELECT ...]'.
      throw ErpError(std::string(error.what()) + " [statement " + std::to_string(i + 1) + ": " +
                     shortened(statements[i].text) + "]");
    }
  }
  return result;
}

void EmbeddedBatch::bindMarkers(const std::vector<Token>& tokens,
                                const std::vector<SqlParameter>& parameters) {
  // Requires exactly one value per @? marker. Each value becomes a variable named
  // parameterMarkerName(i + 1) and is typed from the variant alternative it holds.
  std::size_t markers = 0;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::Variable && token.text.starts_with("@?")) ++markers;
  }
  if (markers != parameters.size()) {
    throw ErpError("the statement has " + std::to_string(markers) + " parameter markers and " +
                   std::to_string(parameters.size()) + " values were given");
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    Variable variable;
    const char* declared = "NVARCHAR(MAX)";
    SqlValue& value = variable.value;
    if (const auto* text = std::get_if<std::string>(&parameters[i])) {
      value.kind = SqlValue::Kind::Text;
      value.bytes = *text;
    } else if (const auto* number = std::get_if<double>(&parameters[i])) {
      declared = "FLOAT";
      value.kind = SqlValue::Kind::Real;
      value.real = *number;
    } else if (const auto* integer = std::get_if<std::int64_t>(&parameters[i])) {
      declared = "BIGINT";
      value.kind = SqlValue::Kind::Integer;
      value.integer = *integer;
    } else if (const auto* date = std::get_if<SqlDateTime>(&parameters[i])) {
      declared = "DATETIME";
      value.kind = SqlValue::Kind::Text;
      // Dates are held as text in the engine's stored date form, converted from their wire day
      // count.
      value.bytes = tsql::storedDate(wire::fromWireDate(date->days));
    }
    variable.type = *tsql::typeFromDeclared(declared);
    variables_[tsql::parameterMarkerName(i + 1)] = std::move(variable);
  }
}

std::optional<std::vector<std::pair<std::string, std::string>>> EmbeddedBatch::columns(
    const std::string& table) {
  return caches_.schema.columns(db_, table);
}

std::vector<std::string> EmbeddedBatch::databaseNames() const {
  // Records the listing so that cachedSelect can refuse to cache a statement whose translation
  // depends on which database files exist.
  listedDatabases_ = true;
  std::vector<std::string> names;
  std::error_code error;
  // Because the error_code overload is used, a missing or unreadable folder gives an empty list
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() == ".db") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void EmbeddedBatch::statement(const std::vector<Token>& tokens,
                              std::unique_ptr<ResultSet>& result) {
  // Statements the engine runs itself are checked first, then a cached SELECT, then the general
  // translation.
  if (tokens.empty()) return;
  const Token& first = tokens.front();
  if (first.is("DECLARE")) return declare(tokens);
  if (first.is("SET")) return set(tokens);
  if ((first.is("CREATE") || first.is("DROP")) && tokens.size() > 1 && tokens[1].is("DATABASE")) {
    return database(tokens);
  }
  if (first.is("IF")) {
    const std::size_t body = tsql::ifBodyStart(tokens);
    if (body >= tokens.size()) throw ErpError("IF without a statement");
    tsql::Translator translator(tokens, *this);
    const tsql::Translated condition = translator.expression(1, body);
    // The translated condition is a SELECT, and its first seven characters, 'SELECT ', are dropped
    // so the expression fits inside CASE WHEN. A NULL condition therefore gives 0 and the body is
    // skipped.
    const tsql::Translated test{
        "SELECT CASE WHEN " + condition.sql.substr(7) + " THEN 1 ELSE 0 END", condition.parameters};
    if (scalar(test).asInteger() == 1) {
      // The body runs as a statement of its own, so a nested IF or a SET in the body takes the
      // same path.
      statement(
          std::vector<Token>(tokens.begin() + static_cast<std::ptrdiff_t>(body), tokens.end()),
          result);
    }
    return;
  }
  if (first.is("SELECT")) {
    if (const auto shape = tsql::selectShape(tokens); shape && cachedSelect(*shape, result)) {
      return;
    }
  }
  tsql::Translator translator(tokens, *this);
  if (first.is("SELECT")) {
    std::vector<std::string> targets;
    // A SELECT that assigns @variables makes no result set. Each target takes the column at its
    // own position.
    if (const auto assignment = translator.assignmentSelect(targets)) {
      const Rows rows = query(*assignment, nullptr);
      // As in T-SQL, no row leaves the variables as they were; several rows leave the last.
      if (!rows.empty()) {
        for (std::size_t k = 0; k < targets.size(); ++k) assign(targets[k], rows.back()[k]);
      }
      return;
    }
    std::vector<ColumnInfo> columns;
    const auto translated = translator.statement();
    Rows rows = query(translated.front(), &columns);
    // Replaces any earlier result, so the batch returns the rows of its last plain SELECT.
    result = std::make_unique<EmbeddedResultSet>(std::move(columns), std::move(rows));
    return;
  }
  const bool schemaChange = first.is("CREATE") || first.is("DROP") || first.is("ALTER");
  // One translated statement may become several SQLite statements, which run in order. After
  // CREATE, DROP or ALTER every cache is cleared.
  for (const tsql::Translated& translated : translator.statement()) query(translated, nullptr);
  if (schemaChange) caches_.clear();
}

void EmbeddedBatch::declare(const std::vector<Token>& tokens) {
  std::size_t pos = 1;
  // Parses '@name [AS] type [= expression]' entries separated by commas. A variable without an
  // initializer keeps the value of a default Variable.
  while (pos < tokens.size()) {
    if (tokens[pos].kind != TokenKind::Variable) throw ErpError("@variable expected in DECLARE");
    const std::string name = tokens[pos].upper();
    ++pos;
    if (pos < tokens.size() && tokens[pos].is("AS")) ++pos;
    if (pos < tokens.size() && tokens[pos].is("TABLE")) {
      throw ErpError("unsupported T-SQL: table variables");
    }
    Variable variable;
    variable.type = tsql::parseType(tokens, pos);
    // The variable is stored before its initializer is evaluated, so assign() can find it.
    variables_[name] = variable;
    if (pos < tokens.size() && tokens[pos].isSymbol("=")) {
      std::size_t end = pos + 1;
      int depth = 0;
      // The initializer ends at the first comma outside parentheses. In '@A INT = ISNULL(@B, 0),
      // @C INT', the comma inside ISNULL is at depth 1 and is passed over.
      while (end < tokens.size() && !(depth == 0 && tokens[end].isSymbol(","))) {
        if (tokens[end].isSymbol("(")) ++depth;
        if (tokens[end].isSymbol(")")) --depth;
        ++end;
      }
      tsql::Translator translator(tokens, *this);
      assign(name, scalar(translator.expression(pos + 1, end)));
      pos = end;
    }
    if (pos < tokens.size()) {
      if (!tokens[pos].isSymbol(",")) {
        throw ErpError("unexpected '" + tokens[pos].text + "' in DECLARE");
      }
      ++pos;
    }
  }
}

void EmbeddedBatch::set(const std::vector<Token>& tokens) {
  if (tokens.size() >= 2 && tokens[1].is("DATEFORMAT")) {
    // Day-first dates are the only order the engine reads.
    if (tokens.size() != 3 || !tokens[2].is("DMY")) {
      throw ErpError("unsupported T-SQL: SET DATEFORMAT " +
                     (tokens.size() > 2 ? tokens[2].upper() : std::string()));
    }
    return;
  }
  // SET NOCOUNT with a single value is accepted and does nothing.
  if (tokens.size() == 3 && tokens[1].is("NOCOUNT")) return;
  if (tokens.size() >= 2 && tokens[1].is("XACT_ABORT")) {
    if (tokens.size() != 3 || !(tokens[2].is("ON") || tokens[2].is("OFF"))) {
      throw ErpError("unsupported T-SQL: SET XACT_ABORT " +
                     (tokens.size() > 2 ? tokens[2].upper() : std::string()));
    }
    session_.xactAbort = tokens[2].is("ON");
    return;
  }
  // Any other SET must have the form '@variable = expression', and the expression runs from token
  // 3 to the end.
  if (tokens.size() < 4 || tokens[1].kind != TokenKind::Variable || !tokens[2].isSymbol("=")) {
    throw ErpError("unsupported T-SQL: SET " + (tokens.size() > 1 ? tokens[1].upper() : ""));
  }
  tsql::Translator translator(tokens, *this);
  assign(tokens[1].upper(), scalar(translator.expression(3, tokens.size())));
}

void EmbeddedBatch::database(const std::vector<Token>& tokens) {
  if (tokens.size() != 3 ||
      (tokens[2].kind != TokenKind::Word && tokens[2].kind != TokenKind::Bracketed)) {
    throw ErpError("a database name expected after " + tokens[0].upper() + " DATABASE");
  }
  const std::string name = tokens[2].text;
  if (tokens[0].is("CREATE")) return EmbeddedConnection::createDatabase(folder_, name);
  // The database this batch runs on cannot be dropped, and the names compare ASCII
  // case-insensitively.
  if (tsql::upperAscii(name) == tsql::upperAscii(database_)) {
    throw ErpError("cannot drop the database '" + name + "' because it is in use");
  }
  const auto file = EmbeddedConnection::databaseFile(folder_, name);
  std::error_code error;
  // remove() returns false both when the file is missing and on an error, and both cases are
  // reported as a missing database.
  if (!std::filesystem::remove(file, error)) {
    throw ErpError("cannot drop the database '" + name + "': it does not exist");
  }
}

void EmbeddedBatch::assign(const std::string& name, const SqlValue& value) {
  const auto found = variables_.find(name);
  if (found == variables_.end()) throw ErpError("must declare the scalar variable " + name);
  // Assignment converts the value to the declared type with castTo, and an undeclared name throws.
  found->second.value = tsql::castTo(value, found->second.type);
}

EmbeddedBatch::Rows EmbeddedBatch::query(const tsql::Translated& translated,
                                         std::vector<ColumnInfo>* columns) {
  StatementHandle handle;
  if (sqlite3_prepare_v2(db_, translated.sql.c_str(), -1, &handle.statement, nullptr) !=
      SQLITE_OK) {
    throw ErpError(sqlite3_errmsg(db_));
  }
  // No shape literals are passed here, so every parameter must be a declared variable.
  bind(handle.statement, translated, {});
  return readRows(handle.statement, columns);
}

bool EmbeddedBatch::cachedSelect(const tsql::StatementShape& shape,
                                 std::unique_ptr<ResultSet>& result) {
  // On a miss, the statement is translated, prepared once and added to the cache. Any failure
  // returns false, so statement() falls back to the uncached path.
  StatementCache::Entry* entry = caches_.statements.find(shape.key);
  if (!entry) {
    std::vector<tsql::Translated> translated;
    // The flag is cleared first, so only a databaseNames() call made by this translation sets it.
    listedDatabases_ = false;
    try {
      tsql::Translator translator(shape.tokens, *this);
      translated = translator.statement();
    } catch (const std::exception&) {
      return false;
    }
    // The statement is not cached when it translates into more than one statement or when its text
    // depends on the database files in the folder.
    if (translated.size() != 1 || listedDatabases_) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, translated.front().sql.c_str(), -1, &statement, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(statement);
      return false;
    }
    entry = &caches_.statements.add(shape.key, std::move(translated.front()), statement);
  }
  // Reset also when reading fails, so that no kept statement holds the database open.
  struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  };
  std::vector<ColumnInfo> columns;
  Rows rows;
  try {
    Reset reset{entry->statement};
    // The shape's literals fill the parameters the translator made for them, and all other
    // parameters come from variables.
    bind(entry->statement, entry->translated, shape.literals);
    rows = readRows(entry->statement, &columns);
  } catch (...) {
    caches_.statements.remove(shape.key);  // rebuilt the next time rather than trusted
    throw;
  }
  result = std::make_unique<EmbeddedResultSet>(std::move(columns), std::move(rows));
  return true;
}

void EmbeddedBatch::bind(sqlite3_stmt* statement, const tsql::Translated& translated,
                         const std::vector<std::int64_t>& literals) {
  for (std::size_t i = 0; i < translated.parameters.size(); ++i) {
    const std::string& name = translated.parameters[i];
    const int index = static_cast<int>(i + 1);
    // A shape-literal parameter takes the integer at its index in literals, and an index past the
    // end throws.
    if (const auto literal = tsql::shapeLiteralIndex(name)) {
      if (*literal >= literals.size()) throw ErpError("no value for the parameter " + name);
      if (sqlite3_bind_int64(statement, index, literals[*literal]) != SQLITE_OK) {
        throw ErpError(sqlite3_errmsg(db_));
      }
      continue;
    }
    const auto found = variables_.find(name);
    if (found == variables_.end()) throw ErpError("must declare the scalar variable " + name);
    // Each variable binds its current value at the 1-based position.
    found->second.value.bind(statement, index);
  }
}

EmbeddedBatch::Rows EmbeddedBatch::readRows(sqlite3_stmt* statement,
                                            std::vector<ColumnInfo>* columns) {
  Rows rows;
  const int count = sqlite3_column_count(statement);
  // All rows are read before the column types, because a column whose declared type gives Unknown
  // is typed from its values.
  while (true) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) throw ErpError(sqlite3_errmsg(db_));
    std::vector<SqlValue> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) row.push_back(SqlValue::fromColumn(statement, c));
    rows.push_back(std::move(row));
  }
  if (columns) {
    for (int c = 0; c < count; ++c) {
      const char* name = sqlite3_column_name(statement, c);
      const char* declared = sqlite3_column_decltype(statement, c);
      // A null name or declared type becomes an empty string. An expression column has no declared
      // type.
      ColumnInfo info = tsql::columnInfoFor(name ? name : "", declared ? declared : "");
      if (info.type == FieldType::Unknown) {
        info = columnFromValues(info.name, rows, static_cast<std::size_t>(c));
      }
      columns->push_back(std::move(info));
    }
  }
  return rows;
}

SqlValue EmbeddedBatch::scalar(const tsql::Translated& translated) {
  const Rows rows = query(translated, nullptr);
  // No row, or a row without columns, gives a default SqlValue. Otherwise the result is the first
  // column of the first row, and any further rows are ignored.
  if (rows.empty() || rows.front().empty()) return SqlValue{};
  return rows.front().front();
}

}  // namespace zt::erp
