#pragma once
// Splitting a T-SQL batch into statements. T-SQL needs no separator between statements: a
// statement ends at ';' or where the next statement keyword (SELECT, INSERT, UPDATE, DELETE,
// DECLARE, SET, CREATE, DROP, ALTER, IF, ...) begins outside parentheses, except where that
// keyword continues the statement (INSERT ... SELECT, UNION SELECT, UPDATE ... SET,
// CREATE VIEW ... AS SELECT, the statement an IF controls).
#include <string>
#include <string_view>
#include <vector>

#include "server/erpdb/tsql_lexer.h"

namespace zt::erp::tsql {

struct Statement {
  std::vector<Token> tokens;
  std::string text;  // the statement as written, for error messages
};

std::vector<Statement> splitStatements(std::string_view source, const std::vector<Token>& tokens);

// True for the words that begin a statement.
bool isStatementKeyword(const Token& token);

// Index of the first token of the statement that an IF at tokens[0] controls (the first
// statement keyword after the condition, outside parentheses); tokens.size() when none.
std::size_t ifBodyStart(const std::vector<Token>& tokens);

}  // namespace zt::erp::tsql
