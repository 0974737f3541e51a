/*
 * Tests the layout step end to end: each test builds a design as XML text from small memo and band
 * helpers, reads it, lays it out against in-memory rows with a fixed clock, and checks the placed
 * texts, lines, shapes, barcodes and pictures page by page. The positions are in millimetres on a
 * 100 by 100 mm page with 10 mm margins unless a test sets its own paper. The diagnostics the
 * layout collects are checked too: most tests expect none, and the fault tests expect named
 * messages while the rest of the report still prints.
 */
#include "printserver/design/layout.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/wire_date.h"
#include "design_test_support.h"

namespace zt::print {
namespace {

using testing::addDataSet;
using testing::countText;
using testing::designXml;
using testing::findText;
using testing::readOrFail;
using testing::textsOf;

// Millimetres as the pixels a design file holds.
std::string px(double mm) {
  // 32 bytes hold any value the pages here need with six decimals; the printed text goes straight
  // into a design attribute.
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", mm * kPixelsPerMm);
  return text;
}

// A memo always sits 5 mm from the band's left edge, is 50 mm wide and 4 mm high; only its top
// moves. So on the small page its text starts at 10 + 5 = 15 mm. The extra attributes are appended
// as they are.
std::string memo(std::string_view name, std::string_view text, double topMm = 0,
                 std::string_view extra = "") {
  return "<TfrxMemoView Name=\"" + std::string(name) + "\" Left=\"" + px(5) + "\" Top=\"" +
         px(topMm) + "\" Width=\"" + px(50) + "\" Height=\"" + px(4) + "\" Text=\"" +
         std::string(text) + "\" " + std::string(extra) + "/>";
}

// The band's Top is given in raw pixels and only orders bands of the same kind; its Height is
// given in millimetres and converted. The content XML goes between the opening and closing tags.
std::string band(std::string_view kind, std::string_view name, double topPx, double heightMm,
                 std::string_view content, std::string_view extra = "") {
  std::string xml = "<";  // appended, not prefixed: GCC 12 warns wrongly on "<" + string at -O3
  xml.append(kind).append(" Name=\"").append(name).append("\" Top=\"");
  xml.append(std::to_string(topPx)).append("\" Height=\"").append(px(heightMm)).append("\" ");
  xml.append(extra).append(">").append(content).append("</").append(kind).append(">");
  return xml;
}

// A 100 x 100 mm page with 10 mm margins: 80 mm between the margins.
const char* kSmallPage =
    "PaperWidth=\"100\" PaperHeight=\"100\" LeftMargin=\"10\" RightMargin=\"10\" "
    "TopMargin=\"10\" BottomMargin=\"10\"";

// Maps the design's data set component frxDBDataset1 to the name Satır, so bands bound by
// DataSet="frxDBDataset1" read the rows that rows() adds under Satır.
const char* kRowsHead =
    "<Datasets><item DataSet=\"frxDBDataset1\" DataSetName=\"Satır\"/></Datasets>";

// Rows A = "r1".."rN", N = 1..N, G = the group letter of each row.
ReportData rows(int count, std::string groups = "") {
  // When groups is not empty it needs at least count letters, one per row, because each row
  // indexes it directly.
  ReportData data;
  DataSet& set = addDataSet(data, "Satır", {"A", "N", "G"});
  for (int i = 0; i < count; ++i) {
    std::vector<Value>& row = set.appendRow();
    row[0] = std::string("r").append(std::to_string(i + 1));
    row[1] = static_cast<double>(i + 1);
    row[2] = groups.empty() ? std::string() : std::string(1, groups[static_cast<std::size_t>(i)]);
  }
  return data;
}

// options is taken by value so the fixed clock can be set without changing the caller's options; a
// fixed now keeps any date or time text in the output the same on every run.
LaidOutReport layout(const std::string& xml, const ReportData& data, Diagnostics& diagnostics,
                     LayoutOptions options = {}) {
  const Design design = readOrFail(xml);
  options.now = wire::toWireDate({2026, 12, 14, 10, 0, 0, 0});
  return layoutReport(design, data, diagnostics, options);
}

// Title 12 mm, rows 6 mm with their memo 1 mm down: row i lands at 10 + 12 + 6i + 1, so 23, 29 and
// 35 mm. The line is drawn once per row, from 10 to 40 mm across.
TEST(Layout, MasterRowsStackBelowTheTitleInsideTheMargins) {
  const std::string xml =
      designXml(band("TfrxReportTitle", "Title", 0, 12, memo("T", "Başlık")) +
                    band("TfrxMasterData", "Rows", 100, 6,
                         memo("A", "[Line#]. [Satır.&quot;A&quot;]", 1) +
                             "<TfrxLineView Name=\"L\" Left=\"0\" Top=\"0\" Width=\"" + px(30) +
                             "\" Height=\"0\" Frame.Width=\"2\" Frame.Color=\"255\"/>",
                         "DataSet=\"frxDBDataset1\""),
                kSmallPage, kRowsHead);
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, rows(3), diagnostics);
  // The message after << is only built when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  ASSERT_EQ(report.pages.size(), 1u);
  const LaidOutPage& page = report.pages[0];
  EXPECT_DOUBLE_EQ(page.widthMm, 100);
  EXPECT_EQ(textsOf(page), (std::vector<std::string>{"Başlık", "1. r1", "2. r2", "3. r3"}));
  const TextItem* title = findText(page, "Başlık");
  EXPECT_NEAR(title->rect.left, 15, 1e-6);
  EXPECT_NEAR(title->rect.top, 10, 1e-6);
  EXPECT_NEAR(title->rect.width, 50, 1e-6);
  for (int i = 0; i < 3; ++i) {
    const TextItem* row = findText(page, std::to_string(i + 1) + ". r" + std::to_string(i + 1));
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->rect.top, 10 + 12 + 6 * i + 1, 1e-6) << i;
  }
  int lines = 0;
  for (const PageItem& item : page.items)
    if (const auto* line = std::get_if<LineItem>(&item)) {
      // The line's Left is 0, so it starts at the left margin, 10 mm; its 30 mm width ends it at
      // 40 mm.
      EXPECT_NEAR(line->x1, 10, 1e-6);
      EXPECT_NEAR(line->x2, 40, 1e-6);
      EXPECT_DOUBLE_EQ(line->y1, line->y2);
      // Frame.Width is in pixels, so 2 pixels become 2 / kPixelsPerMm millimetres.
      EXPECT_NEAR(line->widthMm, 2 / kPixelsPerMm, 1e-9);
      // The design colour 255 prints as Rgb 0xFF0000: the low byte of the design's colour number
      // is red.
      EXPECT_EQ(line->color, Rgb{0xFF0000});
      ++lines;
    }
  EXPECT_EQ(lines, 3);
}

