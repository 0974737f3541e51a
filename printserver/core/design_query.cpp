#include "printserver/core/design_query.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/sql_text.h"
#include "common/wire_date.h"

namespace zt::print {
namespace {

// Letters, digits, '_' and the bytes of UTF-8 letters ("Müşteri").
bool isWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         u >= 0x80;
}

bool isWordStart(char c) {
  return isWordByte(c) && !(c >= '0' && c <= '9');
}

std::string numberLiteral(double number) {
  if (!std::isfinite(number)) return "NULL";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, result.ptr);
  return number < 0 ? "(" + text + ")" : text;
}

std::string dateLiteral(double wireDate) {
  if (wire::isNoDate(wireDate)) return "NULL";
  const wire::CivilDateTime t = wire::fromWireDate(wireDate);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "'%04d-%02d-%02dT%02d:%02d:%02d'", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

// Length of the literal, quoted name or comment starting at `i`, 0 when none starts there.
std::size_t skipLength(std::string_view sql, std::size_t i) {
  const char c = sql[i];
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
    const std::size_t end = sql.find('\n', i);
    return (end == std::string_view::npos ? sql.size() : end) - i;
  }
  if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
    const std::size_t end = sql.find("*/", i + 2);
    return (end == std::string_view::npos ? sql.size() : end + 2) - i;
  }
  return 0;
}

}  // namespace

std::string sqlLiteral(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return sqlNQuote(*text);
  if (const auto* number = std::get_if<double>(&value)) return numberLiteral(*number);
  if (const auto* date = std::get_if<DateTimeValue>(&value)) return dateLiteral(date->days);
  return "NULL";
}

std::string bindQueryParameters(std::string_view sql,
                                const std::vector<std::pair<std::string, Value>>& parameters) {
  std::string out;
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
    const bool glued = i > 0 && (isWordByte(sql[i - 1]) || sql[i - 1] == '@' || sql[i - 1] == ':');
    if (!marker || glued || i + 1 >= sql.size() || !isWordStart(sql[i + 1])) {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < sql.size() && isWordByte(sql[end])) ++end;
    const std::string_view name = sql.substr(i + 1, end - i - 1);
    const Value* value = nullptr;
    for (const auto& [parameter, given] : parameters)
      if (sameName(parameter, name)) value = &given;
    if (value)
      out += sqlLiteral(*value);
    else
      out.append(sql.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace zt::print
