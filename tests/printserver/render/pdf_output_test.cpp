// Reports written to PDF files, read back with poppler's tools (pdfinfo, pdftotext, pdftoppm).
#include <QFile>
#include <QTemporaryDir>
#include <regex>

#include "printserver/render/report_output.h"
#include "render_test_support.h"

namespace zt::print {
namespace {

using test::page;
using test::runCommand;
using test::shellQuote;
using test::textItem;

// Runs pdftotext on one page only, since the first and last page are both pageNumber, and writes
// it to standard output ("-"). A failed command gives "", so the find checks fail rather than
// throw.
std::string pdfText(const std::string& path, int pageNumber) {
  const std::string n = std::to_string(pageNumber);
  return runCommand("pdftotext -f " + n + " -l " + n + " " + shellQuote(path) + " -").value_or("");
}

// With -f 1 -l 99, pdfinfo prints a "Page N size" line for each page up to 99, which pageSize
// parses. It returns "" when pdfinfo fails.
std::string pdfInfo(const std::string& path) {
  return runCommand("pdfinfo -f 1 -l 99 " + shellQuote(path)).value_or("");
}

// "Page    2 size:  425 x 283 pts" -> {425, 283}
std::pair<double, double> pageSize(const std::string& info, int pageNumber) {
  // The number must be followed by " size:", so page 1's pattern cannot match the line for page
  // 11.
  const std::regex line("Page +" + std::to_string(pageNumber) +
                        " size: +([0-9.]+) x ([0-9.]+) pts");
  std::smatch m;
  // With no such line, the result is {0, 0}, which fails every EXPECT_NEAR on sizes.
  if (!std::regex_search(info, m, line)) return {0, 0};
  return {std::stod(m[1]), std::stod(m[2])};
}

// A label and a larger landscape page, Turkish texts on both.
LaidOutReport twoPages() {
  LaidOutReport report;
  // A 60 x 40 mm page, which page() marks as landscape because its width exceeds its height.
  report.pages.push_back(page(60, 40,
                              {textItem({2, 2, 56, 8}, "İrsaliye şoförü ğüöçı", 9),
                               textItem({2, 12, 56, 8}, "Etiket BİR")}));
  // The rectangle spans 120–148 mm across and 85–97 mm down. Right and bottom alignment put the
  // ink at that far corner, which LargerLaterPageIsPaintedToItsCorner measures.
  TextItem corner = textItem({120, 85, 28, 12}, "Köşe İKİ");
  corner.hAlign = HAlign::Right;
  corner.vAlign = VAlign::Bottom;
  // 150 x 100 mm is larger than the first page in both directions, so any clipping to the first
  // page's size would show.
  report.pages.push_back(
      page(150, 100, {textItem({10, 10, 100, 10}, "Sayfa İKİ Çarşamba"), corner}));
  return report;
}

class PdfOutput : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveTool("pdftotext") || !test::haveTool("pdfinfo")) {
      GTEST_SKIP() << "poppler-utils not installed";
    }
    // Each test gets its own temporary folder, so tests that reuse "report.pdf" never see one
    // another's files.
    ASSERT_TRUE(dir_.isValid());
  }
  std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

  QTemporaryDir dir_;
};

TEST_F(PdfOutput, PagesKeepTheirOwnSizesTextsAndOrder) {
  const std::string file = path("report.pdf");
  const OutputResult result = writePdf(twoPages(), file, "Sevk İrsaliyesi");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.diagnostics.empty());

  const std::string info = pdfInfo(file);
  // The "\n" keeps "Pages: 2" from matching a count such as 20.
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  EXPECT_NE(info.find("Sevk İrsaliyesi"), std::string::npos) << "title: " << info;
  const auto [w1, h1] = pageSize(info, 1);
  const auto [w2, h2] = pageSize(info, 2);
  // Millimetres to points: 60 / 25.4 * 72 = 170.08. The tolerance of 1 pt allows for rounding in
  // pdfinfo's output.
  EXPECT_NEAR(w1, 60 / 25.4 * 72, 1.0);  // 170.08 pt
  EXPECT_NEAR(h1, 40 / 25.4 * 72, 1.0);  // 113.39 pt
  EXPECT_NEAR(w2, 150 / 25.4 * 72, 1.0);
  EXPECT_NEAR(h2, 100 / 25.4 * 72, 1.0);

  const std::string first = pdfText(file, 1);
  const std::string second = pdfText(file, 2);
  EXPECT_NE(first.find("İrsaliye şoförü ğüöçı"), std::string::npos) << first;
  EXPECT_NE(first.find("Etiket BİR"), std::string::npos) << first;
  // pdftotext emits text top to bottom, so the item at y = 2 mm must come before the one at y = 12
  // mm.
  EXPECT_LT(first.find("İrsaliye"), first.find("Etiket")) << "top text first";
  // Page 2's texts all contain "İKİ", so this proves nothing from page 2 leaked onto page 1.
  EXPECT_EQ(first.find("İKİ"), std::string::npos);
  EXPECT_NE(second.find("Sayfa İKİ Çarşamba"), std::string::npos) << second;
  EXPECT_NE(second.find("Köşe İKİ"), std::string::npos) << second;
}