// 80 mm between margins: 10 mm page header, 10 mm page footer, 10 mm rows -> 6 rows a page.
std::string pagedDesign(std::string_view headerExtra = "", std::string_view summaryExtra = "") {
  // Each page holds a 10 mm header, six 10 mm rows and a 10 mm footer. The footer prints the page
  // number, the page count and a sum of N over the rows on that page only.
  return designXml(
      band("TfrxPageHeader", "Head", 0, 10, memo("H", "Başlık"), headerExtra) +
          band("TfrxMasterData", "Rows", 100, 10, memo("A", "[Satır.&quot;A&quot;]"),
               "DataSet=\"frxDBDataset1\"") +
          band("TfrxReportSummary", "Sum", 200, 10,
               memo("S", "Toplam [SUM(&lt;Satır.&quot;N&quot;&gt;)]"), summaryExtra) +
          band("TfrxPageFooter", "Foot", 300, 10,
               memo("F", "Sayfa [Page#] / [TotalPages#] ara [SUM(&lt;Satır.&quot;N&quot;&gt;)]")),
      kSmallPage, kRowsHead);
}

TEST(Layout, BandsThatDoNotFitStartANewPageWithHeaderAndFooter) {
  Diagnostics diagnostics;
  const LaidOutReport report = layout(pagedDesign(), rows(20), diagnostics);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  // 20 rows at 6 a page, and the summary on the fourth page below rows 19 and 20.
  ASSERT_EQ(report.pages.size(), 4u);
  // Sums of N per page: 1..6 = 21, 7..12 = 57, 13..18 = 93, 19 + 20 = 39.
  const int pageSums[] = {21, 57, 93, 39};  // rows 1-6, 7-12, 13-18, 19-20
  for (std::size_t p = 0; p < 4; ++p) {
    const LaidOutPage& page = report.pages[p];
    const TextItem* header = findText(page, "Başlık");
    ASSERT_TRUE(header) << p;
    EXPECT_NEAR(header->rect.top, 10, 1e-6);
    const std::string footerText =
        "Sayfa " + std::to_string(p + 1) + " / 4 ara " + std::to_string(pageSums[p]);
    const TextItem* footer = findText(page, footerText);
    ASSERT_TRUE(footer) << footerText;
    // 100 mm page minus the 10 mm bottom margin minus the 10 mm footer gives 80.
    EXPECT_NEAR(footer->rect.top, 80, 1e-6);  // above the bottom margin
  }
  EXPECT_TRUE(findText(report.pages[0], "r6"));
  EXPECT_FALSE(findText(report.pages[0], "r7"));
  // On the second page r7 follows the header: 10 mm margin + 10 mm header = 20.
  EXPECT_NEAR(findText(report.pages[1], "r7")->rect.top, 20, 1e-6);
  // The summary's SUM covers all rows, 1 + ... + 20 = 210, and it prints only once.
  EXPECT_EQ(countText(report, "Toplam 210"), 1);
  EXPECT_TRUE(findText(report.pages[3], "Toplam 210"));
}

