// Weighed-item barcodes: the flag code, the five-character item code and the weight.
#include "mobile/operations/weighed_barcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::mobile::ops {
namespace {

TEST(WeighedBarcode, FlagCodeCases) {
  struct Case {
    std::vector<std::string> codes;
    const char* text;
    WeighedParse outcome;
    const char* itemCode;
    double quantity;
  } const cases[] = {
      // Two-character flag: five weight digits, point before the third.
      {{"27"}, "2712345012347", WeighedParse::Item, "12345", 1.234},
      {{"27"}, "271234501234", WeighedParse::Item, "12345", 1.234},  // no check digit
      {{"27"}, "2712345990009", WeighedParse::Item, "12345", 99.0},
      // Any other length: six weight digits, point before the fourth.
      {{"2"}, "2123450012348", WeighedParse::Item, "12345", 1.234},
      {{"2"}, "2ABCDE1234567", WeighedParse::Item, "ABCDE", 123.456},
      {{"270"}, "270123450012348", WeighedParse::Item, "12345", 1.234},
      // The first code of the table that matches wins.
      {{"2", "27"}, "2712345012347", WeighedParse::Item, "71234", 501.234},
      {{"27", "2"}, "2712345012347", WeighedParse::Item, "12345", 1.234},
      // An empty code matches nothing.
      {{""}, "2712345012347", WeighedParse::NoFlag, "", 0},
      {{"", "27"}, "2712345012347", WeighedParse::Item, "12345", 1.234},
      {{}, "2712345012347", WeighedParse::NoFlag, "", 0},
      // No flag code at the start.
      {{"27"}, "8690000000011", WeighedParse::NoFlag, "", 0},
      {{"27"}, "1271234501234", WeighedParse::NoFlag, "", 0},
      // Too short for the item code and the weight.
      {{"27"}, "27123450123", WeighedParse::Unreadable, "", 0},
      {{"27"}, "2712345", WeighedParse::Unreadable, "", 0},
      {{"27"}, "27", WeighedParse::Unreadable, "", 0},
      {{"2"}, "212345012345", WeighedParse::Item, "12345", 12.345},
      {{"2"}, "21234501234", WeighedParse::Unreadable, "", 0},
      // Weight digits that are not all digits.
      {{"27"}, "27123450A2347", WeighedParse::Unreadable, "", 0},
      {{"27"}, "2712345-12347", WeighedParse::Unreadable, "", 0},
      {{"27"}, "2712345 12347", WeighedParse::Unreadable, "", 0},
      {{"2"}, "212345001.234", WeighedParse::Unreadable, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.codes.size()) + " code(s)" +
                 (c.codes.empty() ? "" : ", first '" + c.codes.front() + "'"));
    const WeighedResult r = parseWeighedBarcode(c.text, c.codes);
    EXPECT_EQ(r.outcome, c.outcome);
    if (c.outcome == WeighedParse::Item) {
      EXPECT_EQ(r.item.itemCode, c.itemCode);
      EXPECT_DOUBLE_EQ(r.item.quantity, c.quantity);
    }
  }
}

TEST(WeighedBarcode, MatchingFlagCodeSkipsEmptyCodesAndKeepsTableOrder) {
  const std::vector<std::string> codes{"", "28", "2"};
  EXPECT_EQ(matchingFlagCode("2812345", codes), &codes[1]);
  EXPECT_EQ(matchingFlagCode("2712345", codes), &codes[2]);
  EXPECT_EQ(matchingFlagCode("8690000000011", codes), nullptr);
  EXPECT_EQ(matchingFlagCode("", codes), nullptr);
}

}  // namespace
}  // namespace zt::mobile::ops
