/*
 * Translates T-SQL INSERT, UPDATE and DELETE into SQLite text. Each method works on the token list
 * t_ held by the Translator, reading from position 1, just past the verb. INSERT and UPDATE look
 * their table up in schema_ and mark which target columns have a DateTime-class type. UPDATE wraps
 * those values directly, while INSERT hands a flag per column to item() or select(). Each method
 * builds one SQL string from quoted names and copied token ranges, returns it through finish(),
 * and throws ErpError on anything it cannot translate.
 */
#include <string>
#include <vector>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_translator.h"
#include "server/erpdb/tsql_types.h"

// INSERT, UPDATE and DELETE: values going into DATETIME columns pass through tsql_todate so that
// day-first date text is stored as a date, while the same text stays text in other columns.
namespace zt::erp::tsql {
namespace {

// Every construct this translator refuses goes through here, so all such errors share one message
// prefix.
[[noreturn]] void unsupported(const std::string& what) {
  throw ErpError("unsupported T-SQL: " + what);
}

// True only when the declared type text parses and falls in the DateTime class; a declaration that
// does not parse counts as not a date.
bool isDateType(const std::string& declared) {
  const auto type = typeFromDeclared(declared);
  return type && type->typeClass == TypeClass::DateTime;
}

}  // namespace

std::vector<Translated> Translator::insert() {
  std::size_t pos = 1;
  if (pos < t_.size() && t_[pos].is("INTO")) ++pos;
  std::string table;
  // objectName advances pos past the name and writes its table name into table; target is the text
  // written into the output.
  const std::string target = objectName(pos, &table);
  const auto tableColumns = schema_.columns(upperAscii(table));
  if (!tableColumns) throw ErpError("invalid object name '" + table + "'");
  std::vector<std::string> names;
  if (pos < t_.size() && t_[pos].isSymbol("(")) {
    const std::size_t close = groupEnd(pos);
    for (const auto& [from, to] : splitCommas(pos + 1, close)) {
      std::size_t at = from;
      std::string name;
      objectName(at, &name);
      // Each comma item must be exactly one name: in INSERT T (A B) the item leaves at short of to
      // and is refused.
      if (at != to) throw ErpError("column name expected in INSERT");
      names.push_back(name);
    }
    pos = close + 1;
  } else {
    // Without a column list every schema column is targeted in schema order, and the output still
    // lists them by name.
    for (const auto& column : *tableColumns) names.push_back(column.first);
  }
  std::vector<bool> dates;
  std::string columnList;
  for (const std::string& name : names) {
    bool isDate = false;
    for (const auto& [column, declared] : *tableColumns) {
      // A listed name the schema does not have stays non-date here; no error is raised for it at
      // this point.
      if (column == upperAscii(name)) isDate = isDateType(declared);
    }
    // dates[k] matches names[k], and later values[k], by position.
    dates.push_back(isDate);
    columnList += (columnList.empty() ? "" : ", ") + quoteName(name);
  }
  std::string sql = "INSERT INTO " + target + " (" + columnList + ") ";
  if (pos < t_.size() && t_[pos].is("VALUES")) {
    ++pos;
    sql += "VALUES ";
    bool firstRow = true;
    while (pos < t_.size()) {
      // Rows run to the end of the tokens; the comma between rows is optional, and any other token
      // there fails this check.
      if (!t_[pos].isSymbol("(")) throw ErpError("( expected in VALUES");
      const std::size_t close = groupEnd(pos);
      const auto values = splitCommas(pos + 1, close);
      // A row whose count differs from the column list is refused before any value is translated,
      // e.g. two names with VALUES (1, 2, 3).
      if (values.size() != names.size()) {
        throw ErpError("the number of VALUES does not match the number of columns");
      }
      std::string row;
      for (std::size_t k = 0; k < values.size(); ++k) {
        row += (k ? ", " : "") + item(values[k].first, values[k].second, dates[k]);
      }
      sql += (firstRow ? "(" : ", (") + row + ")";
      firstRow = false;
      pos = close + 1;
      if (pos < t_.size() && t_[pos].isSymbol(",")) ++pos;
    }
  } else if (pos < t_.size() && t_[pos].is("SELECT")) {
    // The SELECT runs to the end of the statement and receives the date flags of the target
    // columns in column-list order.
    sql += select(pos, t_.size(), &dates, nullptr);
  } else {
    throw ErpError("VALUES or SELECT expected in INSERT");
  }
  return {finish(sql)};
}

std::vector<Translated> Translator::update() {
  std::size_t pos = 1;
  std::string table;
  const std::string target = objectName(pos, &table);
  // A WITH (...) group after the table name is skipped whole and does not reach the output.
  if (pos < t_.size() && t_[pos].is("WITH")) pos = groupEnd(pos + 1) + 1;
  if (pos >= t_.size() || !t_[pos].is("SET")) throw ErpError("SET expected in UPDATE");
  ++pos;
  const auto tableColumns = schema_.columns(upperAscii(table));
  if (!tableColumns) throw ErpError("invalid object name '" + table + "'");
  std::size_t setEnd = pos;
  // The SET list ends at the first FROM or WHERE outside any group; parenthesised parts and CASE
  // groups are jumped with groupEnd, so a WHERE inside a subquery does not end it early.
  while (setEnd < t_.size() && !t_[setEnd].is("FROM") && !t_[setEnd].is("WHERE")) {
    if (t_[setEnd].isSymbol("(") || t_[setEnd].is("CASE")) setEnd = groupEnd(setEnd);
    ++setEnd;
  }
  std::string sets;
  for (const auto& [from, to] : splitCommas(pos, setEnd)) {
    std::size_t at = from;
    // Assignments to variables are refused; only column = expression items are translated.
    if (at < to && t_[at].kind == TokenKind::Variable) unsupported("SET @variable in UPDATE");
    std::string column;
    objectName(at, &column);
    if (at >= to || !t_[at].isSymbol("=")) throw ErpError("= expected in UPDATE ... SET");
    bool isDate = false;
    for (const auto& [name, declared] : *tableColumns) {
      if (name == upperAscii(column)) isDate = isDateType(declared);
    }
    // Date columns get their whole expression wrapped, so SET D = @x becomes the quoted D =
    // tsql_todate(@x), while other columns keep the expression as written.
    const std::string value = isDate ? "tsql_todate(" + range(at + 1, to) + ")" : range(at + 1, to);
    sets += (sets.empty() ? "" : ", ") + quoteName(column) + " = " + value;
  }
  std::string sql = "UPDATE " + target + " SET " + sets;
  // Whatever follows the SET list, FROM or WHERE and the rest, is copied unchanged.
  if (setEnd < t_.size()) sql += " " + range(setEnd, t_.size());
  return {finish(sql)};
}

std::vector<Translated> Translator::remove() {
  std::size_t pos = 1;
  // The FROM after DELETE is optional; unlike INSERT and UPDATE, the table is not checked against
  // the schema here.
  if (pos < t_.size() && t_[pos].is("FROM")) ++pos;
  const std::string target = objectName(pos, nullptr);
  std::string sql = "DELETE FROM " + target;
  if (pos < t_.size()) {
    // Only a WHERE may follow the table; any other token is refused with that token in the
    // message.
    if (!t_[pos].is("WHERE")) unsupported("DELETE ... " + t_[pos].text);
    sql += " " + range(pos, t_.size());
  }
  return {finish(sql)};
}

}  // namespace zt::erp::tsql