// Without a header the first page has 80 - 10 (footer) = 70 mm for rows, so seven fit. Row 8 goes
// to page two, and the summary starts page three. Its sum is 1 + ... + 8 = 36.
TEST(Layout, PageHeaderCanSkipTheFirstPageAndTheSummaryCanAskForANewPage) {
  Diagnostics diagnostics;
  const LaidOutReport report = layout(
      pagedDesign("PrintOnFirstPage=\"False\"", "StartNewPage=\"True\""), rows(8), diagnostics);
  // Page one has 7 rows without its header; page two the header, row 8; the summary a page of
  // its own.
  ASSERT_EQ(report.pages.size(), 3u);
  EXPECT_FALSE(findText(report.pages[0], "Başlık"));
  EXPECT_NEAR(findText(report.pages[0], "r1")->rect.top, 10, 1e-6);
  EXPECT_TRUE(findText(report.pages[0], "r7"));
  EXPECT_TRUE(findText(report.pages[1], "Başlık"));
  EXPECT_TRUE(findText(report.pages[1], "r8"));
  EXPECT_TRUE(findText(report.pages[2], "Toplam 36"));
}

// The column header is listed before the page header in the XML yet prints below it, so the order
// comes from the band kinds and not from the XML order. There is no footer here, so 80 - 10 - 5 =
// 65 mm leaves room for six 10 mm rows, and eight rows need two pages.
TEST(Layout, ColumnHeadersFollowThePageHeaderOnEveryPage) {
  const std::string xml =
      designXml(band("TfrxColumnHeader", "Columns", 10, 5, memo("C", "Sütunlar")) +
                    band("TfrxPageHeader", "Head", 0, 10, memo("H", "Başlık")) +
                    band("TfrxMasterData", "Rows", 100, 10, memo("A", "[Satır.&quot;A&quot;]"),
                         "DataSet=\"frxDBDataset1\""),
                kSmallPage, kRowsHead);
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, rows(8), diagnostics);
  ASSERT_EQ(report.pages.size(), 2u);  // 65 mm below the headers: 6 rows a page
  for (const LaidOutPage& page : report.pages) {
    EXPECT_NEAR(findText(page, "Başlık")->rect.top, 10, 1e-6);
    EXPECT_NEAR(findText(page, "Sütunlar")->rect.top, 20, 1e-6);
  }
  // Second page: 10 mm margin + 10 mm header + 5 mm column header = 25.
  EXPECT_NEAR(findText(report.pages[1], "r7")->rect.top, 25, 1e-6);
}