// The second page is larger than the first: its far corner must not be cut to the first page's
// size. Rasterised by poppler, the corner text sits at the bottom right of its rectangle.
TEST_F(PdfOutput, LargerLaterPageIsPaintedToItsCorner) {
  if (!test::haveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm not installed";
  const std::string file = path("report.pdf");
  ASSERT_TRUE(writePdf(twoPages(), file, "t").ok);
  ASSERT_TRUE(
      runCommand("pdftoppm -r 150 -f 2 -l 2 -png " + shellQuote(file) + " " + shellQuote(path("p")))
          .has_value());
  const QImage image(QString::fromStdString(path("p-2.png")));
  ASSERT_FALSE(image.isNull());
  // 150 / 25.4 ≈ 5.906 px per mm, so the 150 mm page should be about 886 px wide.
  const double pxPerMm = 150 / 25.4;
  EXPECT_NEAR(image.width(), 150 * pxPerMm, 2);
  // The search region covers 110–150 by 80–100 mm, which encloses the corner item's rectangle with
  // a margin.
  const QRect corner = test::inkBounds(
      image, QRect(int(110 * pxPerMm), int(80 * pxPerMm), int(40 * pxPerMm), int(20 * pxPerMm)));
  ASSERT_FALSE(corner.isNull());
  // The ink should end near the rectangle's right edge (148 mm) and bottom edge (85 + 12 = 97 mm).
  // A page clipped to 60 x 40 mm would leave the region blank and the bounds null.
  EXPECT_NEAR(corner.right() / pxPerMm, 148, 1.0);
  EXPECT_NEAR(corner.bottom() / pxPerMm, 97, 1.0);
}

// Bars go into the PDF as vector shapes (no embedded bitmap), and still scan once rasterised.
TEST_F(PdfOutput, BarcodesAreVectorsThatScan) {
  if (!test::haveTool("pdftoppm") || !test::haveTool("pdfimages") || !test::haveTool("zbarimg")) {
    GTEST_SKIP() << "pdftoppm, pdfimages or zbarimg not installed";
  }
  BarcodeItem ean;
  ean.rect = {5, 5, 50, 25};
  ean.kind = BarcodeKind::Ean13;
  ean.data = "8691234567890";
  LaidOutReport report;
  report.pages.push_back(page(60, 40, {ean}));
  const std::string file = path("ean.pdf");
  ASSERT_TRUE(writePdf(report, file, "t").ok);

  const std::string images = runCommand("pdfimages -list " + shellQuote(file)).value_or("?");
  // pdfimages -list prints two header lines plus one line per image, so exactly two newlines means
  // no bitmap was embedded.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << "only the header lines:\n"
                                                               << images;
  ASSERT_TRUE(runCommand("pdftoppm -r 300 -png " + shellQuote(file) + " " + shellQuote(path("e")))
                  .has_value());
  const auto decoded = runCommand("zbarimg -q " + shellQuote(path("e-1.png")));
  // zbarimg -q prints one "TYPE:data" line per symbol it finds. Exact equality therefore also
  // rules out extra or misread symbols.
  EXPECT_EQ(decoded.value_or(""), "EAN-13:8691234567890\n");
  // The digits printed under the bars are PDF text; only a middle run is checked.
  EXPECT_NE(pdfText(file, 1).find("691234"), std::string::npos) << "digits as text";
}

TEST_F(PdfOutput, DiagnosticsNameThePageAndTheFileIsStillWritten) {
  LaidOutReport report = twoPages();
  BarcodeItem bad;
  bad.rect = {10, 30, 40, 20};
  bad.kind = BarcodeKind::Ean13;
  // These letters cannot be encoded as EAN-13, so the item must yield a diagnostic.
  bad.data = "ABC";
  // Added after page 2's two text items. The expected diagnostic numbers the page from 1 (pages[1]
  // is page 2) and the item from 0 (index 2).
  report.pages[1].items.push_back(bad);
  const std::string file = path("report.pdf");
  const OutputResult result = writePdf(report, file, "t");
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.diagnostics.size(), 1u);
  EXPECT_EQ(result.diagnostics[0].page, 2);
  EXPECT_EQ(result.diagnostics[0].item, 2u);
  // The rest of the page is still rendered despite the failed barcode.
  EXPECT_NE(pdfText(file, 2).find("Sayfa İKİ"), std::string::npos);
}

TEST_F(PdfOutput, UnwritablePathIsAnErrorNamingIt) {
  // Inside a regular file: not even root can create that.
  const std::string blocker = path("plain-file");
  {
    // Creates an empty regular file; the block closes it before writePdf runs.
    QFile f(QString::fromStdString(blocker));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const std::string file = blocker + "/report.pdf";
  const OutputResult result = writePdf(twoPages(), file, "t");
  EXPECT_FALSE(result.ok);
  // The error must contain the full path that failed, not just a generic message.
  EXPECT_NE(result.error.find(file), std::string::npos) << result.error;
}

TEST_F(PdfOutput, ReportWithoutPagesIsAnErrorAndWritesNothing) {
  const std::string file = path("empty.pdf");
  const OutputResult result = writePdf(LaidOutReport{}, file, "t");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no pages"), std::string::npos);
  // No empty or partial file is left behind.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(PdfOutput, RewritingReplacesTheOldFile) {
  const std::string file = path("report.pdf");
  ASSERT_TRUE(writePdf(twoPages(), file, "t").ok);
  LaidOutReport one;
  one.pages.push_back(page(60, 40, {textItem({2, 2, 56, 8}, "Yeni")}));
  // Writing a one-page report over the two-page file must yield one page, not an appended or stale
  // result.
  ASSERT_TRUE(writePdf(one, file, "t").ok);
  EXPECT_TRUE(std::regex_search(pdfInfo(file), std::regex("Pages: +1\n")));
  EXPECT_NE(pdfText(file, 1).find("Yeni"), std::string::npos);
}

}  // namespace
}  // namespace zt::print
