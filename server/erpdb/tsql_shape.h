#pragma once
// The shape of a SELECT: the statement with the whole-number literals of its WHERE condition that
// stand right after a comparison taken out as parameters, as SQL Server's simple
// parameterization does. The pages of one query ("... Where KARTNO > 128", "> 256", ...) then
// share one translation and one prepared statement. Only the WHERE condition is touched: the
// select list names its columns after the text of unnamed expressions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/erpdb/tsql_lexer.h"

namespace zt::erp::tsql {

struct StatementShape {
  std::vector<Token> tokens;           // the literals replaced by the variables @%1, @%2, ...
  std::vector<std::int64_t> literals;  // the values taken out, in order
  std::string key;                     // all tokens as one text: equal keys, equal shapes
};

// The shape of a SELECT that returns rows; nullopt for any other statement, a SELECT that assigns
// variables included.
std::optional<StatementShape> selectShape(const std::vector<Token>& tokens);

// The 0-based place in StatementShape::literals of a parameter that selectShape() introduced;
// nullopt for any other name (no T-SQL variable can be called like these).
std::optional<std::size_t> shapeLiteralIndex(std::string_view upperName);

}  // namespace zt::erp::tsql