// Rows AABBB make two groups. Group A holds r1 and r2, COUNT 2 and N sum 1 + 2 = 3. Group B holds
// r3 to r5, COUNT 3 and sum 3 + 4 + 5 = 12. The header prints once before the first group, and the
// footer's SUM over Rows gives 15.
TEST(Layout, HeaderFooterAndGroupsAroundTheirMaster) {
  const std::string xml =
      designXml(band("TfrxHeader", "Cols", 50, 5, memo("C", "Sütunlar")) +
                    band("TfrxGroupHeader", "GH", 60, 5, memo("GH1", "Grup [Satır.&quot;G&quot;]"),
                         "Condition=\"Satır.&quot;G&quot;\"") +
                    band("TfrxMasterData", "Rows", 100, 5, memo("A", "[Satır.&quot;A&quot;]"),
                         "DataSet=\"frxDBDataset1\"") +
                    band("TfrxGroupFooter", "GF", 150, 5,
                         memo("GF1",
                              "[Satır.&quot;G&quot;]: [COUNT(Rows)] satır, "
                              "[SUM(&lt;Satır.&quot;N&quot;&gt;)]")) +
                    band("TfrxFooter", "Total", 160, 5,
                         memo("T", "Hepsi [SUM(&lt;Satır.&quot;N&quot;&gt;, Rows)]")),
                "PaperHeight=\"297\"", kRowsHead);
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, rows(5, "AABBB"), diagnostics);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  ASSERT_EQ(report.pages.size(), 1u);
  EXPECT_EQ(textsOf(report),
            (std::vector<std::string>{"Sütunlar", "Grup A", "r1", "r2", "A: 2 satır, 3", "Grup B",
                                      "r3", "r4", "r5", "B: 3 satır, 12", "Hepsi 15"}));
}

// Rows xa, xa, xb, yb: the inner group changes at row 3 and closes before the outer one. When the
// outer letter changes at row 4, both groups close, inner first, and then both open again. The
// outer condition uses the <...> form and the inner one the bare field, and both work.
TEST(Layout, NestedGroupsCloseInnermostFirst) {
  ReportData data;
  DataSet& set = addDataSet(data, "Satır", {"O", "I"});
  for (const char* pair : {"xa", "xa", "xb", "yb"}) {
    std::vector<Value>& row = set.appendRow();
    row[0] = std::string(1, pair[0]);
    row[1] = std::string(1, pair[1]);
  }
  const std::string xml = designXml(
      band("TfrxGroupHeader", "Outer", 10, 5, memo("O1", "<[Satır.&quot;O&quot;]"),
           "Condition=\"&lt;Satır.&quot;O&quot;&gt;\"") +
          band("TfrxGroupHeader", "Inner", 20, 5, memo("I1", "<<[Satır.&quot;I&quot;]"),
               "Condition=\"Satır.&quot;I&quot;\"") +
          band("TfrxMasterData", "Rows", 30, 5, memo("R", "."), "DataSetName=\"Satır\"") +
          band("TfrxGroupFooter", "InnerEnd", 40, 5, memo("I2", "[Satır.&quot;I&quot;]>>")) +
          band("TfrxGroupFooter", "OuterEnd", 50, 5, memo("O2", "[Satır.&quot;O&quot;]>")),
      "PaperHeight=\"297\"");
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, data, diagnostics);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  EXPECT_EQ(textsOf(report),
            (std::vector<std::string>{"<x", "<<a", ".", ".", "a>>", "<<b", ".", "b>>", "x>", "<y",
                                      "<<b", ".", "b>>", "y>"}));
}

// With no rows the header, master and footer bands all stay out, while the title and summary still
// print, and SUM over no rows is 0.
TEST(Layout, AMasterWithoutRowsPrintsNothingOfItsOwn) {
  const std::string body = band("TfrxReportTitle", "Title", 0, 5, memo("T", "Başlık")) +
                           band("TfrxHeader", "Cols", 50, 5, memo("C", "Sütunlar")) +
                           band("TfrxMasterData", "Rows", 100, 5,
                                memo("A", "[Satır.&quot;A&quot;]"), "DataSet=\"frxDBDataset1\"") +
                           band("TfrxFooter", "Total", 160, 5, memo("F", "Son")) +
                           band("TfrxReportSummary", "Sum", 200, 5,
                                memo("S", "Toplam [SUM(&lt;Satır.&quot;N&quot;&gt;)]"));
  const std::string xml = designXml(body, "", kRowsHead);
  {
    Diagnostics diagnostics;
    const LaidOutReport report = layout(xml, rows(0), diagnostics);
    EXPECT_EQ(textsOf(report), (std::vector<std::string>{"Başlık", "Toplam 0"}));
    EXPECT_TRUE(diagnostics.empty());
  }
  {
    Diagnostics diagnostics;
    // With no data set at all the printed output is the same, and a diagnostic names the missing
    // data set and its band.
    const LaidOutReport report = layout(xml, ReportData{}, diagnostics);
    EXPECT_EQ(textsOf(report), (std::vector<std::string>{"Başlık", "Toplam 0"}));
    EXPECT_TRUE(diagnostics.mentions("data set 'Satır' of band Rows is not provided"));
  }
}

