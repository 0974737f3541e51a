/*
 * Reads printer-design rows, each a code and a text such as "caption(column,row,width,decimals)".
 * From the rows whose codes mark the page length, the line-area height and the line fields, it
 * builds a LineArea. It then measures how far that area runs past the page and how tall the area
 * may be to fit.
 */
#include "common/handheld_design.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/number_text.h"

namespace zt::handheld {
namespace {

constexpr int kPageLength = 0;
constexpr int kLineAreaHeight = 2;
constexpr int kFirstLineAreaCode = 12;
constexpr int kLastLineAreaCode = 26;
constexpr int kPriceWithVat = 51;
constexpr int kLineTotalWithVat = 52;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A whole number; an unreadable one is 0, one beyond the range of int is held at its end so a
// huge position still lies outside the page.
int designNumber(std::string_view text) {
  const std::optional<std::int64_t> value = parseWholeNumber(trimmed(text));
  if (!value) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

bool isLineField(int code) {
  return (code >= kFirstLineAreaCode && code <= kLastLineAreaCode) || code == kPriceWithVat ||
         code == kLineTotalWithVat;
}

}  // namespace

TPrinterLineData parsePrinterLine(std::string_view prndata) {
  TPrinterLineData data;
  // With no '(' the data is returned as default-constructed, with no caption and no numbers.
  const std::size_t open = prndata.find('(');
  if (open == std::string_view::npos) return data;
  data.caption = std::string(prndata.substr(0, open));
  std::string_view numbers = prndata.substr(open + 1);
  // If the ')' is missing, everything after the '(' is read as numbers.
  numbers = numbers.substr(0, numbers.find(')'));
  std::array<int*, 4> targets = {&data.column, &data.row, &data.width, &data.decimals};
  // The numbers fill column, row, width and decimals in that order, so fewer numbers leave the
  // later fields as they were and any extra ones are ignored. For example, "Total(5,12,8)" gives
  // column 5, row 12 and width 8.
  for (int* target : targets) {
    const std::size_t comma = numbers.find(',');
    *target = designNumber(numbers.substr(0, comma));
    if (comma == std::string_view::npos) break;
    numbers.remove_prefix(comma + 1);
  }
  return data;
}

LineArea lineAreaOf(const std::vector<std::pair<int, std::string>>& rows) {
  LineArea area;
  for (const auto& [code, prnData] : rows) {
    const TPrinterLineData data = parsePrinterLine(prnData);
    // The page length and the area height are taken from the first number; a later row with the
    // same code overwrites an earlier one.
    if (code == kPageLength) area.pageLength = data.column;
    if (code == kLineAreaHeight) area.height = data.column;
    // firstRow comes from the last such row in list order, not from the smallest row.
    if (code >= kFirstLineAreaCode && code <= kLastLineAreaCode) area.firstRow = data.row;
    if (isLineField(code)) {
      // The first line field sets deepestRow outright, and later ones keep the maximum, including
      // the price and total fields outside the 12–26 range.
      area.deepestRow = area.hasLineFields ? std::max(area.deepestRow, data.row) : data.row;
      area.hasLineFields = true;
    }
  }
  return area;
}

long long lineAreaOverflow(const LineArea& area) {
  if (!area.hasLineFields) return 0;
  // Under the carried total a page's first line sits one row down even in a one-row area.
  const long long depth =
      std::max<long long>(0, static_cast<long long>(area.deepestRow) - area.firstRow);
  // For example, firstRow 10, height 3, deepestRow 12 and pageLength 14 give depth 2 and lowest
  // 15, so the overflow is 15 − 13 = 2. With pageLength 20 it would be 0.
  const long long lowest = static_cast<long long>(area.firstRow) + std::max(area.height, 1) + depth;
  return std::max<long long>(0, lowest - (static_cast<long long>(area.pageLength) - 1));
}

int fittingLineAreaHeight(const LineArea& area) {
  const long long depth =
      std::max<long long>(0, static_cast<long long>(area.deepestRow) - area.firstRow);
  // This is the overflow formula solved for the height. For example, 20 − 1 − 10 − 2 = 7, and a
  // height of 7 gives an overflow of 0. A negative room is clamped to 0, although lineAreaOverflow
  // counts a height below 1 as 1.
  const long long room = static_cast<long long>(area.pageLength) - 1 - area.firstRow - depth;
  return static_cast<int>(std::clamp<long long>(room, 0, std::numeric_limits<int>::max()));
}

}  // namespace zt::handheld
