// How the hand-held layout writes numbers and texts, and the page they are put on.
#include "mobile/printing/printer_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "mobile/printing/printer_page.h"

namespace zt::mobile::printing {
namespace {

// NaN and infinity have no printable form: formatPrinterNumber gives nullopt for them, and the
// field helpers give stars or nothing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NumberCase {
  double value;
  int decimals;
  std::optional<std::string> expected;
};

class FormatPrinterNumber : public testing::TestWithParam<NumberCase> {};

// Halves round away from zero on both signs (0.125 to 0.13, -0.125 to -0.13); negative decimals
// act as 0; a result that rounds to zero drops its sign (-0.004 to "0.00"); 999.995 carries into a
// new thousands group, "1,000.00"; float 0.1 widened to double must still print "0.10".
TEST_P(FormatPrinterNumber, GroupsThousandsAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(formatPrinterNumber(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatPrinterNumber,
    testing::Values(NumberCase{1234567.891, 2, "1,234,567.89"}, NumberCase{1234.5, 0, "1,235"},
                    NumberCase{-1234.5, 0, "-1,235"}, NumberCase{1234.5, -2, "1,235"},
                    NumberCase{2.5, 0, "3"}, NumberCase{0.125, 2, "0.13"},
                    NumberCase{-0.125, 2, "-0.13"}, NumberCase{-0.004, 2, "0.00"},
                    NumberCase{5, 3, "5.000"}, NumberCase{0, 0, "0"},
                    NumberCase{999.995, 2, "1,000.00"},
                    NumberCase{static_cast<float>(0.1), 2, "0.10"},
                    NumberCase{kNaN, 2, std::nullopt}, NumberCase{-kInfinity, 0, std::nullopt}));

struct FieldCase {
  double value;
  int decimals;
  int width;
  std::string expected;
};

class NumberInField : public testing::TestWithParam<FieldCase> {};

// The number is right-aligned in the field; if it does not fit, the whole field is stars, so
// "1,234.50" (8 characters) fits width 8 and turns into seven stars at width 7. Width 0 means no
// field: the plain text, or "" for a value that cannot print.
TEST_P(NumberInField, PadsOrShowsStarsButNeverCuts) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(numberInField(c.value, c.decimals, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberInField,
    testing::Values(FieldCase{1234.5, 2, 10, "  1,234.50"}, FieldCase{1234.5, 2, 8, "1,234.50"},
                    FieldCase{1234.5, 2, 7, "*******"}, FieldCase{-5, 0, 1, "*"},
                    FieldCase{1234.5, 2, 0, "1,234.50"}, FieldCase{kNaN, 2, 5, "*****"},
                    FieldCase{kInfinity, 2, 0, ""}));

// Unlike numberInField, a number wider than the field is kept whole; only a value that cannot
// print fills the field with stars.
TEST(PaddedNumber, KeepsAWiderNumberWhole) {
  EXPECT_EQ(paddedNumber(1234567.5, 2, 10), "1,234,567.50");
  EXPECT_EQ(paddedNumber(7, 2, 10), "      7.00");
  EXPECT_EQ(paddedNumber(kNaN, 2, 10), "**********");
}

struct VatCase {
  wire::TPrnKdvRec slot;
  int decimals;
  std::string expected;
};

class VatSummaryLine : public testing::TestWithParam<VatCase> {};

// The slot is given as base, rate, amount. Base and amount are each right-aligned to ten places
// around " = "; a zero VAT amount gives an empty line, while a zero base with an amount still
// prints.
TEST_P(VatSummaryLine, ShowsRateBaseAndAmount) {
  EXPECT_EQ(vatSummaryLine(GetParam().slot, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VatSummaryLine,
    testing::Values(VatCase{{100, 18, 18}, 2, "(%18)     100.00 =      18.00"},
                    VatCase{{250, 10, 25}, 2, "(% 10)     250.00 =      25.00"},
                    VatCase{{50, 8, 4}, 2, "(% 8)      50.00 =       4.00"},
                    VatCase{{10, 1, 0.1f}, 2, "(% 1)      10.00 =       0.10"},
                    VatCase{{1234.5f, 20, 246.9f}, 0, "(%20)      1,235 =        247"},
                    VatCase{{0, 0, 3}, 2, "(% 0)       0.00 =       3.00"},
                    VatCase{{100, 18, 0}, 2, ""}));

TEST(WithoutTurkishLetters, ReplacesEachTurkishLetterAndNothingElse) {
  // Only the twelve Turkish letters map to ASCII; other accented letters such as â and é pass
  // through.
  EXPECT_EQ(withoutTurkishLetters("ğüşöçı ĞÜŞÖÇİ âé-1"), "gusoci GUSOCI âé-1");
}

TEST(FitText, CutsOrPadsOnTheRight) {
  EXPECT_EQ(fitText("abcdef", 4), "abcd");
  EXPECT_EQ(fitText("ab", 4), "ab  ");
  // Width 0 leaves the text untouched rather than cutting it to nothing.
  EXPECT_EQ(fitText("abcdef", 0), "abcdef");
}

class PrinterPageCanvasTest : public testing::Test {
 protected:
  PrinterPageCanvas page_{3, 8};  // usable columns 1-7; column 8 always blank

  // Indexes lines() without a bounds check, so tests ask only for rows 0 to 2.
  const std::string& line(int row) const { return page_.lines()[static_cast<std::size_t>(row)]; }
};

// Text is cut before column 8, and text starting outside rows 0 to 2 or columns 1 to 7 is dropped
// whole, even for a column far beyond int range.
TEST_F(PrinterPageCanvasTest, DropsWhatFallsOutsideThePage) {
  page_.putText(0, 5, "abcdef");  // would reach the last column
  page_.putText(1, 0, "x");       // left of column 1
  page_.putText(-1, 1, "x");      // above the page
  page_.putText(3, 1, "x");       // below the page
  page_.putText(2, 8, "x");       // the last column itself
  page_.putText(2, 1LL << 40, "x");
  EXPECT_EQ(line(0), "    abc ");
  EXPECT_EQ(line(1), "        ");
  EXPECT_EQ(line(2), "        ");
  ASSERT_EQ(page_.lines().size(), 3u);
}

// A number whose digits would pass column 7 keeps its place but shows stars on its visible part:
// "1,234" at column 4 covers 4 to 8, so columns 4 to 7 become "****". Trailing spaces may pass the
// edge.
TEST_F(PrinterPageCanvasTest, NumberRunningPastTheEdgeShowsStarsOnItsVisiblePart) {
  page_.putNumber(0, 4, "1,234");  // ends in column 8: its last digit would be lost
  page_.putNumber(1, 6, "12  ");   // only spaces pass the edge
  page_.putNumber(2, 3, "1,234");  // ends exactly in column 7
  EXPECT_EQ(line(0), "   **** ");
  EXPECT_EQ(line(1), "     12 ");
  EXPECT_EQ(line(2), "  1,234 ");
}

TEST_F(PrinterPageCanvasTest, ClearBlanksEveryLine) {
  page_.putText(0, 1, "abc");
  // clear keeps the page size and fills each line with spaces again.
  page_.clear();
  EXPECT_EQ(line(0), "        ");
}

}  // namespace
}  // namespace zt::mobile::printing
