/*
 * Translates CREATE, DROP and ALTER statements from the token vector t_ into SQLite statement
 * texts, and finish() wraps each text into a Translated. Parsing moves a position through t_.
 * objectName() reads a name and moves the position past it, groupEnd() finds the matching close
 * parenthesis, and splitCommas() cuts a list into token ranges. Anything these methods do not
 * recognise ends in ErpError, mostly through unsupported(). A statement that becomes several
 * SQLite texts, such as DROP TABLE A, B, returns one Translated per text.
 */
#include <string>
#include <vector>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_translator.h"
#include "server/erpdb/tsql_types.h"

// CREATE, DROP and ALTER: tables with T-SQL column types, IDENTITY keys and defaults; indexes;
// views.
namespace zt::erp::tsql {
namespace {

[[noreturn]] void unsupported(const std::string& what) {
  throw ErpError("unsupported T-SQL: " + what);
}

// AUTOINCREMENT gets a message pointing to IDENTITY instead of the generic unsupported text.
void rejectAutoincrement(const Token& token) {
  if (token.is("AUTOINCREMENT")) {
    throw ErpError("AUTOINCREMENT is not T-SQL: use IDENTITY(1, 1)");
  }
}

}  // namespace

std::vector<Translated> Translator::create() {
  // Position 0 holds the CREATE keyword itself.
  std::size_t pos = 1;
  if (pos < t_.size() && t_[pos].is("TABLE")) return createTable(pos + 1);
  if (pos < t_.size() && t_[pos].is("VIEW")) {
    ++pos;
    const std::string name = objectName(pos, nullptr);
    if (pos >= t_.size() || !t_[pos].is("AS")) throw ErpError("AS expected in CREATE VIEW");
    ++pos;
    const std::string body = select(pos, t_.size(), nullptr, nullptr);
    // If parameters_ is not empty after select(), the view body used variables, and a stored view
    // cannot refer to batch variables.
    if (!parameters_.empty()) throw ErpError("a view cannot use variables");
    return {finish("CREATE VIEW " + name + " AS " + body)};
  }
  std::string head = "CREATE ";
  if (pos < t_.size() && t_[pos].is("UNIQUE")) {
    head += "UNIQUE ";
    ++pos;
  }
  // SQLite has no clustered indexes, so CLUSTERED and NONCLUSTERED are dropped.
  if (pos < t_.size() && (t_[pos].is("CLUSTERED") || t_[pos].is("NONCLUSTERED"))) ++pos;
  if (pos >= t_.size() || !t_[pos].is("INDEX")) {
    unsupported("CREATE " + (pos < t_.size() ? t_[pos].upper() : std::string()));
  }
  ++pos;
  const std::string index = objectName(pos, nullptr);
  if (pos >= t_.size() || !t_[pos].is("ON")) throw ErpError("ON expected in CREATE INDEX");
  ++pos;
  const std::string table = objectName(pos, nullptr);
  if (pos >= t_.size() || !t_[pos].isSymbol("(")) throw ErpError("( expected in CREATE INDEX");
  const std::size_t close = groupEnd(pos);
  std::string columns;
  for (const auto& [from, to] : splitCommas(pos + 1, close)) {
    std::size_t at = from;
    columns += (columns.empty() ? "" : ", ") + objectName(at, nullptr);
    // ASC or DESC after a column is kept in upper case; any other token left in that item is an
    // error.
    if (at < to && (t_[at].is("ASC") || t_[at].is("DESC"))) columns += " " + t_[at++].upper();
    if (at != to) throw ErpError("column name expected in CREATE INDEX");
  }
  // Nothing may follow the column list.
  if (close + 1 < t_.size()) unsupported("CREATE INDEX ... " + t_[close + 1].upper());
  return {finish(head + "INDEX " + index + " ON " + table + " (" + columns + ")")};
}

// `identity` and `identityName` are shared by all columns of one table, which is how a second
// IDENTITY column is caught. isIdentity marks only this column.
std::string Translator::columnDefinition(std::size_t& pos, std::size_t end, bool& identity,
                                         std::string& identityName) {
  std::string name;
  const std::string quoted = objectName(pos, &name);
  const TypeSpec type = parseType(t_, pos);
  std::string constraints;
  bool isIdentity = false;
  bool primaryKey = false;
  while (pos < end) {
    const Token& token = t_[pos];
    rejectAutoincrement(token);
    if (token.is("IDENTITY")) {
      if (type.typeClass != TypeClass::Integer) {
        throw ErpError("IDENTITY needs a whole-number column: " + name);
      }
      if (identity) throw ErpError("only one IDENTITY column per table");
      identity = isIdentity = true;
      identityName = upperAscii(name);
      ++pos;
      // The seed and increment in IDENTITY(1, 1) are skipped and are not carried into the SQLite
      // column.
      if (pos < end && t_[pos].isSymbol("(")) pos = groupEnd(pos) + 1;
    } else if (token.is("NOT") && pos + 1 < end && t_[pos + 1].is("NULL")) {
      constraints += " NOT NULL";
      pos += 2;
    } else if (token.is("NULL")) {
      ++pos;
    } else if (token.is("CONSTRAINT")) {
      pos += 2;  // the name of a DEFAULT constraint
    } else if (token.is("DEFAULT")) {
      ++pos;
      // The value ends after one parenthesised group, or after one token with an optional sign and
      // an optional argument list. For example, DEFAULT (0) takes three tokens, DEFAULT -1 takes
      // two, and DEFAULT GETDATE() takes GETDATE with its parentheses.
      std::size_t valueEnd = pos;
      if (valueEnd < end && t_[valueEnd].isSymbol("(")) {
        valueEnd = groupEnd(valueEnd) + 1;
      } else {
        if (valueEnd < end && (t_[valueEnd].isSymbol("-") || t_[valueEnd].isSymbol("+"))) {
          ++valueEnd;
        }
        ++valueEnd;
        if (valueEnd < end && t_[valueEnd].isSymbol("(")) valueEnd = groupEnd(valueEnd) + 1;
      }
      // inDefault_ is true only while range() translates this value.
      inDefault_ = true;
      // min() keeps the value inside this column's item when the tokens run short.
      const std::string value = range(pos, std::min(valueEnd, end));
      inDefault_ = false;
      if (!parameters_.empty()) throw ErpError("a DEFAULT cannot use variables");
      // The value is wrapped in parentheses, which SQLite requires for an expression default.
      constraints += " DEFAULT (" + value + ")";
      pos = valueEnd;
    } else if (token.is("COLLATE")) {
      pos += 2;  // SQLite compares as it does; collation names mean nothing to it
    } else if (token.is("PRIMARY") && pos + 1 < end && t_[pos + 1].is("KEY")) {
      primaryKey = true;
      pos += 2;
      if (pos < end && (t_[pos].is("CLUSTERED") || t_[pos].is("NONCLUSTERED"))) ++pos;
    } else if (token.is("UNIQUE")) {
      constraints += " UNIQUE";
      ++pos;
    } else {
      unsupported("column option " + token.text);
    }
  }
  // INTEGER PRIMARY KEY is how SQLite makes a column the rowid alias. The declared T-SQL type and
  // any PRIMARY KEY option are replaced by it.
  if (isIdentity) return quoted + " INTEGER PRIMARY KEY AUTOINCREMENT" + constraints;
  if (primaryKey) constraints += " PRIMARY KEY";
  return quoted + " " + type.declared() + constraints;
}

// Column definitions become parts in the order written. Table-level PRIMARY KEY and UNIQUE items
// are gathered in keys and appended after all columns, once it is known whether an IDENTITY column
// exists.
std::vector<Translated> Translator::createTable(std::size_t pos) {
  std::string table;
  const std::string name = objectName(pos, &table);
  if (pos >= t_.size() || !t_[pos].isSymbol("(")) throw ErpError("( expected in CREATE TABLE");
  const std::size_t close = groupEnd(pos);
  bool identity = false;
  std::string identityName;
  std::vector<std::string> parts;
  struct Key {
    bool primary;
    std::vector<std::string> columns;  // upper case
    std::string list;
  };
  std::vector<Key> keys;
  for (const auto& [from, to] : splitCommas(pos + 1, close)) {
    std::size_t at = from;
    // CONSTRAINT and its name are skipped, and the name is not kept.
    if (at < to && t_[at].is("CONSTRAINT")) at += 2;
    const bool tableKey = at + 1 < to && t_[at].is("PRIMARY") && t_[at + 1].is("KEY");
    const bool tableUnique = at < to && t_[at].is("UNIQUE");
    if (tableKey || tableUnique) {
      at += tableKey ? 2 : 1;
      if (at < to && (t_[at].is("CLUSTERED") || t_[at].is("NONCLUSTERED"))) ++at;
      if (at >= to || !t_[at].isSymbol("(")) throw ErpError("( expected after PRIMARY KEY");
      const std::size_t keyClose = groupEnd(at);
      Key key{tableKey, {}, {}};
      for (const auto& [keyFrom, keyTo] : splitCommas(at + 1, keyClose)) {
        std::size_t k = keyFrom;
        std::string column;
        key.list += (key.list.empty() ? "" : ", ") + objectName(k, &column);
        key.columns.push_back(upperAscii(column));
        if (k < keyTo && (t_[k].is("ASC") || t_[k].is("DESC"))) ++k;
        if (k != keyTo) throw ErpError("column name expected in PRIMARY KEY");
      }
      keys.push_back(std::move(key));
      continue;
    }
    parts.push_back(columnDefinition(at, to, identity, identityName));
  }
  for (const Key& key : keys) {
    // The IDENTITY column is the key already; a key on other columns stays unique.
    if (identity && key.primary && key.columns.size() == 1 && key.columns[0] == identityName) {
      continue;
    }
    // With an IDENTITY column the table already has its SQLite primary key, so any other primary
    // key becomes UNIQUE. For example, ID INT IDENTITY with PRIMARY KEY (CODE) gives UNIQUE
    // (CODE).
    parts.push_back((key.primary && !identity ? "PRIMARY KEY (" : "UNIQUE (") + key.list + ")");
  }
  std::size_t after = close + 1;
  while (after < t_.size()) {
    // ON and TEXTIMAGE_ON each name a filegroup. They are consumed in pairs and left out of the
    // SQLite text.
    if ((t_[after].is("ON") || t_[after].is("TEXTIMAGE_ON")) && after + 1 < t_.size()) {
      after += 2;  // filegroups
    } else {
      // AUTOINCREMENT after the column list gets its hint before the generic message.
      rejectAutoincrement(t_[after]);
      unsupported("CREATE TABLE ... " + t_[after].text);
    }
  }
  std::string sql = "CREATE TABLE " + name + " (";
  for (std::size_t k = 0; k < parts.size(); ++k) sql += (k ? ", " : "") + parts[k];
  return {finish(sql + ")")};
}

// DROP TABLE and DROP VIEW take a list, so DROP TABLE A, B gives two statements. IF EXISTS,
// written once at the front, is added to each of them.
std::vector<Translated> Translator::drop() {
  std::size_t pos = 1;
  if (pos >= t_.size()) throw ErpError("DROP what?");
  const std::string kind = t_[pos].upper();
  ++pos;
  if (kind == "TABLE" || kind == "VIEW") {
    std::vector<Translated> out;
    std::string ifExists;
    if (pos + 1 < t_.size() && t_[pos].is("IF") && t_[pos + 1].is("EXISTS")) {
      ifExists = "IF EXISTS ";
      pos += 2;
    }
    while (pos < t_.size()) {
      out.push_back(finish("DROP " + kind + " " + ifExists + objectName(pos, nullptr)));
      if (pos < t_.size() && !t_[pos].isSymbol(",")) unsupported("DROP ... " + t_[pos].text);
      // Steps over the comma; at the end it only moves past the last token, which ends the loop.
      ++pos;
    }
    return out;
  }
  if (kind == "INDEX") {
    // DROP INDEX name ON table, or DROP INDEX table.name
    std::string index;
    // The index name comes through objectName's second argument and is quoted again with
    // quoteName.
    objectName(pos, &index);
    if (pos < t_.size() && t_[pos].is("ON")) {
      ++pos;
      // The table after ON is read and discarded, since a SQLite DROP INDEX names only the index.
      objectName(pos, nullptr);
    }
    if (pos < t_.size()) unsupported("DROP INDEX ... " + t_[pos].text);
    return {finish("DROP INDEX " + quoteName(index))};
  }
  // unsupported() never returns, so no value is needed after it.
  unsupported("DROP " + kind);
}

std::vector<Translated> Translator::alter() {
  std::size_t pos = 1;
  if (pos >= t_.size() || !t_[pos].is("TABLE")) {
    unsupported("ALTER " + (pos < t_.size() ? t_[pos].upper() : std::string()));
  }
  ++pos;
  const std::string table = objectName(pos, nullptr);
  if (pos >= t_.size()) throw ErpError("ADD expected in ALTER TABLE");
  // SQLite has no way to change a column's definition, so ALTER COLUMN is refused.
  if (t_[pos].is("ALTER")) unsupported("ALTER COLUMN");
  if (t_[pos].is("DROP")) {
    ++pos;
    if (pos < t_.size() && t_[pos].is("COLUMN")) ++pos;
    std::vector<Translated> out;
    // Each dropped column becomes its own statement, because one SQLite ALTER TABLE drops one
    // column.
    for (const auto& [from, to] : splitCommas(pos, t_.size())) {
      std::size_t at = from;
      out.push_back(finish("ALTER TABLE " + table + " DROP COLUMN " + objectName(at, nullptr)));
      if (at != to) unsupported("ALTER TABLE ... DROP " + t_[at].text);
    }
    return out;
  }
  if (!t_[pos].is("ADD")) unsupported("ALTER TABLE ... " + t_[pos].upper());
  ++pos;
  std::vector<Translated> out;
  for (const auto& [from, to] : splitCommas(pos, t_.size())) {
    std::size_t at = from;
    // identity starts fresh for each item, so only an IDENTITY in this definition is caught.
    bool identity = false;
    std::string identityName;
    const std::string definition = columnDefinition(at, to, identity, identityName);
    // An IDENTITY column would have to become SQLite's primary key, and ADD COLUMN cannot create
    // one.
    if (identity) unsupported("ALTER TABLE ... ADD an IDENTITY column");
    out.push_back(finish("ALTER TABLE " + table + " ADD COLUMN " + definition));
  }
  return out;
}

}  // namespace zt::erp::tsql