// A 60 by 40 mm page with 2 mm margins leaves exactly 36 mm, the band's height, so the band fits
// on one page whether it is a title or a master printed once.
TEST(Layout, ALabelSizedDesignGivesOnePage) {
  for (const char* kind : {"TfrxReportTitle", "TfrxMasterData"}) {
    const std::string xml = designXml(
        band(kind, "Label", 0, 36, memo("K", "[STOKKODU]") + memo("F", "[FIYATI]", 5)),
        "PaperWidth=\"60\" PaperHeight=\"40\" LeftMargin=\"2\" RightMargin=\"2\" TopMargin=\"2\" "
        "BottomMargin=\"2\"",
        "<Variables><item Name=\"STOKKODU\" Value=\"'yok'\"/><item Name=\"FIYATI\" "
        "Value=\"1.5 * 2\"/></Variables>");
    // The 12 characters replaced are exactly Name="Label"; RowCount 1 makes the master print a
    // single time without a data set.
    const std::string withRowCount = std::string(kind) == "TfrxMasterData"
                                         ? std::string(xml).replace(xml.find("Name=\"Label\""), 12,
                                                                    "Name=\"Label\" RowCount=\"1\"")
                                         : xml;
    ReportData data;
    data.setVariable("STOKKODU", std::string("ST-9"));
    Diagnostics diagnostics;
    const LaidOutReport report = layout(withRowCount, data, diagnostics);
    ASSERT_EQ(report.pages.size(), 1u) << kind;
    EXPECT_DOUBLE_EQ(report.pages[0].widthMm, 60);
    EXPECT_DOUBLE_EQ(report.pages[0].heightMm, 40);
    // Given variables win; the design's own value expressions fill the rest.
    EXPECT_EQ(textsOf(report), (std::vector<std::string>{"ST-9", "3"})) << kind;
  }
}

TEST(Layout, RowCountRepeatsAMasterWithoutDataSet) {
  const std::string xml =
      designXml(band("TfrxMasterData", "Rows", 0, 5, memo("A", "Satır [Line#]"), "RowCount=\"3\""));
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, ReportData{}, diagnostics);
  EXPECT_EQ(textsOf(report), (std::vector<std::string>{"Satır 1", "Satır 2", "Satır 3"}));
}

// The band is 150 mm tall and the page only has 80 mm. Each of the two rows gets a page of its own
// instead of a new page forever. "orta" starts at 10 + 78 = 88 mm and is cut at 90, so 2 of its 4
// mm stay. "alt" at 120 mm lies past the bottom margin and is dropped.
TEST(Layout, ABandTallerThanThePageIsPlacedOnceAndCut) {
  const std::string xml =
      designXml(band("TfrxMasterData", "Tall", 0, 150,
                     memo("Top", "üst") + memo("Mid", "orta", 78) + memo("Below", "alt", 120),
                     "RowCount=\"2\""),
                kSmallPage);
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, ReportData{}, diagnostics);
  ASSERT_EQ(report.pages.size(), 2u);  // one page per row, no endless new pages
  for (const LaidOutPage& page : report.pages) {
    EXPECT_EQ(textsOf(page), (std::vector<std::string>{"üst", "orta"}));
    EXPECT_NEAR(findText(page, "orta")->rect.height, 2, 1e-6);  // cut at the bottom margin
  }
}

TEST(Layout, PagesAreCappedWithADiagnostic) {
  Diagnostics diagnostics;
  LayoutOptions options;
  // 100 rows at six a page would need 17 pages; maxPages stops the layout at 3.
  options.maxPages = 3;
  const LaidOutReport report = layout(pagedDesign(), rows(100), diagnostics, options);
  EXPECT_EQ(report.pages.size(), 3u);
  EXPECT_TRUE(diagnostics.mentions("stopped after 3 pages"));
  // The page count the footers print is the capped one.
  EXPECT_TRUE(findText(report.pages[2], "Sayfa 3 / 3 ara 93"));
}

