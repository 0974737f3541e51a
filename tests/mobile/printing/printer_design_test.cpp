// Printer designs: PRNDATA parsing, the layout values a design's rows set, their bounds, and
// reading a design from the terminal's TBLPRINTER.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "handheld_fixture.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/local_terminal.h"
#include "mobile/printing/handheld_layout.h"

namespace zt::mobile::printing {
namespace {

// One table row: the PRNDATA text given to parsePrinterLine, and the caption and four numbers it
// must yield.
struct ParseCase {
  std::string prndata;
  TPrinterLineData expected;
};

class ParsePrinterLine : public testing::TestWithParam<ParseCase> {};

// The five fields are compared one at a time, so a failure names the field that differs.
TEST_P(ParsePrinterLine, ReadsCaptionAndNumbers) {
  const TPrinterLineData data = parsePrinterLine(GetParam().prndata);
  const TPrinterLineData& expected = GetParam().expected;
  EXPECT_EQ(data.caption, expected.caption);
  EXPECT_EQ(data.column, expected.column);
  EXPECT_EQ(data.row, expected.row);
  EXPECT_EQ(data.width, expected.width);
  EXPECT_EQ(data.decimals, expected.decimals);
}

// Traced from the cases: the caption is the text before the first "(" only when a number list
// follows, so "Sadece yazi" gives an empty caption; numbers fill column, row, width and decimals
// in that order, and any missing stay 0; blanks around a number are skipped; a field that is not
// an integer, such as "a", "1.5" or the "(1" of "((1,2)", reads as 0; a fifth number is dropped;
// an unclosed list keeps what it read; only the first list counts; values past int range clamp to
// INT_MAX or INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePrinterLine,
    testing::Values(ParseCase{"Toplam :(40,35,12,2)", {"Toplam :", 40, 35, 12, 2}},
                    ParseCase{"  Ad Soyad (1,2)", {"  Ad Soyad ", 1, 2, 0, 0}},
                    ParseCase{"(5)", {"", 5, 0, 0, 0}}, ParseCase{"", {"", 0, 0, 0, 0}},
                    ParseCase{"Sadece yazi", {"", 0, 0, 0, 0}},
                    ParseCase{"X( 7 , 8 ,9,\t10 )", {"X", 7, 8, 9, 10}},
                    ParseCase{"(a,2,1.5,4)", {"", 0, 2, 0, 4}},
                    ParseCase{"(-3,-1,5,+2)", {"", -3, -1, 5, 2}},
                    ParseCase{"(,,,)", {"", 0, 0, 0, 0}},
                    ParseCase{"(1,2,3,4,5)", {"", 1, 2, 3, 4}}, ParseCase{"(1,2", {"", 1, 2, 0, 0}},
                    ParseCase{"(1,2)9(3,4", {"", 1, 2, 0, 0}},
                    ParseCase{"((1,2)", {"", 0, 2, 0, 0}},
                    ParseCase{"Müşteri:(3,4,5,6)", {"Müşteri:", 3, 4, 5, 6}},
                    ParseCase{"(99999999999,-99999999999)", {"", INT_MAX, INT_MIN, 0, 0}}));

// Each layout value here comes from the row with its code: 0 gives page length, 1 page width, 2
// line area height, 53 blank rows between lines, the first number of 14 the carried caption
// column, and the first and fourth numbers of 26 the carried column and decimals. The line area's
// first row takes the row number of whichever of 12, 14, 26 and 16 comes last, which is 16 with
// 13.
TEST(MakePrinterDesign, TakesLayoutValuesFromItsRows) {
  const PrinterDesign design = makePrinterDesign(2, {{0, "(40)"},
                                                     {1, "(48)"},
                                                     {2, "(20)"},
                                                     {53, "(1)"},
                                                     {12, "(1,10,3,0)"},
                                                     {14, "(4,11,20,0)"},
                                                     {26, "(39,12,9,3)"},
                                                     {16, "(25,13,6,0)"},
                                                     {34, "Toplam :(25,35,12,2)"}});
  EXPECT_EQ(design.number, 2);
  const PrinterLayout& layout = design.layout;
  EXPECT_EQ(layout.pageLength, 40);
  EXPECT_EQ(layout.pageWidth, 48);
  EXPECT_EQ(layout.lineAreaHeight, 20);
  EXPECT_EQ(layout.blankRowsBetweenLines, 1);
  EXPECT_EQ(layout.lineAreaFirstRow, 13);  // the last line field read
  EXPECT_EQ(layout.carriedCaptionColumn, 4);
  EXPECT_EQ(layout.carriedColumn, 39);
  EXPECT_EQ(layout.carriedDecimals, 3);

  // Rows 0, 1 and 2 only shape the page and are left out of design.rows; every other row, 53
  // included, stays in the order given, with both its raw PRNDATA and its parsed data.
  std::vector<int> codes;
  for (const DesignRow& row : design.rows) codes.push_back(row.islem);
  EXPECT_EQ(codes, (std::vector<int>{53, 12, 14, 26, 16, 34}));
  EXPECT_EQ(design.rows.back().prnData, "Toplam :(25,35,12,2)");
  EXPECT_EQ(design.rows.back().data.caption, "Toplam :");
}

// With no rows the layout keeps its defaults: a 60 by 80 page, no line area, and carried values in
// column 1 with 2 decimals.
TEST(MakePrinterDesign, WithoutRowsKeepsTheDefaults) {
  const PrinterLayout layout = makePrinterDesign(0, {}).layout;
  EXPECT_EQ(layout.pageLength, 60);
  EXPECT_EQ(layout.pageWidth, 80);
  EXPECT_EQ(layout.lineAreaHeight, 0);
  EXPECT_EQ(layout.blankRowsBetweenLines, 0);
  EXPECT_EQ(layout.lineAreaFirstRow, 0);
  EXPECT_EQ(layout.carriedCaptionColumn, 1);
  EXPECT_EQ(layout.carriedColumn, 1);
  EXPECT_EQ(layout.carriedDecimals, 2);
}

// Out-of-range values are clamped, never rejected: page length to 1 through 1000, page width to 2
// through 256, blank rows to 0 through 1000, carried columns and decimals to at most 256 and the
// carried column and decimals to at least 0; the line area's first row may sit one row past either
// page edge. Row 1's "(99999999999)" first saturates to INT_MAX in parsing, then clamps to 256.
TEST(MakePrinterDesign, HoldsHostileValuesWithinThePage) {
  const PrinterLayout huge = makePrinterDesign(0, {{0, "(2147483647)"},
                                                   {1, "(99999999999)"},
                                                   {2, "(2147483647)"},
                                                   {53, "(2147483647)"},
                                                   {14, "(2147483647,2147483647,1,1)"},
                                                   {26, "(99999,99999999,1,99999)"}})
                                 .layout;
  EXPECT_EQ(huge.pageLength, 1000);
  EXPECT_EQ(huge.pageWidth, 256);
  EXPECT_EQ(huge.lineAreaHeight, 0);  // the area ends where the page does: one line a page
  EXPECT_EQ(huge.blankRowsBetweenLines, 1000);
  EXPECT_EQ(huge.lineAreaFirstRow, 1000);  // just below the page
  EXPECT_EQ(huge.carriedCaptionColumn, 256);
  EXPECT_EQ(huge.carriedColumn, 256);
  EXPECT_EQ(huge.carriedDecimals, 256);

  // The row number -7 of row 26 becomes -1 and its column -3 becomes 0, while row 2's height -3
  // and row 53's count -1 both become 0.
  const PrinterLayout negative =
      makePrinterDesign(
          0, {{0, "(-40)"}, {1, "(-5)"}, {2, "(-3)"}, {53, "(-1)"}, {26, "(-3,-7,1,-2)"}})
          .layout;
  EXPECT_EQ(negative.pageLength, 1);
  EXPECT_EQ(negative.pageWidth, 2);
  EXPECT_EQ(negative.lineAreaHeight, 0);
  EXPECT_EQ(negative.blankRowsBetweenLines, 0);
  EXPECT_EQ(negative.lineAreaFirstRow, -1);  // just above the page
  EXPECT_EQ(negative.carriedColumn, 0);      // left of column 1: not drawn
  EXPECT_EQ(negative.carriedDecimals, 0);
}

// Rows of designs 0 and 1 are stored interleaved; readPrinterDesign must pick only PRNTYPE 1, keep
// its rows in insertion order (34, 14, then 200), build the layout from all of them (length 40,
// width 48, first row 10 from row 14), and read a NULL PRNDATA as an empty string.
TEST(ReadPrinterDesign, ReadsOneDesignsRowsInStoredOrder) {
  ops::test::LocalTerminal terminal;
  terminal.exec(test::insertDesignSql(0, {{0, "(30)"}, {4, "(1,1,10,0)"}}));
  terminal.exec(test::insertDesignSql(1, {{1, "(48)"}, {34, "Toplam :(25,35,12,2)"}}));
  terminal.exec(test::insertDesignSql(0, {{3, "Kod:(1,2,10,0)"}}));
  terminal.exec(test::insertDesignSql(1, {{0, "(40)"}, {14, "(4,10,20,0)"}}));
  terminal.exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 200, NULL)");

