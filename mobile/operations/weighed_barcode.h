#pragma once
// Weighed-item barcodes: a flag code, a five-character item code and the weight. A two-character
// flag code is followed by five weight digits with three decimals (27 12345 01234 -> 1.234),
// any other length by six (2 12345 001234 -> 1.234); a check digit may follow.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::mobile::ops {

struct WeighedItem {
  std::string itemCode;
  double quantity = 0;
};

// The first flag code the text begins with (empty codes are ignored), or nullptr.
const std::string* matchingFlagCode(std::string_view text, const std::vector<std::string>& codes);

enum class WeighedParse { NoFlag, Item, Unreadable };

struct WeighedResult {
  WeighedParse outcome = WeighedParse::NoFlag;
  WeighedItem item;  // when outcome is Item
};

// NoFlag when no flag code matches; Unreadable when one matches but the text is too short or the
// weight is not all digits.
WeighedResult parseWeighedBarcode(std::string_view text, const std::vector<std::string>& codes);

}  // namespace zt::mobile::ops
