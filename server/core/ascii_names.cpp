/*
 * Compares names ignoring case and upper-cases text, changing only the ASCII letters a to z.
 */
#include "server/core/ascii_names.h"

#include <algorithm>

namespace zt::core {
namespace {

char upperChar(char c) {
  // Bytes outside a to z, including every byte of a non-ASCII UTF-8 letter, are returned
  // unchanged.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  // Lengths are compared first, so "Id" matches "ID" but never "ID ".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperChar(x) == upperChar(y);
         });
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upperChar);
  return out;
}

}  // namespace zt::core
