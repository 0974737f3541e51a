/*
 * Rewrites a design's SQL so that its named parameters become positional `?` markers, with the
 * values bound apart from the text. markQueryParameters scans the text byte by byte. skipLength
 * lets it copy literals, quoted or bracketed names and comments whole, so no marker inside them is
 * replaced. Outside those, a ':' or '@' that starts a word and follows no word byte or marker is a
 * candidate. It becomes `?` only when its name matches a given parameter, and sqlParameter
 * converts that value into the connection's parameter type.
 */
#include "printserver/core/design_query.h"

#include <cmath>

#include "common/wire_date.h"
#include "server/erpdb/tsql_comment.h"

namespace zt::print {
namespace {

// Letters, digits, '_' and the bytes of UTF-8 letters ("Müşteri").
bool isWordByte(char c) {
  // The unsigned copy lets bytes 0x80 and up compare as large values instead of negative chars.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         u >= 0x80;
}

bool isWordStart(char c) {
  return isWordByte(c) && !(c >= '0' && c <= '9');
}

// Length of the literal, quoted name or comment starting at `i`, 0 when none starts there.
std::size_t skipLength(std::string_view sql, std::size_t i) {
  const char c = sql[i];
  // Lengths are counted from `i`, so an unclosed literal runs to the end of the text: for 'abc
  // with no closing quote the result is sql.size() - i.
  const auto until = [&](char close, std::size_t from) {
    // Closing character doubled stays inside ('it''s', [a]]b]).
    std::size_t j = from;
    while (j < sql.size()) {
      if (sql[j] == close) {
        if (j + 1 < sql.size() && sql[j + 1] == close) {
          j += 2;
          continue;
        }
        return j + 1 - i;
      }
      ++j;
    }
    return sql.size() - i;
  };
  if (c == '\'') return until('\'', i + 1);
  if (c == '"') return until('"', i + 1);
  if (c == '[') return until(']', i + 1);
  if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
    // The comment stops before the newline, and the newline is then copied as ordinary text.
    const std::size_t end = sql.find('\n', i);
    return (end == std::string_view::npos ? sql.size() : end) - i;
  }
  if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
    const std::size_t length = erp::tsql::blockCommentLength(sql, i);
    // An unterminated block comment swallows the rest of the text.
    return length == std::string::npos ? sql.size() - i : length;
  }
  return 0;
}

}  // namespace

erp::SqlParameter sqlParameter(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) {
    if (std::isfinite(*number)) return *number;
    return std::monostate{};
  }
  if (const auto* date = std::get_if<DateTimeValue>(&value)) {
    if (!wire::isNoDate(date->days)) return erp::SqlDateTime{date->days};
  }
  return std::monostate{};
}

MarkedQuery markQueryParameters(std::string_view sql,
                                const std::vector<std::pair<std::string, Value>>& parameters) {
  MarkedQuery marked;
  std::string& out = marked.sql;
  out.reserve(sql.size());
  std::size_t i = 0;
  while (i < sql.size()) {
    if (const std::size_t skip = skipLength(sql, i)) {
      out.append(sql.substr(i, skip));
      i += skip;
      continue;
    }
    const char c = sql[i];
    const bool marker = c == ':' || c == '@';
    // "Glued" leaves `a:b`, `x@y`, the second '@' of `@@ROWCOUNT` and the second ':' of `::`
    // unchanged.
    const bool glued = i > 0 && (isWordByte(sql[i - 1]) || sql[i - 1] == '@' || sql[i - 1] == ':');
    // A marker followed by a digit, as in ':1', or by nothing at the end of the text, is copied as
    // a plain character.
    if (!marker || glued || i + 1 >= sql.size() || !isWordStart(sql[i + 1])) {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < sql.size() && isWordByte(sql[end])) ++end;
    const std::string_view name = sql.substr(i + 1, end - i - 1);
    const Value* value = nullptr;
    // The loop keeps the last match, so when two parameter names differ only in case, the later
    // one's value is bound.
    for (const auto& [parameter, given] : parameters)
      if (sameName(parameter, name)) value = &given;
    if (value) {
      out += '?';
      // Each occurrence gets its own marker and value: ":A + :A" becomes "? + ?" with the value of
      // A bound twice.
      marked.values.push_back(sqlParameter(*value));
    } else {
      // A name that matches no parameter is copied unchanged, marker included.
      out.append(sql.substr(i, end - i));
    }
    i = end;
  }
  return marked;
}

}  // namespace zt::print
