#pragma once
// Card-number lists as the screens pass them: "12,7,30" (comma-separated, no blanks).
#include <string>
#include <string_view>
#include <vector>

namespace zt::admin {

std::string joinCardNumbers(const std::vector<int>& cardNumbers);
// Every whole number of the list in order; blanks around items are ignored, other items
// dropped, so nothing but numbers can come out of it.
std::vector<int> parseCardNumbers(std::string_view list);

}  // namespace zt::admin
