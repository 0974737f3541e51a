/*
 * Splits a lexed T-SQL batch into statements in a single pass over the tokens. isStatementKeyword
 * checks a word against a fixed list, and ifBodyStart uses it to find where an IF's controlled
 * statement begins. splitStatements keeps one current statement, its source start offset, a head
 * word and a few flags, and tracks parenthesis depth. A new keyword at depth zero closes the
 * current statement unless a continuation rule absorbs it. The finish lambda cuts the statement's
 * source text and resets all per-statement state.
 */
#include "server/erpdb/tsql_statements.h"

namespace zt::erp::tsql {
namespace {

constexpr std::string_view kStatementKeywords[] = {
    "SELECT",   "INSERT",   "UPDATE", "DELETE", "DECLARE", "SET",    "CREATE", "DROP",
    "ALTER",    "IF",       "MERGE",  "EXEC",   "EXECUTE", "WHILE",  "BEGIN",  "COMMIT",
    "ROLLBACK", "TRUNCATE", "PRINT",  "USE",    "GO",      "RETURN", "GRANT"};

// Strips only trailing blanks, line breaks, tabs and semicolons; the front needs no trimming
// because a statement's text starts at its first token's offset.
std::string trimmedText(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                           text.back() == '\t' || text.back() == ';')) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

}  // namespace

bool isStatementKeyword(const Token& token) {
  if (token.kind != TokenKind::Word) return false;
  for (std::string_view keyword : kStatementKeywords) {
    if (token.is(keyword)) return true;
  }
  return false;
}

// Scanning starts at 1 to skip the IF itself, and depth hides keywords in the condition: IF EXISTS
// ( SELECT 1 ) DELETE ... returns 6, the DELETE, not 3.
std::size_t ifBodyStart(const std::vector<Token>& tokens) {
  int depth = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].isSymbol("(")) ++depth;
    if (tokens[i].isSymbol(")")) --depth;
    if (depth == 0 && isStatementKeyword(tokens[i])) return i;
  }
  return tokens.size();
}

std::vector<Statement> splitStatements(std::string_view source, const std::vector<Token>& tokens) {
  std::vector<Statement> statements;
  Statement current;
  std::size_t start = 0;  // offset of the current statement in `source`
  // What the keyword rules look at: the statement itself, or the one its IF controls.
  std::string head;
  bool ifBodyStarted = false;
  bool insertBodySeen = false;
  bool updateSetSeen = false;
  bool alterActionSeen = false;
  int depth = 0;

  // Empty statements, such as those between consecutive ';', are dropped. Every flag and the depth
  // are reset so that each continuation rule applies at most once per statement.
  const auto finish = [&](std::size_t endOffset) {
    if (!current.tokens.empty()) {
      current.text = trimmedText(source.substr(start, endOffset - start));
      statements.push_back(std::move(current));
    }
    current = Statement{};
    head.clear();
    ifBodyStarted = insertBodySeen = updateSetSeen = alterActionSeen = false;
    depth = 0;
  };

  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& token = tokens[k];
    // WITH begins a statement (a common table expression) unless a table hint follows it.
    const bool startsWith =
        token.is("WITH") && k + 1 < tokens.size() && !tokens[k + 1].isSymbol("(");
    // A ';' inside parentheses does not end the statement.
    if (token.isSymbol(";") && depth == 0) {
      finish(token.offset);
      continue;
    }
    // The first token fixes where the statement's text starts and which word the continuation
    // rules consult.
    if (current.tokens.empty()) {
      start = token.offset;
      head = token.upper();
    } else if (depth == 0 && (isStatementKeyword(token) || startsWith)) {
      const Token& previous = current.tokens.back();
      bool continues = false;
      // Only the first keyword after IF is absorbed. head switches to it so that, for example, IF
      // ... INSERT ... SELECT follows the INSERT rules.
      if (head == "IF" && !ifBodyStarted) {
        ifBodyStarted = true;
        head = token.upper();
        continues = true;
      } else if (token.is("SELECT")) {
        // Set operators and CREATE VIEW ... AS continue with any SELECT. An INSERT takes only one
        // SELECT as its body; insertBodySeen then makes a later SELECT start a new statement.
        continues = previous.is("UNION") || previous.is("ALL") || previous.is("EXCEPT") ||
                    previous.is("INTERSECT") || (head == "INSERT" && !insertBodySeen) ||
                    (head == "CREATE" && previous.is("AS"));
        if (head == "INSERT") insertBodySeen = true;
      } else if (head == "ALTER" && (token.is("ALTER") || token.is("DROP")) && !alterActionSeen) {
        continues = true;  // ALTER TABLE t ALTER COLUMN / DROP COLUMN
      } else if (token.is("SET")) {
        continues = head == "UPDATE" && !updateSetSeen;
        updateSetSeen = true;
      }
      // finish clears head, so it is set again for the statement this token now begins.
      if (!continues) {
        finish(token.offset);
        start = token.offset;
        head = token.upper();
      }
    }
    // INSERT ... VALUES (...) already has its body, so a SELECT after it starts a new statement.
    if (depth == 0 && token.is("VALUES")) insertBodySeen = true;
    if (head == "ALTER" && current.tokens.size() > 1 &&
        (token.is("ADD") || token.is("ALTER") || token.is("DROP"))) {
      alterActionSeen = true;
    }
    if (token.isSymbol("(")) ++depth;
    // Depth never drops below zero, so a stray ')' cannot hide later ';' or keywords.
    if (token.isSymbol(")") && depth > 0) --depth;
    current.tokens.push_back(token);
  }
  // The last statement runs to the end of the source, and trimmedText drops trailing blanks and
  // ';'.
  finish(source.size());
  return statements;
}

}  // namespace zt::erp::tsql