// Each report page element starts a new printed page, and Page# and TotalPages# count across all
// of them, so the second element prints 2/2. With no paper size given, landscape gives 297 by 210
// mm.
TEST(Layout, EveryReportPageStartsAPageAndNumbersRunOn) {
  const std::string first =
      band("TfrxReportTitle", "T1", 0, 5, memo("A", "Bir [Page#]/[TotalPages#]"));
  const std::string second =
      band("TfrxReportTitle", "T2", 0, 5, memo("B", "İki [Page#]/[TotalPages#]"));
  const std::string xml =
      "<TfrxReport><TfrxReportPage Name=\"P1\">" + first +
      "</TfrxReportPage><TfrxReportPage Name=\"P2\" Orientation=\"poLandscape\">" + second +
      "</TfrxReportPage></TfrxReport>";
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, ReportData{}, diagnostics);
  ASSERT_EQ(report.pages.size(), 2u);
  EXPECT_EQ(textsOf(report.pages[0]), (std::vector<std::string>{"Bir 1/2"}));
  EXPECT_EQ(textsOf(report.pages[1]), (std::vector<std::string>{"İki 2/2"}));
  EXPECT_TRUE(report.pages[1].landscape);
  EXPECT_DOUBLE_EQ(report.pages[1].widthMm, 297);
  EXPECT_DOUBLE_EQ(report.pages[1].heightMm, 210);
}

TEST(Layout, ObjectsBecomeTheirPageItems) {
  // The PropData hex string ends with these hex digits, and the test expects the picture's bytes
  // to be exactly those nine decoded bytes, nothing from the leading part.
  const std::string png = "89504E470D0A1A0A00";
  const std::string content =
      memo("Bound", "ignored", 0,
           "DataSet=\"frxDBDataset1\" DataField=\"N\" DisplayFormat.Kind=\"fkNumeric\" "
           "DisplayFormat.FormatStr=\"%2.2n\" HAlign=\"haCenter\" Rotation=\"180\"") +
      memo("Raw", "[kalır]&#13;&#10;iki", 5, "AllowExpressions=\"False\"") +
      memo("Zero", "[0]", 10, "HideZeros=\"True\"") +
      "<TfrxBarCodeView Name=\"E\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"40\" "
      "BarType=\"bcCodeEAN13\" Expression=\"&lt;Satır.&quot;A&quot;&gt; + '0'\" ShowText=\"False\" "
      "Rotation=\"90\"/>"
      "<TfrxBarCodeView Name=\"C\" BarType=\"bcCode39\" Text=\"K-[Satır.&quot;N&quot;]\"/>"
      "<TfrxShapeView Name=\"S\" Left=\"0\" Top=\"0\" Width=\"" +
      px(20) + "\" Height=\"" + px(10) +
      "\" Shape=\"skRoundRectangle\" Color=\"65535\" Frame.Color=\"clBlue\"/>"
      "<TfrxLineView Name=\"V\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"" +
      px(8) +
      "\"/>"
      "<TfrxLineView Name=\"D\" Left=\"0\" Top=\"0\" Width=\"" +
      px(4) + "\" Height=\"" + px(8) +
      "\" Diagonal=\"True\"/>"
      "<TfrxPictureView Name=\"P\" Picture.PropData=\"0954506E67496D616765" +
      png +
      "\"/>"
      "<TfrxPictureView Name=\"Empty\"/>";
  const std::string xml =
      designXml(band("TfrxMasterData", "Rows", 0, 20, content, "DataSet=\"frxDBDataset1\""),
                kSmallPage, kRowsHead);
  ReportData data = rows(1);
  // Column 1 is N. Setting it to 1234.5 makes the numeric format and the barcode text show the
  // thousands and decimal separators.
  data.dataSets[0].rows[0][1] = 1234.5;
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, data, diagnostics);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  ASSERT_EQ(report.pages.size(), 1u);
  const std::vector<PageItem>& items = report.pages[0].items;
  // Ten objects are in the band; the picture without data adds no item, so nine remain, in design
  // order.
  ASSERT_EQ(items.size(), 9u);  // the empty picture leaves nothing
  const auto& bound = std::get<TextItem>(items[0]);
  // The %2.2n format prints 1234.5 with a dot for thousands and a comma for decimals and two
  // decimals.
  EXPECT_EQ(bound.text, "1.234,50");
  EXPECT_EQ(bound.hAlign, HAlign::Center);
  EXPECT_EQ(bound.rotationDegrees, 180);
  // AllowExpressions False leaves the brackets as text, and the CR LF pair becomes a single
  // newline.
  EXPECT_EQ(std::get<TextItem>(items[1]).text, "[kalır]\niki");
  // HideZeros turns the zero value into an empty text; the item itself stays.
  EXPECT_EQ(std::get<TextItem>(items[2]).text, "");
  const auto& ean = std::get<BarcodeItem>(items[3]);
  EXPECT_EQ(ean.kind, BarcodeKind::Ean13);
  // The expression joins field A of row 1, "r1", with '0'.
  EXPECT_EQ(ean.data, "r10");
  EXPECT_FALSE(ean.showText);
  EXPECT_EQ(ean.rotationDegrees, 90);
  // Inside a barcode text, the number 1234.5 prints with a comma and no thousands separator.
  EXPECT_EQ(std::get<BarcodeItem>(items[4]).data, "K-1234,5");
  const auto& shape = std::get<ShapeItem>(items[5]);
  EXPECT_EQ(shape.kind, ShapeKind::RoundRectangle);
  // The colour number 65535 becomes Rgb 0xFFFF00, and the named clBlue becomes 0x0000FF.
  EXPECT_EQ(shape.fill, Rgb{0xFFFF00});
  EXPECT_EQ(shape.lineColor, Rgb{0x0000FF});
  EXPECT_NEAR(shape.rect.width, 20, 1e-6);
  const auto& vertical = std::get<LineItem>(items[6]);
  EXPECT_DOUBLE_EQ(vertical.x1, vertical.x2);
  EXPECT_NEAR(vertical.y2 - vertical.y1, 8, 1e-6);
  const auto& diagonal = std::get<LineItem>(items[7]);
  EXPECT_NEAR(diagonal.x2 - diagonal.x1, 4, 1e-6);
  EXPECT_NEAR(diagonal.y2 - diagonal.y1, 8, 1e-6);
  EXPECT_EQ(std::get<PictureItem>(items[8]).bytes, std::string("\x89PNG\r\n\x1a\n\0", 9));
}

