#include "common/sql_text.h"

#include <charconv>

#include "common/wire_date.h"

namespace zt {
namespace {

void appendDigits(std::string& out, int value, int width) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (auto length = result.ptr - buffer; length < width; ++length) out.push_back('0');
  out.append(buffer, result.ptr);
}

enum class Precision { Day, Minute, Second };

std::string dateLiteral(double wireDate, Precision precision) {
  wire::CivilDateTime civil = wire::fromWireDate(wireDate);
  std::string out = "'";
  appendDigits(out, civil.day, 2);
  out.push_back('.');
  appendDigits(out, civil.month, 2);
  out.push_back('.');
  appendDigits(out, civil.year, 4);
  if (precision != Precision::Day) {
    out.push_back(' ');
    appendDigits(out, civil.hour, 2);
    out.push_back(':');
    appendDigits(out, civil.minute, 2);
    if (precision == Precision::Second) {
      out.push_back(':');
      appendDigits(out, civil.second, 2);
    }
  }
  out.push_back('\'');
  return out;
}

}  // namespace

std::string sqlQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  for (const char c : text) {
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

std::string sqlNQuote(std::string_view text) {
  return "N" + sqlQuote(text);
}

std::string sqlDate(double wireDate) {
  return dateLiteral(wireDate, Precision::Day);
}

std::string sqlDateTime(double wireDate) {
  return dateLiteral(wireDate, Precision::Second);
}

std::string sqlDateTimeMinutes(double wireDate) {
  return dateLiteral(wireDate, Precision::Minute);
}

}  // namespace zt
