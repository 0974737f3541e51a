/*
 * Computes a StatementShape for a row-returning SELECT in one walk over its tokens, tracking
 * parenthesis depth to find where the top-level WHERE condition starts and ends. Inside that
 * condition, a plain whole number right after a comparison is moved into literals and replaced by
 * a Variable token @%n. Every token, replaced or not, is appended to key in a length-prefixed
 * form, so statements differing only in those numbers get equal keys. shapeLiteralIndex maps an
 * @%n name back to its place in literals.
 */
#include "server/erpdb/tsql_shape.h"

#include <charconv>

namespace zt::erp::tsql {
namespace {

// '%' never appears in a lexed variable name.
constexpr std::string_view kLiteralPrefix = "@%";

// LIKE, IN and BETWEEN are words, not symbols, so numbers after them are never replaced.
bool isComparison(const Token& token) {
  if (token.kind != TokenKind::Symbol) return false;
  const std::string& s = token.text;
  return s == "=" || s == "<" || s == ">" || s == "<=" || s == ">=" || s == "<>" || s == "!=" ||
         s == "!<" || s == "!>";
}

// Words that end a WHERE condition at the statement's own level.
bool endsCondition(const Token& token) {
  return token.is("GROUP") || token.is("ORDER") || token.is("HAVING") || token.is("UNION") ||
         token.is("EXCEPT") || token.is("INTERSECT");
}

std::optional<std::int64_t> wholeNumber(const Token& token) {
  // Only unsigned digit runs qualify: 1.5 and 1e3 do not, and a minus is its own token, so in > -5
  // the 5 follows - and stays.
  if (token.kind != TokenKind::Number || token.text.empty()) return std::nullopt;
  for (char c : token.text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const char* end = token.text.data() + token.text.size();
  const auto [ptr, error] = std::from_chars(token.text.data(), end, value);
  // from_chars reports out of range above INT64_MAX, e.g. 9223372036854775808, and that literal
  // stays in the text.
  if (error != std::errc() || ptr != end) return std::nullopt;  // too large: stays as written
  return value;
}

// Mirrors Translator::assignmentSelect: SELECT [TOP n | TOP (n)] @v = ...
bool assignsVariables(const std::vector<Token>& tokens) {
  std::size_t pos = 1;
  if (pos < tokens.size() && tokens[pos].is("TOP")) {
    // TOP ( n ) skips four tokens and TOP n skips two; in SELECT TOP (5) @v = x, pos lands on @v
    // at 5 and an assignment is reported.
    pos += pos + 1 < tokens.size() && tokens[pos + 1].isSymbol("(") ? 4 : 2;
  }
  return pos + 1 < tokens.size() && tokens[pos].kind == TokenKind::Variable &&
         tokens[pos + 1].isSymbol("=");
}

void appendToKey(std::string& key, const Token& token) {
  // Each token is written as its kind letter (Word A, Bracketed B, Variable C, ...), an N flag,
  // the text length and a colon before the text, so the word SELECT adds A6:SELECT and token
  // boundaries stay unambiguous.
  key += static_cast<char>('A' + static_cast<int>(token.kind));
  if (token.national) key += 'N';
  key += std::to_string(token.text.size());
  key += ':';
  key += token.text;
}

}  // namespace

std::optional<StatementShape> selectShape(const std::vector<Token>& tokens) {
  // A SELECT that assigns variables gets no shape, as does any statement that does not begin with
  // SELECT.
  if (tokens.empty() || !tokens.front().is("SELECT") || assignsVariables(tokens)) {
    return std::nullopt;
  }
  StatementShape shape;
  shape.tokens = tokens;
  int depth = 0;
  bool inCondition = false;
  for (std::size_t i = 0; i < shape.tokens.size(); ++i) {
    Token& token = shape.tokens[i];
    // Depth changes before the WHERE test, so only a WHERE outside every parenthesis opens the
    // condition; a subquery inside that condition stays in it, and its numbers are replaced too.
    if (token.isSymbol("(")) ++depth;
    if (token.isSymbol(")")) --depth;
    if (depth == 0 && token.is("WHERE")) inCondition = true;
    if (depth == 0 && endsCondition(token)) inCondition = false;
    // E.g. WHERE KARTNO > 128 AND X = 7 gives literals 128 and 7 and the tokens @%1 and @%2.
    if (inCondition && i > 0 && isComparison(shape.tokens[i - 1])) {
      if (const auto value = wholeNumber(token)) {
        shape.literals.push_back(*value);
        token.kind = TokenKind::Variable;
        token.text = std::string(kLiteralPrefix) + std::to_string(shape.literals.size());
      }
    }
    appendToKey(shape.key, token);
  }
  return shape;
}

std::optional<std::size_t> shapeLiteralIndex(std::string_view upperName) {
  // Callers pass an upper-cased name, which leaves @% and digits unchanged.
  if (upperName.substr(0, kLiteralPrefix.size()) != kLiteralPrefix) return std::nullopt;
  const std::string_view digits = upperName.substr(kLiteralPrefix.size());
  std::size_t number = 0;
  const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // @%0, a bare @% and trailing characters give nullopt; @%3 gives index 2.
  if (error != std::errc() || ptr != digits.data() + digits.size() || number == 0) {
    return std::nullopt;
  }
  return number - 1;
}

}  // namespace zt::erp::tsql
