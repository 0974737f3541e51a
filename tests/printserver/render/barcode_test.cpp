// Barcodes drawn from zint's vector output, read back with a real decoder (zbarimg).
#include <QTemporaryDir>

#include "printserver/render/page_painter.h"
#include "render_test_support.h"

namespace zt::print {
namespace {

using test::inkBounds;
using test::kDpi;
using test::kPxPerMm;
using test::page;
using test::pixels;

BarcodeItem barcode(BarcodeKind kind, std::string data, RectMm rect = {5, 5, 50, 25}) {
  BarcodeItem item;
  item.rect = rect;
  item.kind = kind;
  item.data = std::move(data);
  item.font.family = "DejaVu Sans";
  return item;
}

// What zbarimg reads in the image ("EAN-13:8691234567890"), one symbol per line.
std::string decode(const QImage& image) {
  QTemporaryDir dir;
  const QString file = dir.filePath("symbol.png");
  if (!image.save(file, "PNG")) return "(image not saved)";
  auto out = test::runCommand("zbarimg -q " + test::shellQuote(file.toStdString()));
  if (!out) return "(nothing decoded)";
  while (!out->empty() && out->back() == '\n') out->pop_back();
  return *out;
}

#define REQUIRE_ZBARIMG() \
  if (!test::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg not installed (Debian: zbar-tools)"

// zbar reports UPC-A as the EAN-13 it is a subset of (a leading 0).
struct DecodeCase {
  const char* name;
  BarcodeKind kind;
  const char* data;
  const char* decoded;  // zbarimg's "TYPE:data"
  RectMm rect;
  int rotation;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class BarcodeDecodes : public testing::TestWithParam<DecodeCase> {};

TEST_P(BarcodeDecodes, ReadsBackWhatWasEncoded) {
  REQUIRE_ZBARIMG();
  const DecodeCase& c = GetParam();
  BarcodeItem item = barcode(c.kind, c.data, c.rect);
  item.rotationDegrees = c.rotation;
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image = renderPageImage(page(60, 60, {item}), kDpi, &diagnostics);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front().message;
  EXPECT_EQ(decode(image), c.decoded);
  // Drawn inside its rectangle, filling it across (or down, turned).
  const QRect ink = inkBounds(image);
  const QRect box = pixels(c.rect);
  EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(ink));
}

constexpr RectMm kLinear{5, 5, 50, 25};
constexpr RectMm kSquare{10, 10, 30, 30};
constexpr RectMm kUpright{20, 5, 25, 50};

INSTANTIATE_TEST_SUITE_P(
    Cases, BarcodeDecodes,
    testing::Values(
        DecodeCase{"Ean13", BarcodeKind::Ean13, "8691234567890", "EAN-13:8691234567890", kLinear,
                   0},
        DecodeCase{"Ean13CheckDigitAdded", BarcodeKind::Ean13, "869123456789",
                   "EAN-13:8691234567890", kLinear, 0},
        DecodeCase{"Ean8", BarcodeKind::Ean8, "9638507", "EAN-8:96385074", kLinear, 0},
        DecodeCase{"UpcA", BarcodeKind::UpcA, "03600029145", "EAN-13:0036000291452", kLinear, 0},
        DecodeCase{"Code128WithLetters", BarcodeKind::Code128, "ZT-Depo 42/b",
                   "CODE-128:ZT-Depo 42/b", kLinear, 0},
        DecodeCase{"Code39", BarcodeKind::Code39, "RAF-12", "CODE-39:RAF-12", kLinear, 0},
        DecodeCase{"Interleaved2of5", BarcodeKind::Interleaved2of5, "12345678", "I2/5:12345678",
                   kLinear, 0},
        DecodeCase{"QrCodeTurkish", BarcodeKind::QrCode, "Sipariş İade ğüöçı 42",
                   "QR-Code:Sipariş İade ğüöçı 42", kSquare, 0},
        DecodeCase{"Ean13Turned90", BarcodeKind::Ean13, "8691234567890", "EAN-13:8691234567890",
                   kUpright, 90},
        DecodeCase{"Code128Turned270", BarcodeKind::Code128, "ABC123", "CODE-128:ABC123", kUpright,
                   270}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Without a decoder: an EAN-13 has 30 bars (3 guard pairs and 2 per digit), all the way across
// its rectangle.
TEST(BarcodeBars, Ean13HasItsThirtyBarsAcrossTheRectangle) {
  BarcodeItem item = barcode(BarcodeKind::Ean13, "8691234567890");
  item.showText = false;
  const QImage image = renderPageImage(page(60, 40, {item}), kDpi);
  const QRect box = pixels(item.rect);
  const int y = box.top() + box.height() / 2;
  int bars = 0;
  bool inBar = false;
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    const bool dark = qGray(image.pixel(x, y)) < 128;
    if (dark && !inBar) ++bars;
    if (dark) {
      if (first < 0) first = x;
      last = x;
    }
    inBar = dark;
  }
  EXPECT_EQ(bars, 30);
  // zint keeps the EAN quiet zones inside the symbol: bars start and end within them.
  EXPECT_GT(first, box.left());
  EXPECT_LT(last, box.right());
  EXPECT_GT(double(last - first) / box.width(), 0.8);
  // Bars reach the rectangle's bottom when there is no text under them.
  EXPECT_GE(inkBounds(image).bottom(), box.bottom() - 2);
}

TEST(BarcodeText, DigitsUnderTheBarsOnlyWhenAsked) {
  BarcodeItem with = barcode(BarcodeKind::Code128, "12345678");
  BarcodeItem without = with;
  without.showText = false;
  const QImage a = renderPageImage(page(60, 40, {with}), kDpi);
  const QImage b = renderPageImage(page(60, 40, {without}), kDpi);
  const QRect box = pixels(with.rect);
  // A column between two bars' positions is inked only by text: look at the bottom band.
  const QRect band(box.left(), box.bottom() - int(2 * kPxPerMm), box.width(), int(2 * kPxPerMm));
  const QRect barsA = inkBounds(a, QRect(box.left(), box.top(), box.width(), 5));
  const QRect textA = inkBounds(a, band);
  ASSERT_FALSE(textA.isNull());
  // Text sits in the middle of the symbol and is narrower than the bars.
  EXPECT_LT(textA.width(), barsA.width() * 3 / 4);
  EXPECT_NEAR(textA.center().x(), barsA.center().x(), 0.5 * kPxPerMm);
  // Without text, the bars run to the bottom: the band is as wide as the bars at the top.
  const QRect barsB = inkBounds(b, QRect(box.left(), box.top(), box.width(), 5));
  EXPECT_EQ(inkBounds(b, band).width(), barsB.width());
}

struct RefusedCase {
  const char* name;
  BarcodeKind kind;
  const char* data;
  const char* message;  // expected in the diagnostic
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class BarcodeRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(BarcodeRefused, LeavesTheRectangleBlankAndReportsWhy) {
  const RefusedCase& c = GetParam();
  TextItem before = test::textItem({5, 32, 50, 6}, "");  // so the barcode is item 1
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image =
      renderPageImage(page(60, 40, {before, barcode(c.kind, c.data)}), kDpi, &diagnostics);
  EXPECT_TRUE(inkBounds(image).isNull()) << "nothing of the symbol is drawn";
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].item, 1u);
  EXPECT_NE(diagnostics[0].message.find(c.message), std::string::npos) << diagnostics[0].message;
  EXPECT_NE(diagnostics[0].message.find(c.data), std::string::npos) << diagnostics[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarcodeRefused,
    testing::Values(
        RefusedCase{"Ean13Letters", BarcodeKind::Ean13, "86912A4567890", "Invalid character"},
        RefusedCase{"Ean13WrongCheckDigit", BarcodeKind::Ean13, "8691234567891",
                    "Invalid check digit"},
        RefusedCase{"Ean13TooShort", BarcodeKind::Ean13, "86912345",
                    "EAN-13 takes 12 or 13 digits"},
        RefusedCase{"Ean13TooLong", BarcodeKind::Ean13, "86912345678901",
                    "EAN-13 takes 12 or 13 digits"},
        RefusedCase{"Ean13AddOn", BarcodeKind::Ean13, "8691234567890+12",
                    "EAN-13 takes 12 or 13 digits"},
        RefusedCase{"Ean8TooLong", BarcodeKind::Ean8, "869123456789", "EAN-8 takes 7 or 8"},
        RefusedCase{"UpcATooShort", BarcodeKind::UpcA, "12345", "UPC-A takes 11 or 12"},
        RefusedCase{"Code39Symbol", BarcodeKind::Code39, "AB#1", "Invalid character"},
        RefusedCase{"Interleaved2of5Letters", BarcodeKind::Interleaved2of5, "12AB",
                    "Invalid character"},
        RefusedCase{"Code128OutsideLatin1", BarcodeKind::Code128, "Şişli", "Code 128"},
        RefusedCase{"Empty", BarcodeKind::Code128, "", "No input data"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BarcodeRefused, OtherItemsOnThePageAreStillDrawn) {
  TextItem text = test::textItem({5, 32, 50, 6}, "Etiket");
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image = renderPageImage(
      page(60, 40, {barcode(BarcodeKind::Ean13, "not a number"), text}), kDpi, &diagnostics);
  EXPECT_EQ(diagnostics.size(), 1u);
  EXPECT_TRUE(pixels(text.rect).contains(inkBounds(image)));
  EXPECT_FALSE(inkBounds(image).isNull());
}

}  // namespace
}  // namespace zt::print