// An unknown field, variable, master band or function in one bracket leaves only that bracket
// empty. The literal text around it still prints, and each fault is named with its band and memo.
TEST(Layout, FaultsInTextsAreNamedAndTheRestPrints) {
  const std::string xml =
      designXml(band("TfrxReportTitle", "Title", 0, 10,
                     memo("M1", "a[Satır.&quot;YOK&quot;]b") + memo("M2", "c[YOKDEGISKEN]d") +
                         memo("M3", "e[SUM(1, Hiçbiri)]f") + memo("M4", "[Gizli(1)]g")),
                "", kRowsHead);
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, rows(1), diagnostics);
  EXPECT_EQ(textsOf(report), (std::vector<std::string>{"ab", "cd", "ef", "g"}));
  for (const char* fragment :
       {"Title.M1: unknown field Satır.\"YOK\"", "Title.M2: unknown variable YOKDEGISKEN",
        "Title.M3: unknown master data band Hiçbiri", "Title.M4: unknown function Gizli"})
    EXPECT_TRUE(diagnostics.mentions(fragment)) << fragment;
}

// Only the first report title is kept. A footer or group header with no master data band to belong
// to is also left out, and each dropped band is named.
TEST(Layout, StrayAndRepeatedBandsAreNamedAndLeftOut) {
  const std::string xml =
      designXml(band("TfrxReportTitle", "Title1", 0, 5, memo("A", "bir")) +
                band("TfrxReportTitle", "Title2", 10, 5, memo("B", "iki")) +
                band("TfrxFooter", "LoneFooter", 20, 5, memo("C", "üç")) +
                band("TfrxGroupHeader", "LoneGroup", 30, 5, memo("D", "dört"), "Condition=\"1\""));
  Diagnostics diagnostics;
  const LaidOutReport report = layout(xml, ReportData{}, diagnostics);
  EXPECT_EQ(textsOf(report), (std::vector<std::string>{"bir"}));
  for (const char* name : {"Title2", "LoneFooter", "LoneGroup"})
    EXPECT_TRUE(diagnostics.mentions(name)) << name;
}

// The chart object is reported when the design is read, and that message comes before any from the
// layout.
TEST(Layout, ReadingDiagnosticsComeFirst) {
  const std::string xml =
      designXml(band("TfrxReportTitle", "Title", 0, 10, "<TfrxChartView Name=\"Chart1\"/>"));
  Diagnostics diagnostics;
  layout(xml, ReportData{}, diagnostics);
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_NE(diagnostics.messages()[0].find("Chart1"), std::string::npos);
}

}  // namespace
}  // namespace zt::print
