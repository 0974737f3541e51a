/*
 * Reads and writes the numbers of the terminal's screens. readTypedNumber trims the text, turns
 * commas into points, checks the sign and first character itself and leaves the rest to
 * std::from_chars, which must consume the whole text. editableNumber writes a value in the form
 * readTypedNumber takes back.
 */
#include "mobile/operations/typed_number.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "common/number_text.h"

namespace zt::mobile::ops {
namespace {

[[noreturn]] void refuse(std::string_view text) {
  throw InputError("'" + std::string(text) + "' geçerli bir sayı değil");
}

}  // namespace

std::string_view trimmedInput(std::string_view text) {
  // Only space, tab, CR and LF count as blanks; the result is a view into the caller's text, which
  // must outlive it.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string trimmedValue(std::string_view value) {
  return std::string(trimmedInput(value));
}

double readTypedNumber(std::string_view text) {
  const std::string_view t = trimmedInput(text);
  if (t.empty()) return 0;
  std::string s(t);
  for (char& c : s) {
    // "1,5" becomes 1.5, while "1.234,5" becomes "1.234.5", where from_chars stops at the second
    // point and the end check refuses it.
    if (c == ',') c = '.';
  }
  std::string_view digits = s;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars takes a "-" of its own: "+-3" must not read as -3.
    if (!digits.empty() && digits.front() == '-') refuse(t);
  }
  // from_chars would also take "nan" and "inf"; a typed number starts with a digit, a sign or
  // the point.
  const std::string_view body =
      !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
  if (body.empty() ||
      !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.')) {
    refuse(t);
  }
  double value = 0;
  // The general format takes both "12.5" and "1e3"; a value out of double's range sets an error
  // and is refused.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::general);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    refuse(t);
  }
  return value == 0 ? 0 : value;  // no "-0"
}

std::string editableNumber(double value, int decimals) {
  std::string text = formatFixed(value, decimals);
  // Trailing zeros are cut only when there is a point, so "100" keeps its zeros while a text such
  // as "2.5000" becomes "2.5" and "2.0000" becomes "2".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace zt::mobile::ops
