/*
 * Translates one statement's tokens into SQLite text by recursive descent over half-open index
 * ranges of the shared token vector t_. statement dispatches on the first word. select splits
 * UNION, EXCEPT and INTERSECT parts. range splits at commas, comparisons and boundary words, and
 * run splits at binary + and -. operand emits single tokens and recurses through range, select and
 * functionCall for parenthesised groups, CASE and calls. groupEnd and splitCommas find matching
 * brackets and top-level commas. Variables accumulate in parameters_ until finish moves them into
 * a result. dateColumns_ is filled once in the constructor and consulted by range.
 */
#include "server/erpdb/tsql_translator.h"

#include <algorithm>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_types.h"
#include "server/erpdb/tsql_value.h"

namespace zt::erp::tsql {
namespace {

// Words that end an operand run: '+' never joins operands across them.
constexpr std::string_view kBoundaryWords[] = {
    "AND",   "OR",     "NOT",    "FROM",   "WHERE",    "AS",      "THEN",   "ELSE",
    "WHEN",  "SELECT", "IS",     "IN",     "LIKE",     "BETWEEN", "ON",     "JOIN",
    "INNER", "LEFT",   "RIGHT",  "OUTER",  "CROSS",    "FULL",    "GROUP",  "ORDER",
    "BY",    "HAVING", "UNION",  "ALL",    "DISTINCT", "SET",     "VALUES", "ASC",
    "DESC",  "EXISTS", "ESCAPE", "EXCEPT", "INTERSECT"};

// Words that may stand before '(' without being a function.
constexpr std::string_view kNotFunctions[] = {
    "IN",   "EXISTS", "VALUES",   "AS",      "ON",   "AND",   "OR",     "NOT", "WHEN",
    "THEN", "ELSE",   "DISTINCT", "SELECT",  "FROM", "WHERE", "JOIN",   "ALL", "UNION",
    "BY",   "IS",     "LIKE",     "BETWEEN", "CASE", "END",   "HAVING", "SET", "ESCAPE"};

// T-SQL features outside the subset that would otherwise pass through to SQLite.
constexpr std::string_view kUnsupportedWords[] = {
    "OVER",        "APPLY",    "PIVOT",    "UNPIVOT",   "OUTPUT",    "MERGE",
    "EXEC",        "EXECUTE",  "FETCH",    "OFFSET",    "INTO",      "COLLATE",
    "TABLESAMPLE", "CONTAINS", "FREETEXT", "OPENQUERY", "OPENROWSET"};

// Pairs a SQLite-only word with the hint message thrown when it appears.
struct SqliteOnly {
  std::string_view word;
  std::string_view message;
};

constexpr SqliteOnly kSqliteOnly[] = {
    {"LIMIT", "LIMIT is not T-SQL: use SELECT TOP n"},
    {"AUTOINCREMENT", "AUTOINCREMENT is not T-SQL: use IDENTITY(1, 1)"},
    {"IFNULL", "IFNULL is not T-SQL: use ISNULL"},
    {"GLOB", "GLOB is not T-SQL: use LIKE"},
    {"PRAGMA", "PRAGMA is not T-SQL"},
};

// True when token.is matches any word in [begin, end).
bool oneOf(const Token& token, const std::string_view* begin, const std::string_view* end) {
  return std::any_of(begin, end, [&](std::string_view word) { return token.is(word); });
}
template <std::size_t N>
bool oneOf(const Token& token, const std::string_view (&words)[N]) {
  return oneOf(token, words, words + N);
}

// Throws the first matching hint. It is called for words in operands, function names, object name
// parts and the first word of an unrecognised statement.
void rejectSqliteOnly(const Token& token) {
  for (const SqliteOnly& form : kSqliteOnly) {
    if (token.is(form.word)) throw ErpError(std::string(form.message));
  }
}

// Only symbol tokens qualify. !< and !> are included here and rewritten to >= and <= on output.
bool isComparison(const Token& token) {
  return token.kind == TokenKind::Symbol &&
         (token.text == "=" || token.text == "<" || token.text == ">" || token.text == "<=" ||
          token.text == ">=" || token.text == "<>" || token.text == "!=" || token.text == "!<" ||
          token.text == "!>");
}

// True when `token` ends an operand, so that a following '+' or '-' is binary.
bool endsOperand(const Token& token) {
  // Decides whether a following '+' or '-' is binary. In "x - 1" the minus is binary; in "= -1" it
  // is unary because '=' is a symbol other than ')'. END closes a CASE and NULL is a value, so
  // both end an operand even though they are words. Strings, numbers, variables and bracketed
  // names always end one.
  switch (token.kind) {
    case TokenKind::Word:
      return token.is("END") || token.is("NULL") || !oneOf(token, kBoundaryWords);
    case TokenKind::Symbol:
      return token.text == ")";
    default:
      return true;
  }
}

// Every unsupported construct gets the same message prefix.
[[noreturn]] void unsupported(const std::string& what) {
  throw ErpError("unsupported T-SQL: " + what);
}

// Replaces sysindexes with a subquery over sqlite_master listing each index name and its table as
// TABLENAME.
constexpr const char* kSysIndexes =
    "(SELECT name AS name, tbl_name AS TABLENAME FROM sqlite_master "
    "WHERE type = 'index')";
// Replaces sysobjects with a subquery over tables and views that maps their types to 'U' and 'V'
// in both xtype and type, leaving out sqlite-internal names.
constexpr const char* kSysObjects =
    "(SELECT name AS name, CASE type WHEN 'table' THEN 'U' WHEN 'view' THEN 'V' ELSE 'X' END AS "
    "xtype, CASE type WHEN 'table' THEN 'U' WHEN 'view' THEN 'V' ELSE 'X' END AS type FROM "
    "sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%')";
// One schema, dbo, and no synonyms: the catalog views the schema toolkit reads table names from.
constexpr const char* kSysSchemas = "(SELECT 1 AS schema_id, 'dbo' AS name)";
// WHERE 0 yields zero rows while still giving the column names.
constexpr const char* kSysSynonyms =
    "(SELECT NULL AS name, NULL AS schema_id, NULL AS base_object_name WHERE 0)";

}  // namespace

// Inner double quotes are doubled: a"b becomes "a""b".
std::string quoteName(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Inner single quotes are doubled: it's becomes 'it''s'.
std::string quoteText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// t_ is a reference member, so the token vector must outlive the translator.
Translator::Translator(const std::vector<Token>& tokens, SchemaInfo& schema)
    : t_(tokens), schema_(schema) {
  collectDateColumns();
}

// Every non-boundary word or bracketed token is tried as a table name in upper case. Each column
// whose declared type has the DateTime class in any matching table is recorded by name alone, so
// the check in isDateColumn ignores qualifiers.
void Translator::collectDateColumns() {
  for (const Token& token : t_) {
    if (token.kind != TokenKind::Word && token.kind != TokenKind::Bracketed) continue;
    if (token.kind == TokenKind::Word && oneOf(token, kBoundaryWords)) continue;
    const auto columns = schema_.columns(upperAscii(token.text));
    if (!columns) continue;
    for (const auto& [name, declared] : *columns) {
      const auto type = typeFromDeclared(declared);
      if (type && type->typeClass == TypeClass::DateTime) dateColumns_[name] = true;
    }
  }
}

// parameters_ is cleared after the copy, so the next result from this translator numbers its
// variables from ?1 again.
Translated Translator::finish(std::string sql) {
  Translated out;
  out.sql = std::move(sql);
  out.parameters = parameters_;
  parameters_.clear();
  return out;
}

// open must be a '(' or a CASE. Only the same kind is counted, so parentheses inside a CASE do not
// affect its depth. Returns the index of the matching ')' or END.
std::size_t Translator::groupEnd(std::size_t open) const {
  int depth = 0;
  const bool paren = t_[open].isSymbol("(");
  for (std::size_t i = open; i < t_.size(); ++i) {
    if (paren) {
      if (t_[i].isSymbol("(")) ++depth;
      if (t_[i].isSymbol(")") && --depth == 0) return i;
    } else {
      if (t_[i].is("CASE")) ++depth;
      if (t_[i].is("END") && --depth == 0) return i;
    }
  }
  throw ErpError(paren ? "unbalanced parentheses in T-SQL statement"
                       : "CASE without END in T-SQL statement");
}

// Returns half-open ranges between top-level commas, skipping whole groups. In f(a,b), c only the
// comma after ')' splits.
std::vector<std::pair<std::size_t, std::size_t>> Translator::splitCommas(std::size_t begin,
                                                                         std::size_t end) const {
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t start = begin;
  for (std::size_t i = begin; i < end; ++i) {
    if (t_[i].isSymbol("(") || t_[i].is("CASE")) {
      i = groupEnd(i);
    } else if (t_[i].isSymbol(",")) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  // An empty range gives no parts. A trailing comma gives an empty last part, which selectList
  // rejects.
  if (start < end || !parts.empty()) parts.emplace_back(start, end);
  return parts;
}

// Names are upper-cased, and a repeated name reuses its number: @a, @b, @A become ?1, ?2, ?1.
std::string Translator::variable(const Token& token) {
  const std::string name = token.upper();
  auto at = std::find(parameters_.begin(), parameters_.end(), name);
  if (at == parameters_.end()) {
    parameters_.push_back(name);
    at = parameters_.end() - 1;
  }
  return "?" + std::to_string(at - parameters_.begin() + 1);
}

// Accepts only a bare name or qualifier . name, so an expression such as d + 1 never counts as a
// date column.
bool Translator::isDateColumn(std::size_t begin, std::size_t end) const {
  // A column reference: name, or qualifier . name.
  if (end - begin != 1 && end - begin != 3) return false;
  if (end - begin == 3 && !t_[begin + 1].isSymbol(".")) return false;
  const Token& name = t_[end - 1];
  if (name.kind != TokenKind::Word && name.kind != TokenKind::Bracketed) return false;
  return dateColumns_.count(upperAscii(name.text)) > 0;
}

// Cuts the range into pieces: single boundary tokens and the runs between them. Groups are skipped
// whole, so boundaries inside parentheses stay in a run and are handled when operand recurses into
// them.
std::string Translator::range(std::size_t begin, std::size_t end) {
  struct Piece {
    std::size_t begin, end;
    bool boundary;
    bool asDate = false;
  };
  std::vector<Piece> pieces;
  std::size_t runStart = begin;
  for (std::size_t i = begin; i < end;) {
    const Token& token = t_[i];
    if (token.isSymbol("(") || token.is("CASE")) {
      i = groupEnd(i) + 1;
      continue;
    }
    // Every '(' is skipped through groupEnd, so a ')' seen here has no opening match.
    if (token.isSymbol(")")) throw ErpError("unbalanced parentheses in T-SQL statement");
    // LEFT and RIGHT followed by '(' are function calls, not join words.
    const bool functionWord =
        (token.is("LEFT") || token.is("RIGHT")) && i + 1 < end && t_[i + 1].isSymbol("(");
    const bool boundary =
        token.isSymbol(",") || isComparison(token) ||
        (token.kind == TokenKind::Word && !functionWord && oneOf(token, kBoundaryWords));
    if (!boundary) {
      ++i;
      continue;
    }
    if (runStart < i) pieces.push_back({runStart, i, false});
    pieces.push_back({i, i + 1, true});
    runStart = ++i;
  }
  if (runStart < end) pieces.push_back({runStart, end, false});

  // A date literal compared with a DATETIME column becomes the stored form.
  const auto dateLiteral = [&](const Piece& piece) {
    return !piece.boundary && piece.end - piece.begin == 1 &&
           t_[piece.begin].kind == TokenKind::String &&
           storedDateFromText(t_[piece.begin].text).has_value();
  };
  // Each comparison is checked in both directions, so col = 'text' and 'text' = col both convert
  // the literal.
  for (std::size_t p = 0; p + 2 < pieces.size(); ++p) {
    const Piece& op = pieces[p + 1];
    if (!op.boundary) continue;
    Piece& left = pieces[p];
    Piece& right = pieces[p + 2];
    if (isComparison(t_[op.begin])) {
      if (dateLiteral(right) && !left.boundary && isDateColumn(left.begin, left.end)) {
        right.asDate = true;
      }
      if (dateLiteral(left) && !right.boundary && isDateColumn(right.begin, right.end)) {
        left.asDate = true;
      }
    } else if (t_[op.begin].is("BETWEEN") && !left.boundary && isDateColumn(left.begin, left.end)) {
      if (dateLiteral(right)) right.asDate = true;
      if (p + 4 < pieces.size() && t_[pieces[p + 3].begin].is("AND") &&
          dateLiteral(pieces[p + 4])) {
        pieces[p + 4].asDate = true;
      }
    }
  }

  std::string out;
  for (const Piece& piece : pieces) {
    // Pieces are joined with single spaces.
    if (!out.empty()) out += ' ';
    if (piece.boundary) {
      const Token& token = t_[piece.begin];
      if (token.kind == TokenKind::Symbol) {
        // !< means not less than, which becomes >=; !> becomes <=.
        out += token.text == "!<" ? ">=" : token.text == "!>" ? "<=" : token.text;
      } else {
        out += token.upper();
      }
    } else if (piece.asDate) {
      out += quoteText(*storedDateFromText(t_[piece.begin].text));
    } else {
      out += run(piece.begin, piece.end);
    }
  }
  return out;
}

// Only a + or - whose previous token ends an operand is binary. A second sign in a row stays
// unary, so in a - -1 only the first minus is an operator.
std::string Translator::run(std::size_t begin, std::size_t end) {
  // Split at binary + and - outside groups; '+' becomes tsql_add so that text concatenates.
  std::vector<std::size_t> operators;
  bool hasPlus = false;
  for (std::size_t i = begin; i < end; ++i) {
    if (t_[i].isSymbol("(") || t_[i].is("CASE")) {
      i = groupEnd(i);
      continue;
    }
    if ((t_[i].isSymbol("+") || t_[i].isSymbol("-")) && i > begin && endsOperand(t_[i - 1]) &&
        !(t_[i - 1].isSymbol("+") || t_[i - 1].isSymbol("-"))) {
      operators.push_back(i);
      if (t_[i].isSymbol("+")) hasPlus = true;
    }
  }
  // Without a binary '+', the run is emitted unchanged by operand, so a - b stays plain
  // subtraction.
  if (!hasPlus) return operand(begin, end);
  // "a + b X": the alias X stays outside the sum.
  std::string alias;
  // Operators nest to the left: a + b - c becomes (tsql_add(a, b) - c). In a + b total, with the
  // operator at index 1 and end 4, total lies past index 2 and becomes the alias. In a + b, end -
  // 1 is 2, so no alias is taken.
  if (end - begin >= 2 && end - 1 > operators.back() + 1 &&
      (t_[end - 1].kind == TokenKind::Bracketed ||
       (t_[end - 1].kind == TokenKind::Word && endsOperand(t_[end - 1]) && !t_[end - 1].is("END") &&
        !t_[end - 1].is("NULL"))) &&
      endsOperand(t_[end - 2]) && !t_[end - 2].isSymbol(".")) {
    alias = " " + operand(end - 1, end);
    --end;
  }
  std::string out = operand(begin, operators.front());
  for (std::size_t k = 0; k < operators.size(); ++k) {
    const std::size_t from = operators[k] + 1;
    const std::size_t to = k + 1 < operators.size() ? operators[k + 1] : end;
    // Two adjacent operators or a trailing operator leave an empty operand: a + throws.
    if (from >= to) throw ErpError("operand expected after " + t_[operators[k]].text);
    const std::string right = operand(from, to);
    if (t_[operators[k]].isSymbol("+")) {
      out = "tsql_add(" + out + ", " + right + ")";
    } else {
      out = "(" + out + " - " + right + ")";
    }
  }
  return out + alias;
}

// Emits one token at a time. append puts no space around '.', so qualifier.name stays joined.
std::string Translator::operand(std::size_t begin, std::size_t end) {
  std::string out;
  const auto append = [&](const std::string& text) {
    if (!out.empty() && text != "." && out.back() != '.') out += ' ';
    out += text;
  };
  for (std::size_t i = begin; i < end; ++i) {
    const Token& token = t_[i];
    const bool callFollows = i + 1 < end && t_[i + 1].isSymbol("(");
    switch (token.kind) {
      case TokenKind::String:
        append(quoteText(token.text));
        continue;
      case TokenKind::Number:
        append(token.text);
        continue;
      case TokenKind::Binary:
        append("X'" + token.text + "'");
        continue;
      case TokenKind::Variable:
        append(variable(token));
        continue;
      case TokenKind::Bracketed:
        // A bracketed dbo followed by '.' is dropped together with the dot.
        if (upperAscii(token.text) == "DBO" && i + 1 < end && t_[i + 1].isSymbol(".")) {
          ++i;
        } else {
          append(quoteName(token.text));
        }
        continue;
      case TokenKind::Symbol:
        if (token.isSymbol("(")) {
          const std::size_t close = groupEnd(i);
          // A parenthesised SELECT is translated as a subquery with no date items and no targets;
          // any other group goes back through range.
          if (i + 1 < close && t_[i + 1].is("SELECT")) {
            append("(" + select(i + 1, close, nullptr, nullptr) + ")");
          } else {
            append("(" + range(i + 1, close) + ")");
          }
          i = close;
        } else {
          append(token.text == "!<" ? ">=" : token.text == "!>" ? "<=" : token.text);
        }
        continue;
      case TokenKind::Word:
        break;
    }
    // SQLite-only and unsupported words are rejected before any other handling of a word.
    rejectSqliteOnly(token);
    if (oneOf(token, kUnsupportedWords)) unsupported(token.upper());
    if (token.is("CASE")) {
      const std::size_t close = groupEnd(i);
      append("CASE " + range(i + 1, close) + " END");
      i = close;
    } else if ((token.is("dbo") || token.is("master")) && i + 1 < end && t_[i + 1].isSymbol(".")) {
      ++i;  // one database, one schema: qualifiers add nothing
    } else if (token.is("INFORMATION_SCHEMA") && i + 2 < end && t_[i + 2].is("TABLES")) {
      append(
          "(SELECT name AS TABLE_NAME, CASE type WHEN 'view' THEN 'VIEW' ELSE 'BASE TABLE' END "
          "AS TABLE_TYPE, 'dbo' AS TABLE_SCHEMA, " +
          quoteText(schema_.databaseName()) +
          " AS TABLE_CATALOG FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT "
          "LIKE 'sqlite%')");
      // Skips the dot and TABLES after INFORMATION_SCHEMA.
      i += 2;
    } else if (token.is("INFORMATION_SCHEMA")) {
      unsupported("INFORMATION_SCHEMA views other than TABLES");
    } else if (token.is("sys") && i + 2 < end && t_[i + 1].isSymbol(".") &&
               (t_[i + 2].is("schemas") || t_[i + 2].is("synonyms"))) {
      append(t_[i + 2].is("schemas") ? kSysSchemas : kSysSynonyms);
      i += 2;
    } else if (token.is("sysindexes")) {
      append(kSysIndexes);
    } else if (token.is("sysobjects")) {
      append(kSysObjects);
    } else if (token.is("sysdatabases")) {
      // Builds a UNION ALL of the other database names. With none, the WHERE 0 subquery gives no
      // rows.
      std::string list;
      for (const std::string& name : schema_.databaseNames()) {
        list += (list.empty() ? "SELECT " : " UNION ALL SELECT ") + quoteText(name) + " AS name";
      }
      append("(" + (list.empty() ? std::string("SELECT NULL AS name WHERE 0") : list) + ")");
    } else if (token.is("WITH") && callFollows) {
      i = groupEnd(i + 1);  // table hints: WITH(INDEX=...), WITH (NOLOCK)
    } else if (token.is("WITH")) {
      unsupported("WITH (common table expressions)");
    } else if (token.is("TOP")) {
      unsupported("TOP outside the head of a SELECT");
    } else if (callFollows && !oneOf(token, kNotFunctions)) {
      const std::size_t close = groupEnd(i + 1);
      append(functionCall(i, close));
      i = close;
    } else {
      // Boundary words are upper-cased; other words keep their written form.
      append(token.kind == TokenKind::Word && oneOf(token, kBoundaryWords) ? token.upper()
                                                                           : token.text);
    }
  }
  return out;
}

// close is the index of the call's ')'. Special forms are tried in order: GETDATE, SCHEMA_NAME,
// COUNT(*), LEFT, ROUND, CAST, CONVERT, then the name table. An unknown name throws.
std::string Translator::functionCall(std::size_t nameAt, std::size_t close) {
  const Token& name = t_[nameAt];
  const std::string upper = name.upper();
  const std::size_t open = nameAt + 1;
  const auto args = splitCommas(open + 1, close);
  const auto argText = [&](std::size_t k) { return range(args[k].first, args[k].second); };
  const auto allArgs = [&] {
    std::string out;
    for (std::size_t k = 0; k < args.size(); ++k) out += (k ? ", " : "") + argText(k);
    return out;
  };
  const auto needArgs = [&](std::size_t low, std::size_t high) {
    if (args.size() < low || args.size() > high) {
      throw ErpError("wrong number of arguments for " + upper);
    }
  };
  struct Simple {
    const char* tsql;
    const char* sqlite;
    std::size_t low, high;
  };
  static constexpr Simple kSimple[] = {
      {"ISNULL", "coalesce", 2, 2},
      {"COALESCE", "coalesce", 2, 64},
      {"DATALENGTH", "tsql_datalength", 1, 1},
      {"LEN", "tsql_len", 1, 1},
      {"RIGHT", "tsql_right", 2, 2},
      {"SUBSTRING", "substr", 3, 3},
      {"REPLICATE", "tsql_replicate", 2, 2},
      {"LTRIM", "ltrim", 1, 1},
      {"RTRIM", "rtrim", 1, 1},
      {"UPPER", "upper", 1, 1},
      {"LOWER", "lower", 1, 1},
      {"ABS", "abs", 1, 1},
      {"YEAR", "tsql_year", 1, 1},
      {"MONTH", "tsql_month", 1, 1},
      {"DAY", "tsql_day", 1, 1},
      {"MAX", "max", 1, 1},
      {"MIN", "min", 1, 1},
      {"SUM", "sum", 1, 1},
      {"COUNT", "count", 1, 1},
      {"AVG", "avg", 1, 1},
      {"ISNUMERIC", "tsql_isnumeric", 1, 1},
      {"CHARINDEX", "tsql_charindex", 2, 3},
      {"REPLACE", "replace", 3, 3},
  };
  rejectSqliteOnly(name);
  if (upper == "GETDATE") {
    needArgs(0, 0);
    // When inDefault_ is set the call becomes SQLite's own local time expression; elsewhere it
    // calls tsql_getdate.
    return inDefault_ ? "datetime('now', 'localtime')" : "tsql_getdate()";
  }
  // Any arguments of SCHEMA_NAME are ignored.
  if (upper == "SCHEMA_NAME") return "'dbo'";
  if (upper == "COUNT" && args.size() == 1 && args[0].second - args[0].first == 1 &&
      t_[args[0].first].isSymbol("*")) {
    return "count(*)";
  }
  // LEFT(s, n) becomes substr(s, 1, n).
  if (upper == "LEFT") {
    needArgs(2, 2);
    return "substr(" + argText(0) + ", 1, " + argText(1) + ")";
  }
  // A third argument passes the count check but is not emitted.
  if (upper == "ROUND") {
    needArgs(2, 3);
    return "round(" + argText(0) + ", " + argText(1) + ")";
  }
  if (upper == "CAST") {
    // Finds the top-level AS, skipping groups, so CAST(CASE ... END AS INT) finds the right AS.
    // parseType must consume exactly up to the closing ')'.
    std::size_t as = open + 1;
    while (as < close && !t_[as].is("AS")) {
      if (t_[as].isSymbol("(") || t_[as].is("CASE")) as = groupEnd(as);
      ++as;
    }
    if (as >= close) throw ErpError("CAST without AS");
    std::size_t typeAt = as + 1;
    const TypeSpec type = parseType(t_, typeAt);
    if (typeAt != close) throw ErpError("unexpected text after the type in CAST");
    return "tsql_cast(" + range(open + 1, as) + ", " + quoteText(type.declared()) + ")";
  }
  if (upper == "CONVERT") {
    needArgs(2, 3);
    // In CONVERT(type, expr[, style]) the type is the first argument. Only a single-token style of
    // 0, 120 or 121 is accepted.
    std::size_t typeAt = args[0].first;
    const TypeSpec type = parseType(t_, typeAt);
    if (typeAt != args[0].second) throw ErpError("unexpected text after the type in CONVERT");
    if (args.size() == 3) {
      const Token& style = t_[args[2].first];
      const bool isoStyle = args[2].second - args[2].first == 1 &&
                            (style.text == "120" || style.text == "121" || style.text == "0");
      if (!isoStyle) unsupported("CONVERT style " + style.text);
    }
    return "tsql_cast(" + argText(1) + ", " + quoteText(type.declared()) + ")";
  }
  for (const Simple& simple : kSimple) {
    if (upper != simple.tsql) continue;
    needArgs(simple.low, simple.high);
    std::string prefix;
    std::size_t first = 0;
    // COUNT(DISTINCT x), SUM(DISTINCT x)
    if (!args.empty() && t_[args[0].first].is("DISTINCT")) {
      prefix = "DISTINCT ";
      const std::string rest = range(args[0].first + 1, args[0].second);
      std::string out = std::string(simple.sqlite) + "(" + prefix + rest;
      for (std::size_t k = 1; k < args.size(); ++k) out += ", " + argText(k);
      return out + ")";
    }
    (void)first;
    return std::string(simple.sqlite) + "(" + allArgs() + ")";
  }
  throw ErpError("unsupported T-SQL function: " + upper);
}

// With toDate the alias is dropped before wrapping: d AS x and d x both become tsql_todate(d). END
// and NULL are not taken for an alias.
std::string Translator::item(std::size_t begin, std::size_t end, bool toDate) {
  if (!toDate) return range(begin, end);
  // Drop an alias: "expr AS name" or "expr name".
  std::size_t last = end;
  if (end - begin >= 3 && t_[end - 2].is("AS")) {
    last = end - 2;
  } else if (end - begin >= 2 &&
             (t_[end - 1].kind == TokenKind::Word || t_[end - 1].kind == TokenKind::Bracketed) &&
             endsOperand(t_[end - 2]) && !t_[end - 2].isSymbol(".") && !t_[end - 1].is("END") &&
             !t_[end - 1].is("NULL")) {
    last = end - 1;
  }
  return "tsql_todate(" + range(begin, last) + ")";
}

// With targets, every item must be @v = expr; the names are collected in item order and only expr
// is translated. Without targets, any assignment throws. dateItems flags items by position.
std::string Translator::selectList(std::size_t begin, std::size_t end,
                                   const std::vector<bool>* dateItems,
                                   std::vector<std::string>* targets) {
  const auto items = splitCommas(begin, end);
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k) {
    auto [from, to] = items[k];
    if (from >= to) throw ErpError("empty item in a select list");
    const bool assigns =
        t_[from].kind == TokenKind::Variable && from + 1 < to && t_[from + 1].isSymbol("=");
    if (targets) {
      if (!assigns) throw ErpError("a SELECT that assigns variables may only assign variables");
      targets->push_back(t_[from].upper());
      from += 2;
    } else if (assigns) {
      throw ErpError("a SELECT that assigns variables may only assign variables");
    }
    if (k) out += ", ";
    out += item(from, to, dateItems && k < dateItems->size() && (*dateItems)[k]);
  }
  return out;
}

// TOP n or TOP (n) or TOP (@v) is removed from the head and appended as LIMIT after the rest of
// the part: SELECT TOP 5 a FROM t becomes SELECT a FROM t LIMIT 5.
std::string Translator::select(std::size_t begin, std::size_t end,
                               const std::vector<bool>* dateItems,
                               std::vector<std::string>* targets) {
  // Parts joined by UNION [ALL] / EXCEPT / INTERSECT; TOP n of a part becomes its LIMIT.
  std::string out;
  std::size_t part = begin;
  while (part < end) {
    if (!t_[part].is("SELECT")) throw ErpError("SELECT expected");
    std::size_t partEnd = part + 1;
    // Groups are skipped, so a UNION inside a subquery does not split the outer SELECT.
    while (partEnd < end &&
           !(t_[partEnd].is("UNION") || t_[partEnd].is("EXCEPT") || t_[partEnd].is("INTERSECT"))) {
      if (t_[partEnd].isSymbol("(") || t_[partEnd].is("CASE")) partEnd = groupEnd(partEnd);
      ++partEnd;
    }
    std::size_t pos = part + 1;
    std::string head = "SELECT";
    if (pos < partEnd && (t_[pos].is("DISTINCT") || t_[pos].is("ALL"))) {
      head += " " + t_[pos++].upper();
    }
    std::string limit;
    if (pos < partEnd && t_[pos].is("TOP")) {
      ++pos;
      if (pos < partEnd && t_[pos].kind == TokenKind::Number) {
        limit = t_[pos].text;
        ++pos;
      } else if (pos + 2 < partEnd && t_[pos].isSymbol("(") && t_[pos + 2].isSymbol(")") &&
                 (t_[pos + 1].kind == TokenKind::Number ||
                  t_[pos + 1].kind == TokenKind::Variable)) {
        limit = t_[pos + 1].kind == TokenKind::Number ? t_[pos + 1].text : variable(t_[pos + 1]);
        pos += 3;
      } else {
        throw ErpError("number expected after TOP");
      }
      if (pos < partEnd && (t_[pos].is("PERCENT") || t_[pos].is("WITH"))) {
        unsupported("TOP ... " + t_[pos].upper());
      }
    }
    // The select list runs to FROM (or the end of the part).
    std::size_t listEnd = pos;
    while (listEnd < partEnd && !t_[listEnd].is("FROM")) {
      if (t_[listEnd].isSymbol("(") || t_[listEnd].is("CASE")) listEnd = groupEnd(listEnd);
      if (t_[listEnd].is("INTO")) unsupported("SELECT INTO");
      ++listEnd;
    }
    out += (out.empty() ? "" : " ") + head + " " + selectList(pos, listEnd, dateItems, targets);
    // FROM and everything after it goes through range.
    if (listEnd < partEnd) out += " " + range(listEnd, partEnd);
    if (!limit.empty()) out += " LIMIT " + limit;
    // The same dateItems apply to every part of a set operation.
    if (partEnd < end) {
      if (targets) unsupported("UNION in a SELECT that assigns variables");
      out += " " + t_[partEnd].upper();
      ++partEnd;
      if (partEnd < end && t_[partEnd].is("ALL")) {
        out += " ALL";
        ++partEnd;
      }
    }
    part = partEnd;
  }
  return out;
}

// Only the last dotted part is kept: db.dbo.T yields "T", with pos left just past T. plain
// receives the unquoted name.
std::string Translator::objectName(std::size_t& pos, std::string* plain) {
  // [db.][dbo.]name: only the last part names the object.
  std::string name;
  while (pos < t_.size()) {
    const Token& token = t_[pos];
    if (token.kind != TokenKind::Word && token.kind != TokenKind::Bracketed) {
      throw ErpError("name expected");
    }
    if (token.kind == TokenKind::Word) rejectSqliteOnly(token);
    name = token.text;
    ++pos;
    if (pos < t_.size() && t_[pos].isSymbol(".")) {
      ++pos;
      continue;
    }
    break;
  }
  if (name.empty()) throw ErpError("name expected");
  if (plain) *plain = name;
  return quoteName(name);
}

// Wraps the expression in SELECT so its value can be read as a one-column result.
Translated Translator::expression(std::size_t begin, std::size_t end) {
  if (begin >= end) throw ErpError("expression expected");
  return finish("SELECT " + range(begin, end));
}

// TOP ( n ) spans 4 tokens and TOP n spans 2. The token after them must be a variable followed by
// '=' for the statement to count as an assignment.
std::optional<Translated> Translator::assignmentSelect(std::vector<std::string>& targets) {
  std::size_t pos = 1;
  if (pos < t_.size() && t_[pos].is("TOP")) {
    // A batch may end right after TOP.
    pos += pos + 1 < t_.size() && t_[pos + 1].isSymbol("(") ? 4 : 2;
  }
  if (pos + 1 >= t_.size() || t_[pos].kind != TokenKind::Variable || !t_[pos + 1].isSymbol("=")) {
    return std::nullopt;
  }
  return finish(select(0, t_.size(), nullptr, &targets));
}

std::vector<Translated> Translator::statement() {
  if (t_.empty()) return {};
  const Token& first = t_.front();
  if (first.is("SELECT")) return {finish(select(0, t_.size(), nullptr, nullptr))};
  if (first.is("INSERT")) return insert();
  if (first.is("UPDATE")) return update();
  if (first.is("DELETE")) return remove();
  if (first.is("CREATE")) return create();
  if (first.is("DROP")) return drop();
  if (first.is("ALTER")) return alter();
  rejectSqliteOnly(first);
  unsupported(first.upper());
}

}  // namespace zt::erp::tsql