  const PrinterDesign design = readPrinterDesign(terminal.db(), 1);
  EXPECT_EQ(design.number, 1);
  EXPECT_EQ(design.layout.pageLength, 40);
  EXPECT_EQ(design.layout.pageWidth, 48);
  EXPECT_EQ(design.layout.lineAreaFirstRow, 10);
  ASSERT_EQ(design.rows.size(), 3u);
  EXPECT_EQ(design.rows[0].islem, 34);
  EXPECT_EQ(design.rows[0].data.column, 25);
  EXPECT_EQ(design.rows[1].islem, 14);
  EXPECT_EQ(design.rows[2].islem, 200);
  EXPECT_EQ(design.rows[2].prnData, "");

  // Design 0 spans two inserts; its row 0 sets the page length of 30 but is left out, so rows 4
  // and 3 remain.
  const PrinterDesign other = readPrinterDesign(terminal.db(), 0);
  ASSERT_EQ(other.rows.size(), 2u);
  EXPECT_EQ(other.rows[0].islem, 4);
  EXPECT_EQ(other.rows[1].data.caption, "Kod:");
  EXPECT_EQ(other.layout.pageLength, 30);
}

// An unused design number is no error: it gives no rows and the default 60-row page.
TEST(ReadPrinterDesign, ADesignWithoutRowsIsEmpty) {
  ops::test::LocalTerminal terminal;
  terminal.exec(test::insertDesignSql(0, {{0, "(30)"}}));
  const PrinterDesign design = readPrinterDesign(terminal.db(), 4);
  EXPECT_TRUE(design.rows.empty());
  EXPECT_EQ(design.layout.pageLength, 60);
}

}  // namespace
}  // namespace zt::mobile::printing
