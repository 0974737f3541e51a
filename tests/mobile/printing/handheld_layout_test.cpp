// Invoice pages for the hand-held printer: the page loop with its carried total, the header,
// line and footer fields, and designs that would write outside the page.
#include "mobile/printing/handheld_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "handheld_fixture.h"
#include "mobile/printing/invoice_print_job.h"

namespace zt::mobile::printing {
namespace {

using test::DesignRows;
using test::pageLine;
using Puts = std::vector<std::pair<int, std::string>>;

constexpr char kCarriedCaption[] = "NAKL\xDD YEKUN";  // İ in Windows-1254

// Wraps the rows as design type 0 and lays the job out with default options; designs that set no
// page length or width give 60 rows of 80 columns, as the empty-design test shows.
std::vector<PrinterPage> layout(const DesignRows& rows, const wire::InvoicePrintJob& job,
                                const HandheldLayoutOptions& options = {}) {
  return layoutInvoicePages(makePrinterDesign(0, rows), job, options);
}

PrinterPage expectedPage(int length, int width, const std::map<int, Puts>& rows) {
  return test::pageOf(length, width, rows);
}

// Compares line by line so a failure names the row.
void expectPage(const PrinterPage& actual, const PrinterPage& expected) {
  // Checks the row count first, so the row-by-row loop below never indexes past the shorter page.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(actual[row], expected[row]) << "row " << row;
  }
}

wire::TPrnFaturaSatirRec itemLine(std::string name, float quantity, float price) {
  wire::TPrnFaturaSatirRec line;
  line.CINSI = std::move(name);
  line.MIKTARI = quantity;
  line.FIYATI = price;
  return line;
}

// A job of `count` lines "Satir i", each 1 x 1.00.
wire::InvoicePrintJob numberedLines(int count) {
  wire::InvoicePrintJob job;
  // The customer code is what header field 3 prints, so the header shows on every page of these
  // jobs.
  job.customer.FIRMAKODU = "C-5";
  for (int i = 1; i <= count; ++i)
    job.lines.push_back(itemLine("Satir " + std::to_string(i), 1, 1));
  return job;
}

// Only the net total and VAT are set; footer fields derive from them, e.g. 1000 + 180 prints as
// 1,180.00 in the TOPLAM field.
wire::InvoicePrintJob totals(float net, float vat) {
  wire::InvoicePrintJob job;
  job.header.NETTOPLAM = net;
  job.header.KDVT = vat;
  return job;
}

// Compares both acceptance pages in full against the fixture's expected bytes: header, 21 lines,
// carried total, last four lines and footer.
TEST(HandheldLayout, AcceptanceInvoiceFillsTwoPagesWithCarriedTotalAndFooter) {
  const std::vector<PrinterPage> pages =
      layout(test::acceptanceDesignRows(), test::acceptanceJob());
  ASSERT_EQ(pages.size(), 2u);

  const std::vector<PrinterPage> expected = test::acceptancePages();
  expectPage(pages[0], expected[0]);
  expectPage(pages[1], expected[1]);
}

TEST(HandheldLayout, LineAreaOfTwentyRowsHoldsTwentyOneLinesThenCarriesTheTotal) {
  const DesignRows rows = {{0, "(40)"}, {2, "(20)"}, {14, "(5,12,20,0)"}, {26, "(40,12,10,2)"}};
  const std::vector<PrinterPage> pages = layout(rows, numberedLines(23));
  ASSERT_EQ(pages.size(), 2u);

  std::map<int, Puts> first;
  for (int i = 1; i <= 21; ++i) {
    first[11 + i] = {{5, "Satir " + std::to_string(i)}, {40, "      1.00"}};
  }
  expectPage(pages[0], expectedPage(40, 80, first));

  const std::map<int, Puts> second = {
      {12, {{5, kCarriedCaption}, {40, "21.00"}}},
      {13, {{5, "Satir 22"}, {40, "      1.00"}}},
      {14, {{5, "Satir 23"}, {40, "      1.00"}}},
  };
  expectPage(pages[1], expectedPage(40, 80, second));
}

TEST(HandheldLayout, LineAreaReachingPastThePageLosesNoLine) {
  // Page of 10 rows, lines from row 5 in an area of 20 rows, each line two rows deep (name on
  // row 5, total on row 6): only rows 5-8 can start a line.
  const DesignRows rows = {{0, "(10)"},        {1, "(30)"},        {2, "(20)"},
                           {14, "(1,5,10,0)"}, {26, "(15,6,8,2)"}, {12, "(25,5,3,0)"}};
  // Ten page rows (0-9) and a total one row under each name leave four lines on page 1, three on
  // page 2 after the carried total, and two on page 3.
  const std::vector<PrinterPage> pages = layout(rows, numberedLines(9));
  std::vector<int> printedLines;
  for (const PrinterPage& page : pages) {
    for (std::size_t row = 0; row < page.size(); ++row) {
      const std::size_t at = page[row].find("Satir ");
      if (at == std::string::npos) continue;
      printedLines.push_back(std::stoi(page[row].substr(at + 6)));
      // The total of a line sits in columns 15-22 of the row below its name, right-aligned in 8
      // columns.
      const bool totalOnPage = row + 1 < page.size() && page[row + 1].substr(14, 8) == "    1.00";
      EXPECT_TRUE(totalOnPage) << "the total of line " << printedLines.back() << " left the page";
    }
  }
  EXPECT_EQ(printedLines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_GE(pages.size(), 2u);
  // The carried total counts exactly the lines printed before it.
  EXPECT_EQ(pages[1][5].substr(0, 11), kCarriedCaption);
  EXPECT_EQ(pages[1][5].substr(14, 4), "4.00");
}

// An area height of 2 from row 3 gives rows 3-5. Three lines fill it, so the footer's 3.00 on row
// 8 goes to page 2, after the header again and the carried total.
TEST(HandheldLayout, LastLineFillingThePagePutsTheFooterOnAFurtherPage) {
  // Rows 3-5 hold three lines; the header on row 0, the total on row 8.
  const DesignRows rows = {{0, "(10)"},       {1, "(30)"},        {2, "(2)"},
                           {3, "(1,0,10,0)"}, {14, "(1,3,10,0)"}, {26, "(15,3,8,2)"},
                           {34, "(15,8,8,2)"}};
  wire::InvoicePrintJob job = numberedLines(3);
  job.header.NETTOPLAM = 3;
  const std::vector<PrinterPage> pages = layout(rows, job);
  ASSERT_EQ(pages.size(), 2u);
  expectPage(pages[0], expectedPage(10, 30,
                                    {{0, {{1, "C-5"}}},
                                     {3, {{1, "Satir 1"}, {15, "    1.00"}}},
                                     {4, {{1, "Satir 2"}, {15, "    1.00"}}},
                                     {5, {{1, "Satir 3"}, {15, "    1.00"}}}}));
  expectPage(pages[1], expectedPage(10, 30,
                                    {{0, {{1, "C-5"}}},
                                     {3, {{1, kCarriedCaption}, {15, "3.00"}}},
                                     {8, {{15, "    3.00"}}}}));

  // One line fewer: everything on one page.
  job.lines.pop_back();
  // With two lines the area still has room, so the footer fits on page 1.
  EXPECT_EQ(layout(rows, job).size(), 1u);
}

TEST(HandheldLayout, BlankRowsSeparateLinesAndCountAgainstTheArea) {
  const DesignRows rows = {{0, "(12)"}, {1, "(20)"}, {2, "(4)"}, {53, "(1)"}, {14, "(1,2,8,0)"}};
  const std::vector<PrinterPage> pages = layout(rows, numberedLines(4));
  ASSERT_EQ(pages.size(), 2u);
  expectPage(
      pages[0],
      expectedPage(12, 20, {{2, {{1, "Satir 1"}}}, {4, {{1, "Satir 2"}}}, {6, {{1, "Satir 3"}}}}));
  // No line total among the fields: nothing is carried.
  expectPage(pages[1], expectedPage(12, 20, {{2, {{1, "Satir 4"}}}}));
}

TEST(HandheldLayout, LineFieldsShowTheirValues) {
  wire::TPrnFaturaSatirRec line = itemLine("Şeker", 2, 10);
  line.STOKKODU = "S-ğ2";
  line.BARKOD = "Ö-8690";
  line.BIRIMADI = "KOLİ";
  line.KDV = 18;
  line.KDVT = 3.6f;
  line.ISK1 = 1;
  line.ISK2 = 2;
  line.ISK3 = 3;
  line.ISK4 = 4;
  line.ISKT = 0.5f;
  wire::InvoicePrintJob job;
  job.lines = {line};
  // Field 1 makes the row 200 columns wide, room for every field code from 12 to 26 plus 51 and 52
  // side by side.
  const DesignRows rows = {{1, "(200)"},       {12, "(1,5,3,0)"},  {13, "(4,5,6,0)"},
                           {14, "(10,5,6,0)"}, {15, "(16,5,7,0)"}, {16, "(23,5,5,1)"},
                           {17, "(28,5,5,0)"}, {18, "(33,5,3,0)"}, {19, "(36,5,6,2)"},
                           {20, "(42,5,2,0)"}, {21, "(44,5,2,0)"}, {22, "(46,5,2,0)"},
                           {23, "(48,5,2,0)"}, {24, "(50,5,5,2)"}, {25, "(55,5,7,2)"},
                           {26, "(62,5,7,2)"}, {51, "(69,5,7,2)"}, {52, "(76,5,7,2)"}};
  const std::vector<PrinterPage> pages = layout(rows, job);
  ASSERT_EQ(pages.size(), 2u);  // no line area height: the line closes its page
  // Worked values: 2 x 10 gives 20.00 net; at 18 % the unit price with VAT is 11.80 and the line
  // total 23.60; the quantity prints with its single decimal as 2.0. The barcode keeps its letter
  // as one byte instead of the ASCII fold the other values get.
  EXPECT_EQ(pages[0][5], pageLine(200, {{1, "1  "},
                                        {4, "S-g2  "},
                                        {10, "Seker "},
                                        {16, "\xD6-8690 "},
                                        {23, "  2.0"},
                                        {28, "KOLI "},
                                        {33, " 18"},
                                        {36, "  3.60"},
                                        {42, " 1 2 3 4"},
                                        {50, " 0.50"},
                                        {55, "  10.00"},
                                        {62, "  20.00"},
                                        {69, "  11.80"},
                                        {76, "  23.60"}}));
}

TEST(HandheldLayout, CarriedTotalAddsEveryLineTotalField) {
  // Fields 26 and 52 both add to what is carried: 2 x 10 = 20 and 20 + 18 % = 23.60 per line.
  wire::TPrnFaturaSatirRec line = itemLine("x", 2, 10);
  line.KDV = 18;
  wire::InvoicePrintJob job;
  job.lines = {line, line};
  const DesignRows rows = {{0, "(10)"},       {1, "(40)"},        {2, "(0)"},
                           {26, "(1,3,8,2)"}, {52, "(10,3,8,2)"}, {14, "(20,3,5,0)"}};
  const std::vector<PrinterPage> pages = layout(rows, job);
  // With an area height of 0 every line closes its page: one page per line plus one for the
  // footer.
  ASSERT_EQ(pages.size(), 3u);
  // The carried total is drawn unpadded at the first line-total field's column and the caption at
  // the name field's column, e.g. 20 + 23.60 = 43.60 after one line; the next line follows on the
  // row below.
  EXPECT_EQ(pages[1][3], pageLine(40, {{1, "43.60"}, {20, kCarriedCaption}}));
  EXPECT_EQ(pages[1][4], pageLine(40, {{1, "   20.00"}, {10, "   23.60"}, {20, "x"}}));
  EXPECT_EQ(pages[2][3], pageLine(40, {{1, "87.20"}, {20, kCarriedCaption}}));
}

// Captions keep their Turkish letters as Windows-1254 bytes while the values are folded to ASCII,
// and the header is repeated on page 2 because a line with no area height closes page 1.
TEST(HandheldLayout, HeaderFieldsRepeatOnEveryPageAndOnlyValuesLoseTurkishLetters) {
  wire::InvoicePrintJob job = numberedLines(1);
  job.customer.FIRMAADI = "Gıda Şirketi";
  job.customer.FIRMAUNVANI = "Öz Ünvan";
  job.customer.VERGIDAIRESI = "Kadıköy";
  job.customer.TCKIMLIKNO = "İ1";
  job.header.KULLANICI = "Ayşe Öztürk";
  job.header.KOD1 = "Peşin";
  job.header.KOD2 = "Çarşı";
  const DesignRows rows = {{0, "(6)"},
                           {1, "(60)"},
                           {4, "Müşteri: (1,0,0,0)"},
                           {5, "(30,0,10,0)"},
                           {7, "(1,1,10,0)"},
                           {11, "(12,1,20,0)"},
                           {47, "(33,1,6,0)"},
                           {48, "(40,1,6,0)"},
                           {54, "(47,1,4,0)"},
                           {202, "Çizgi(1,2,0,0)"},
                           {9, "Tarih:(1,3,0,0)"},
                           {10, "Saat:(20,3,0,0)"}};
  const std::vector<PrinterPage> pages = layout(rows, job);
  ASSERT_EQ(pages.size(), 2u);
  // Width 0 prints the whole value; width 10 pads it with spaces on the right, as Oz Unvan shows.
  const PrinterPage expected = expectedPage(
      6, 60,
      {{0, {{1, "M\xFC\xFEteri: Gida Sirketi"}, {30, "Oz Unvan  "}}},
       {1, {{1, "Kadikoy"}, {12, "Ayse Ozturk"}, {33, "Pesin"}, {40, "Carsi"}, {47, "I1"}}},
       {2, {{1, "\xC7izgi"}}}});
  // Empty document date and time: neither the value nor its caption.
  expectPage(pages[0], expected);
  expectPage(pages[1], expected);

  // The date prints as day.month.year and the time as hours:minutes, dropping the seconds.
  job.header.TARIH = wire::toWireDate({2026, 1, 2, 0, 0, 0, 0});
  job.header.SAAT = wire::toWireDate({2026, 1, 2, 7, 5, 59, 0});
  EXPECT_EQ(layout(rows, job)[0][3], pageLine(60, {{1, "Tarih:02.01.2026"}, {20, "Saat:07:05"}}));
}

// With a caption and width 12, the caption is right-aligned in 12 columns and the value then takes
// 10: four spaces, Toplam :, then two spaces and 1,180.00.
TEST(HandheldLayout, TotalWithCaptionIsPaddedToTheWidthThenTenColumns) {
  const std::vector<PrinterPage> pages = layout({{34, "Toplam :(40,35,12,2)"}}, totals(1000, 180));
  ASSERT_EQ(pages.size(), 1u);
  expectPage(pages[0], expectedPage(60, 80, {{35, {{40, "    Toplam :  1,180.00"}}}}));
}

TEST(HandheldLayout, FooterNumbersShowTheDocumentsTotals) {
  wire::InvoicePrintJob job = totals(200, 36);
  job.header.ISK1T = 10;
  job.header.ISK2T = 5;
  job.header.SATIRISKONTOSU = 2.5f;
  // Worked values: 27 is the net plus all discounts (200 + 10 + 5 + 2.5 = 217.50), 31 the
  // discounts alone (17.50), 34 the net plus VAT (236.00); width 0 adds no padding.
  const std::vector<std::pair<int, std::string>> cases = {
      {27, "217.50"}, {28, "10.00"},  {29, "5.00"},  {30, "2.50"},
      {31, "17.50"},  {32, "200.00"}, {33, "36.00"}, {34, "236.00"}};
  for (const auto& [code, expected] : cases) {
    const PrinterPage page = layout({{code, "(5,2,0,2)"}}, job).at(0);
    EXPECT_EQ(page[2], pageLine(80, {{5, expected}})) << "field " << code;
  }
  EXPECT_EQ(layout({{35, "Yalniz: (1,2,0,0)"}}, job).at(0)[2],
            pageLine(80, {{1, "Yalniz: IKIYUZOTUZALTI TL"}}));
}

TEST(HandheldLayout, VatSummaryPrintsOneLinePerUsedRate) {
  wire::InvoicePrintJob job;
  job.vat[0] = {100, 18, 18};
  job.vat[1] = {50, 8, 4};
  job.vat[2] = {10, 1, 0.1f};
  // Fields 38 to 42 read the VAT slots in order; slots 4 and 5 are empty and their rows stay
  // blank, caption included.
  const DesignRows rows = {{38, "K:(1,40,0,2)"},
                           {39, "K:(1,41,0,2)"},
                           {40, "K:(1,42,0,2)"},
                           {41, "K:(1,43,0,2)"},
                           {42, "K:(1,44,0,2)"}};
  // Each summary line pads the rate to two columns, then the base and the VAT to ten columns each.
  expectPage(layout(rows, job).at(0),
             expectedPage(60, 80,
                          {{40, {{1, "K:(%18)     100.00 =      18.00"}}},
                           {41, {{1, "K:(% 8)      50.00 =       4.00"}}},
                           {42, {{1, "K:(% 1)      10.00 =       0.10"}}}}));
}

TEST(HandheldLayout, BalanceFieldsFollowTheBalanceOption) {
  wire::InvoicePrintJob job = totals(200, 50);
  job.customer.BAKIYE = 1000;
  const DesignRows rows = {{36, "Onceki:(1,50,10,2)"}, {37, "Bakiye:(1,51,10,2)"}};

  struct Case {
    HandheldLayoutOptions options;
    std::string previous;  // field 36; "" = not drawn
  };
  // The previous balance is the balance minus the sign times net plus VAT: 1000 - 250 = 750, 1000
  // + 250 = 1,250, or 1,000 when the sign is 0. The balance itself prints unchanged.
  const std::vector<Case> cases = {
      {{true, 1}, "   Onceki:    750.00"},   // the document raised the balance
      {{true, -1}, "   Onceki:  1,250.00"},  // a return lowered it
      {{true, 0}, "   Onceki:  1,000.00"},   // an order left it alone
      {{false, 1}, ""},
  };
  for (const Case& c : cases) {
    const PrinterPage page = layout(rows, job, c.options).at(0);
    const bool drawn = c.options.withBalance;
    EXPECT_EQ(page[50], drawn ? pageLine(80, {{1, c.previous}}) : std::string(80, ' '))
        << "sign " << c.options.balanceSign;
    EXPECT_EQ(page[51], drawn ? pageLine(80, {{1, "   Bakiye:  1,000.00"}}) : std::string(80, ' '));
  }
}

TEST(HandheldLayout, NumbersThatDoNotFitShowStarsInsteadOfBeingCut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    wire::InvoicePrintJob job;
    std::string prndata;
    std::string expected;  // row 2 of an 80-column page
  };
  // A value wider than its width, or a NaN, fills the width with stars. A NaN at width 0 draws
  // nothing. A caption with width 3 is padded to 3 columns and the stars then take 10 columns.
  const std::vector<Case> cases = {
      {totals(1000, 180), "(5,2,6,2)", pageLine(80, {{5, "******"}})},
      {totals(1000, 180), "(5,2,8,2)", pageLine(80, {{5, "1,180.00"}})},
      {totals(nan, 180), "(5,2,6,2)", pageLine(80, {{5, "******"}})},
      {totals(nan, 180), "(5,2,0,2)", std::string(80, ' ')},
      {totals(nan, 180), "T:(5,2,3,2)", pageLine(80, {{5, " T:**********"}})},
      // The page's last usable column is 79: the digits would run past it.
      {totals(1000, 180), "(75,2,0,2)", pageLine(80, {{75, "*****"}})},
      {totals(1000, 180), "(72,2,0,2)", pageLine(80, {{72, "1,180.00"}})},
      // Texts are still cut at the edge.
      {totals(1000, 180), "TOPLAM:(75,2,0,2)", pageLine(80, {{75, "TOPLA"}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout({{34, c.prndata}}, c.job).at(0)[2], c.expected) << c.prndata;
  }
}

// No rows means the default 60 by 80 page, still one page per overflow of the job, all blank.
TEST(HandheldLayout, DesignWithoutRowsGivesPagesOfSpaces) {
  const std::vector<PrinterPage> pages = layout({}, test::acceptanceJob());
  ASSERT_FALSE(pages.empty());
  for (const PrinterPage& page : pages) EXPECT_EQ(page, PrinterPage(60, std::string(80, ' ')));
}

// Out-of-range numbers still give pages: here 1000 rows of 2 columns. Only column 1 can print, so
// the customer code shows just C.
TEST(HandheldLayout, HostileDesignStaysWithinBoundsAndEnds) {
  const DesignRows rows = {{0, "(2147483647)"},
                           {1, "(-5)"},
                           {2, "(99999999999)"},
                           {53, "(2147483647)"},
                           {3, "(1,0,2147483647,2147483647)"},
                           {4, "(1,-1,10,0)"},
                           {14, "(2147483647,2147483647,2147483647,2147483647)"},
                           {26, "(-3,-7,-99999,99999)"},
                           {34, "(1,999999999,5,2)"},
                           {35, "(-2147483648,5,0,0)"},
                           {38, "(1,2147483647,2147483647,2147483647)"}};
  wire::InvoicePrintJob job = test::acceptanceJob();
  const std::vector<PrinterPage> pages = layout(rows, job);
  // Every line ends its page; nothing asks for more than the bounds.
  ASSERT_EQ(pages.size(), job.lines.size() + 1);
  for (const PrinterPage& page : pages) {
    ASSERT_EQ(page.size(), 1000u);
    for (const std::string& line : page) ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(page[0], "C ");  // the customer code cut by the page, its last column blank
  }
}

// A design filled in by hand, without makePrinterDesign, is held to the same bounds: 1000 rows of
// 2 columns, and with no area height two lines give three pages.
TEST(HandheldLayout, HandBuiltLayoutIsHeldWithinBoundsToo) {
  PrinterDesign design;
  design.layout.pageLength = std::numeric_limits<int>::max();
  design.layout.pageWidth = -1;
  design.layout.lineAreaFirstRow = std::numeric_limits<int>::min();
  design.rows.push_back({14, "(1,0,5,0)", parsePrinterLine("(1,0,5,0)")});
  const std::vector<PrinterPage> pages = layoutInvoicePages(design, numberedLines(2), {});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size(), 1000u);
  EXPECT_EQ(pages[0][0], "S ");
}

TEST(HandheldLayoutVat, TwoZeroRateLinesAndOneAt18GiveOneSummaryLine) {
  wire::InvoicePrintJob job;
  for (const auto& [rate, vat] : {std::pair{0.0f, 0.0f}, {0.0f, 0.0f}, {18.0f, 18.0f}}) {
    wire::TPrnFaturaSatirRec line = itemLine("Kalem", 1, 100);
    line.KDV = rate;
    line.KDVT = vat;
    job.lines.push_back(line);
  }
  // invoiceVatSlots fills the slots from the lines. The two 0 % lines share slot 1, which prints
  // nothing, so field 38's row 0 stays blank and the 18 % summary lands on row 1.
  job.vat = invoiceVatSlots(job.lines);
  const auto pages = layout({{0, "(5)"},
                             {1, "(40)"},
                             {2, "(5)"},
                             {38, "(1,0,0,2)"},
                             {39, "(1,1,0,2)"},
                             {40, "(1,2,0,2)"}},
                            job);
  ASSERT_EQ(pages.size(), 1u);
  // Slot 1 is the 0 % rate (nothing to show), slot 2 the 18 % one.
  expectPage(pages[0], expectedPage(5, 40, {{1, {{1, "(%18)     100.00 =      18.00"}}}}));
}

}  // namespace
}  // namespace zt::mobile::printing
