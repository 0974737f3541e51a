// Broken and hostile designs: never an exception, never unbounded output.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "design_test_support.h"
#include "printserver/design/layout.h"

namespace zt::print {
namespace {

using testing::addDataSet;
using testing::designXml;
using testing::readOrFail;

std::string sampleText(const char* fileName) {
  const std::filesystem::path path =
      std::filesystem::path(ZT_SOURCE_DIR) / "printserver" / "designs" / fileName;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ReportData someInvoiceData() {
  ReportData data;
  DataSet& detail = addDataSet(data, "Fatura Detay", {"CINSI", "MIKTARI", "TUTARI"});
  for (int i = 0; i < 30; ++i) detail.appendRow() = {std::string("x"), 1.0, 2.0};
  addDataSet(data, "Fatura Başlık", {"TUTARI"}).appendRow() = {35.4};
  return data;
}

// Reads and lays out; false when an exception got out. Counts the texts that were designs.
bool survives(const std::string& xml, const ReportData& data, int& laidOut) {
  try {
    const DesignReadResult result = readDesign(xml);
    if (!result.design) return !result.error.empty();
    Diagnostics diagnostics;
    LayoutOptions options;
    options.maxPages = 50;
    layoutReport(*result.design, data, diagnostics, options);
    ++laidOut;
    return true;
  } catch (...) {
    return false;
  }
}

TEST(Robustness, CutAndGarbledDesignsNeverThrow) {
  const std::string original = sampleText("Satis.Fr3");
  ASSERT_FALSE(original.empty());
  const ReportData data = someInvoiceData();
  int laidOut = 0;
  for (std::size_t cut = 0; cut < original.size(); cut += 97)
    EXPECT_TRUE(survives(original.substr(0, cut), data, laidOut)) << "cut at " << cut;
  std::uint32_t state = 12345;
  const auto next = [&]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // Characters of attribute values swapped for ones that matter to expressions, formats and
  // numbers; the XML stays readable, so the garbled values reach the reader and the layout.
  std::vector<std::size_t> valueChars;
  for (std::size_t at = original.find("=\""); at != std::string::npos;
       at = original.find("=\"", at + 1)) {
    const std::size_t end = original.find('"', at + 2);
    for (std::size_t i = at + 2; i < end; ++i) valueChars.push_back(i);
  }
  const char noise[] = "[]()'>#;:0123456789-.,=%*/ \r\n\xC4\xB1\xFF";
  for (int round = 0; round < 200; ++round) {
    std::string text = original;
    for (int change = 0; change < 8; ++change)
      text[valueChars[next() % valueChars.size()]] = noise[next() % (sizeof noise - 1)];
    EXPECT_TRUE(survives(text, data, laidOut)) << "round " << round;
  }
  EXPECT_GT(laidOut, 150);  // the garbling left enough designs readable to lay out
}

TEST(Robustness, HostileExpressionsAndSizesStayBounded) {
  const std::string bands =
      "<TfrxReportTitle Name=\"T\" Height=\"0\">"
      "<TfrxMemoView Name=\"A\" Text=\"[SUM(SUM(1))][A][" +
      std::string(5000, '(') +
      "]\"/>"
      "<TfrxMemoView Name=\"B\" Width=\"1e308\" Height=\"-1e308\" Text=\"[FormatFloat('" +
      std::string(2000, '0') +
      "', 1e300)]\"/>"
      "</TfrxReportTitle>"
      "<TfrxMasterData Name=\"M\" Top=\"1\" Height=\"0\" RowCount=\"100000\">"
      "<TfrxMemoView Name=\"C\" Text=\"[Line#]\"/><TfrxMemoView Name=\"D\" Text=\"[SUM(1)]\"/>"
      "<TfrxMemoView Name=\"E\" Text=\"[SUM(SUM(1))]\"/></TfrxMasterData>";
  const std::string xml =
      designXml(bands, "", "<Variables><item Name=\"A\" Value=\"A + 1\"/></Variables>");
  Diagnostics diagnostics;
  const LaidOutReport report = layoutReport(readOrFail(xml), ReportData{}, diagnostics);
  // Zero-height rows all fit on one page; the item cap ends the layout. The running total in
  // every row (item 249999 is the SUM of row 83333) must not cost a pass over all earlier rows.
  EXPECT_EQ(report.pages.size(), 1u);
  ASSERT_EQ(report.pages[0].items.size(), 250000u);
  EXPECT_EQ(std::get<TextItem>(report.pages[0].items[249999]).text, "83333");
  EXPECT_TRUE(diagnostics.mentions("layout stopped"));
  EXPECT_TRUE(diagnostics.mentions("aggregate inside an aggregate"));
  EXPECT_TRUE(diagnostics.mentions("refers to itself"));
  EXPECT_TRUE(diagnostics.mentions("longer than"));
}

TEST(Robustness, DiagnosticsDropRepeatsAndStayShort) {
  Diagnostics diagnostics;
  diagnostics.add("same");
  diagnostics.add("same");
  EXPECT_EQ(diagnostics.messages().size(), 1u);
  diagnostics.add(std::string(1000, 'x') + "ş");
  EXPECT_LE(diagnostics.messages().back().size(), Diagnostics::kMaxMessageBytes + 3);
  std::string cutInLetter(Diagnostics::kMaxMessageBytes - 1, 'y');
  diagnostics.add(cutInLetter + "ş tail");  // the cut falls inside the two bytes of "ş"
  EXPECT_EQ(diagnostics.messages().back(), cutInLetter + "...");
  for (int i = 0; i < 1000; ++i) diagnostics.add("message " + std::to_string(i));
  EXPECT_EQ(diagnostics.messages().size(), Diagnostics::kMaxMessages);
  EXPECT_EQ(diagnostics.messages().back(), "further messages dropped");
}

}  // namespace
}  // namespace zt::print
