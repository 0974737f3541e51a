/*
 * Splits T-SQL text into Token values in one left-to-right pass, choosing the kind from the
 * current character and sometimes the next. Blanks and comments are skipped. Strings and bracketed
 * names share readQuoted, which undoubles the closing character. Numbers, words, variables, binary
 * literals and symbols each scan their own run. Each token records its start offset, and ? markers
 * are numbered in the order met. Input the scanner does not accept throws ErpError as soon as it
 * is reached. upperAscii and Token::is provide the ASCII case folding used for keyword tests.
 */
#include "server/erpdb/tsql_lexer.h"

#include <cctype>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_comment.h"

namespace zt::erp::tsql {
namespace {

bool isWordStart(unsigned char c) {
  // Bytes 0x80 and up are word characters, so UTF-8 names with non-ASCII letters lex as one word;
  // # lets names like #tmp start a word.
  return std::isalpha(c) || c == '_' || c == '#' || c >= 0x80;
}
bool isWordChar(unsigned char c) {
  // $ may appear inside a word but cannot start one.
  return std::isalnum(c) || c == '_' || c == '#' || c == '$' || c >= 0x80;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only a-z changes; the bytes of non-ASCII characters pass through unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool Token::is(std::string_view keyword) const {
  // Non-word tokens never match, so [SELECT] or 'SELECT' is not the keyword; the length test
  // rejects most words before any character is compared.
  if (kind != TokenKind::Word || text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(keyword[i]))) {
      return false;
    }
  }
  return true;
}

std::string Token::upper() const {
  return upperAscii(text);
}

std::string parameterMarkerName(std::size_t ordinal) {
  return "@?" + std::to_string(ordinal);
}

std::vector<Token> lex(std::string_view sql) {
  std::vector<Token> tokens;
  std::size_t markers = 0;
  std::size_t i = 0;
  const std::size_t n = sql.size();
  // Reads from start, just past the opening quote, to the closing character and moves i past it;
  // two closing characters in a row stand for one, so 'it''s' gives it's.
  const auto readQuoted = [&](std::size_t start, char close, const char* what) {
    std::string value;
    std::size_t j = start;
    while (true) {
      // Reaching the end without a closing character throws, naming what was left open.
      if (j >= n) throw ErpError(std::string("unterminated ") + what + " in T-SQL text");
      if (sql[j] == close) {
        if (j + 1 < n && sql[j + 1] == close) {
          value += close;
          j += 2;
          continue;
        }
        break;
      }
      value += sql[j++];
    }
    i = j + 1;
    return value;
  };
  while (i < n) {
    const char c = sql[i];
    const auto uc = static_cast<unsigned char>(c);
    if (std::isspace(uc)) {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      // blockCommentLength returns npos when the comment never closes; nesting is counted there.
      const std::size_t length = blockCommentLength(sql, i);
      if (length == std::string::npos) throw ErpError("unterminated /* comment in T-SQL text");
      i += length;
      continue;
    }
    Token token;
    token.offset = i;
    if (c == '"') {
      throw ErpError("strings in double quotes are not T-SQL here: use '...'");
    }
    // N or n directly followed by a quote is a national string; this is tested before words, so
    // N'x' is not read as the word N.
    if ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'') {
      token.kind = TokenKind::String;
      token.national = true;
      token.text = readQuoted(i + 2, '\'', "string");
    } else if (c == '\'') {
      token.kind = TokenKind::String;
      token.text = readQuoted(i + 1, '\'', "string");
    } else if (c == '[') {
      token.kind = TokenKind::Bracketed;
      token.text = readQuoted(i + 1, ']', "[name]");
    } else if (c == '?') {
      // A parameter marker: a variable the connection declares with the bound value. Its name
      // cannot be written in T-SQL, so it never meets a variable of the batch.
      token.kind = TokenKind::Variable;
      token.text = parameterMarkerName(++markers);
      ++i;
    } else if (c == '@') {
      std::size_t j = i + 1;
      while (j < n && (isWordChar(static_cast<unsigned char>(sql[j])) || sql[j] == '@')) ++j;
      token.kind = TokenKind::Variable;
      token.text = std::string(sql.substr(i, j - i));
      i = j;
    } else if (c == '0' && i + 1 < n && (sql[i + 1] == 'x' || sql[i + 1] == 'X')) {
      std::size_t j = i + 2;
      while (j < n && std::isxdigit(static_cast<unsigned char>(sql[j]))) ++j;
      // j - i includes the two-character 0x prefix, so this tests the digit count: 0x0AF has three
      // digits and is refused.
      if ((j - i) % 2 != 0) throw ErpError("odd number of hex digits in a binary literal");
      token.kind = TokenKind::Binary;
      token.text = std::string(sql.substr(i + 2, j - i - 2));
      i = j;
    } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]))) {
      std::size_t j = i;
      while (j < n && isDigit(sql[j])) ++j;
      if (j < n && sql[j] == '.') {
        ++j;
        while (j < n && isDigit(sql[j])) ++j;
      }
      // The exponent is taken only when digits follow e and its optional sign; in 1e the e is left
      // to start the next token.
      if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
        if (k < n && isDigit(sql[k])) {
          j = k;
          while (j < n && isDigit(sql[j])) ++j;
        }
      }
      token.kind = TokenKind::Number;
      token.text = std::string(sql.substr(i, j - i));
      i = j;
    } else if (isWordStart(uc)) {
      std::size_t j = i;
      while (j < n && isWordChar(static_cast<unsigned char>(sql[j]))) ++j;
      token.kind = TokenKind::Word;
      token.text = std::string(sql.substr(i, j - i));
      i = j;
    } else {
      token.kind = TokenKind::Symbol;
      // Two-character operators are tried first, so <= is not read as < followed by =.
      const std::string_view two = sql.substr(i, 2);
      if (two == "||") throw ErpError("|| is not T-SQL: concatenate text with +");
      if (two == "<=" || two == ">=" || two == "<>" || two == "!=" || two == "!<" || two == "!>") {
        token.text = std::string(two);
        i += 2;
      } else if (std::string_view("(),;.=<>+-*/%").find(c) != std::string_view::npos) {
        token.text = std::string(1, c);
        ++i;
      } else {
        throw ErpError(std::string("unsupported character in T-SQL text: ") + c);
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace zt::erp::tsql
