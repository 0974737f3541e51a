/*
 * Recognises barcodes that begin with a flag code and splits them into a five-character item code
 * and a weight read from the digits after it.
 */
#include "mobile/operations/weighed_barcode.h"

#include <algorithm>

namespace zt::mobile::ops {

// The first non-empty code in list order that prefixes the text wins. The pointer refers into
// `codes`.
const std::string* matchingFlagCode(std::string_view text, const std::vector<std::string>& codes) {
  for (const std::string& code : codes) {
    if (!code.empty() && text.starts_with(code)) return &code;
  }
  return nullptr;
}

WeighedResult parseWeighedBarcode(std::string_view text, const std::vector<std::string>& codes) {
  const std::string* flag = matchingFlagCode(text, codes);
  if (flag == nullptr) return {};
  // A two-character flag has five weight digits, read as 2 whole and 3 fractional; any other flag
  // has six, read as 3 and 3. For example, a two-character flag followed by "12345" then "01250"
  // gives item "12345" and 1 + 250/1000 = 1.25.
  const std::size_t weightDigits = flag->size() == 2 ? 5 : 6;
  const std::size_t integralDigits = flag->size() == 2 ? 2 : 3;
  std::string_view rest = text.substr(flag->size());
  if (rest.size() < 5 + weightDigits) return {WeighedParse::Unreadable, {}};
  const std::string_view item = rest.substr(0, 5);
  const std::string_view weight = rest.substr(5, weightDigits);
  // Only the weight digits are checked; the item characters and anything after the weight are not.
  if (!std::all_of(weight.begin(), weight.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return {WeighedParse::Unreadable, {}};
  }
  double whole = 0;
  for (char c : weight.substr(0, integralDigits)) whole = whole * 10 + (c - '0');
  double fraction = 0;
  for (char c : weight.substr(integralDigits)) fraction = fraction * 10 + (c - '0');
  return {WeighedParse::Item, {std::string(item), whole + fraction / 1000}};
}

}  // namespace zt::mobile::ops
