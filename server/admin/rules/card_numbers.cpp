/*
 * Converts card-number lists between int vectors and the comma-separated text the screens pass.
 * Joining writes each number with formatInteger and puts a comma only between items. Parsing
 * splits at commas, trims spaces and tabs, and keeps an item only when parseWholeNumber accepts it
 * and the value fits in an int.
 */
#include "server/admin/rules/card_numbers.h"

#include <limits>

#include "common/number_text.h"

namespace zt::admin {

std::string joinCardNumbers(const std::vector<int>& cardNumbers) {
  std::string list;
  for (const int number : cardNumbers) {
    if (!list.empty()) list += ',';
    list += formatInteger(number);
  }
  return list;
}

std::vector<int> parseCardNumbers(std::string_view list) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // The test is `<=` so that the item after the last comma is still read, even when it is empty.
  // For example, "12, 7," yields 12 and 7.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view item = list.substr(start, end - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    const auto number = parseWholeNumber(item);
    if (number && *number >= std::numeric_limits<int>::min() &&
        *number <= std::numeric_limits<int>::max()) {
      numbers.push_back(static_cast<int>(*number));
    }
    // After the last item, `end` is the list size, so `start` goes one past it and the loop ends.
    start = end + 1;
  }
  return numbers;
}

}  // namespace zt::admin
