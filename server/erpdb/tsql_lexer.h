#pragma once
// Tokens of T-SQL text as the adapters write it. Keywords are not told apart from names here:
// the translator compares words case-insensitively where it expects a keyword.
#include <string>
#include <string_view>
#include <vector>

namespace zt::erp::tsql {

enum class TokenKind {
  Word,       // name or keyword, as written
  Bracketed,  // [name]; text holds the name without brackets
  Variable,   // @name; text holds "@name"
  String,     // '..' or N'..'; text holds the value with quotes undoubled
  Number,     // 12, 1.5, 1e5
  Binary,     // 0x0AFF; text holds the hex digits
  Symbol,     // operators and punctuation: ( ) , ; . = < > <= >= <> != + - * / %
};

struct Token {
  TokenKind kind = TokenKind::Symbol;
  std::string text;
  bool national = false;   // N'..' literal
  std::size_t offset = 0;  // where the token starts in the source

  // Case-insensitive keyword test; only words can be keywords ([SELECT] is a name).
  bool is(std::string_view keyword) const;
  bool isSymbol(std::string_view symbol) const {
    return kind == TokenKind::Symbol && text == symbol;
  }
  // The upper-case text of a word (ASCII only).
  std::string upper() const;
};

// Splits `sql` into tokens, dropping blanks and `--` / `/* */` comments (nested as SQL Server
// nests them). A `?` parameter marker becomes a Variable token named parameterMarkerName(n) for
// the n-th marker. Throws ErpError for an unterminated string, bracket or comment, a
// double-quoted string and `||`, which T-SQL does not have.
std::vector<Token> lex(std::string_view sql);

// "@?n": the variable that holds the value bound to the n-th `?` (counting from 1).
std::string parameterMarkerName(std::size_t ordinal);

std::string upperAscii(std::string_view text);

}  // namespace zt::erp::tsql
