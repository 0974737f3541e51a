// Pages painted on images: where texts, frames, lines, shapes and pictures land, measured in
// pixels at a known resolution.
#include "printserver/render/page_painter.h"

#include <QBuffer>
#include <QPainter>

#include "render_test_support.h"

namespace zt::print {
namespace {

using test::inkBounds;
using test::inkCount;
using test::kDpi;
using test::kPxPerMm;
using test::page;
using test::pixels;
using test::textItem;

// Rectangles in millimetres as x, y, width, height, on the 60 × 40 mm page that render uses.
constexpr RectMm kWide{5, 5, 50, 10};
constexpr RectMm kTall{5, 5, 50, 30};

// Paints the items on a 60 × 40 mm page at kDpi. It also fails the test when the page could not be
// drawn.
QImage render(std::vector<PageItem> items, std::vector<RenderDiagnostic>* diagnostics = nullptr) {
  QImage image = renderPageImage(page(60, 40, std::move(items)), kDpi, diagnostics);
  EXPECT_FALSE(image.isNull());
  return image;
}

// Millimetres between two pixel positions.
double mm(double px) {
  // Converts a pixel distance to millimetres at the test resolution.
  return px / kPxPerMm;
}

TEST(PageImage, HasThePageSizeAtTheResolution) {
  const QImage image = renderPageImage(page(60, 40, {}), 300);
  // 60 mm / 25.4 × 300 = 708.66 becomes 709 and 40 mm gives 472.44, which becomes 472, so sizes
  // round to the nearest pixel.
  EXPECT_EQ(image.width(), 709);  // 60 mm at 300 dpi
  EXPECT_EQ(image.height(), 472);
  EXPECT_TRUE(inkBounds(image).isNull()) << "an empty page is white";
}

TEST(PageImage, UnusablePageSizeGivesNullImageAndSaysWhy) {
  // Zero width, zero resolution, and 60 m at 1200 dpi, which would be about 2.8 million pixels
  // wide. Each case must give a null image with exactly one diagnostic.
  for (const auto& [width, height, dpi] :
       {std::tuple{0.0, 40.0, 300}, {60.0, 40.0, 0}, {60000.0, 40.0, 1200}}) {
    std::vector<RenderDiagnostic> diagnostics;
    EXPECT_TRUE(renderPageImage(page(width, height, {}), dpi, &diagnostics).isNull());
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].message.find("cannot be drawn"), std::string::npos);
  }
}

// The same text measured in millimetres at two resolutions: the mm mapping and the font size
// both follow the device.
TEST(PageImage, TextKeepsItsSizeInMillimetresAtAnyResolution) {
  const LaidOutPage p = page(60, 40, {textItem(kWide, "HEM 12345", 12)});
  const QImage low = renderPageImage(p, 150);
  const QImage high = renderPageImage(p, 600);
  const QRect a = inkBounds(low), b = inkBounds(high);
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  // Pixels go back to millimetres as px × 25.4 / dpi, so both images can be compared in one unit.
  EXPECT_NEAR(a.width() * 25.4 / 150, b.width() * 25.4 / 600, 0.6);
  EXPECT_NEAR(a.left() * 25.4 / 150, b.left() * 25.4 / 600, 0.3);
  // 12 pt capitals are about 3 mm high.
  EXPECT_NEAR(b.height() * 25.4 / 600, 3.0, 1.0);
}

struct HorizontalCase {
  HAlign align;
  const char* name;
};

// Lets gtest show the case name, instead of raw bytes, in failure output.
void PrintTo(const HorizontalCase& c, std::ostream* os) {
  *os << c.name;
}

class TextHorizontalAlignment : public testing::TestWithParam<HorizontalCase> {};

// Three M's are far narrower than the 50 mm box. A gap of over 30 mm on one side therefore shows
// which way the text was pushed.
TEST_P(TextHorizontalAlignment, InkSitsWhereTheAlignmentSays) {
  TextItem item = textItem(kWide, "MMM");
  item.hAlign = GetParam().align;
  const QImage image = render({item});
  const QRect ink = inkBounds(image);
  const QRect box = pixels(kWide);
  ASSERT_FALSE(ink.isNull());
  const double leftGap = mm(ink.left() - box.left());
  const double rightGap = mm(box.right() - ink.right());
  switch (GetParam().align) {
    case HAlign::Left:
    case HAlign::Justify:  // a single line is not stretched
      EXPECT_LT(leftGap, 1.0);
      EXPECT_GT(rightGap, 30.0);
      break;
    case HAlign::Right:
      EXPECT_LT(rightGap, 1.0);
      EXPECT_GT(leftGap, 30.0);
      break;
    case HAlign::Center:
      EXPECT_NEAR(leftGap, rightGap, 1.0);
      break;
  }
}

// The lambda turns each case name into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, TextHorizontalAlignment,
                         testing::Values(HorizontalCase{HAlign::Left, "Left"},
                                         HorizontalCase{HAlign::Center, "Center"},
                                         HorizontalCase{HAlign::Right, "Right"},
                                         HorizontalCase{HAlign::Justify, "Justify"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// gapXMm insets the text from the side it is aligned to, and gapYMm insets it from the top. The
// top gap exceeds 2 mm because glyph ink starts below the top of the line.
TEST(TextAlignment, GapsKeepTheTextOffTheFrame) {
  for (const HAlign align : {HAlign::Left, HAlign::Right}) {
    TextItem item = textItem(kWide, "MMM");
    item.hAlign = align;
    item.vAlign = VAlign::Top;
    item.gapXMm = 3;
    item.gapYMm = 2;
    const QRect ink = inkBounds(render({item}));
    const QRect box = pixels(kWide);
    ASSERT_FALSE(ink.isNull());
    if (align == HAlign::Left) {
      EXPECT_NEAR(mm(ink.left() - box.left()), 3.0, 0.8);
    } else {
      EXPECT_NEAR(mm(box.right() - ink.right()), 3.0, 0.8);
    }
    EXPECT_GT(mm(ink.top() - box.top()), 2.0);
  }
}

// Two short lines in a 30 mm tall box. Top or bottom alignment leaves more than 15 mm on the far
// side, and centring balances the two gaps within 1.5 mm.
TEST(TextAlignment, VerticalPlacesTheLinesInTheRectangle) {
  const QRect box = pixels(kTall);
  for (VAlign align : {VAlign::Top, VAlign::Center, VAlign::Bottom}) {
    TextItem item = textItem(kTall, "Kg\nAdet");
    item.vAlign = align;
    const QRect ink = inkBounds(render({item}));
    ASSERT_FALSE(ink.isNull());
    const double topGap = mm(ink.top() - box.top());
    const double bottomGap = mm(box.bottom() - ink.bottom());
    // Tags every failure with the alignment's enum value.
    SCOPED_TRACE(int(align));
    if (align == VAlign::Top) {
      EXPECT_LT(topGap, 1.5);
    }
    if (align == VAlign::Bottom) {
      EXPECT_LT(bottomGap, 1.5);
    }
    if (align == VAlign::Center) {
      EXPECT_NEAR(topGap, bottomGap, 1.5);
    }
    if (align != VAlign::Center) {
      EXPECT_GT(std::max(topGap, bottomGap), 15.0);
    }
  }
}

// Renders the same words left-aligned and justified, and compares the first and last wrapped
// lines. The first justified line must reach the right edge, and the last line must match its
// left-aligned width exactly.
TEST(TextAlignment, JustifyStretchesWrappedLinesButNotTheLast) {
  const RectMm rect{5, 5, 40, 30};
  const std::string words = "iki uc dort bes alti yedi sekiz dokuz on onbir";
  auto lineWidths = [&](HAlign align) {
    TextItem item = textItem(rect, words);
    item.hAlign = align;
    const QImage image = render({item});
    const QRect box = pixels(rect);
    // The first line and the last line, as two bands of the image.
    const QRect ink = inkBounds(image, box);
    // Bands thinner than a line, from the top of the first and the bottom of the last.
    const int lineHeight = int(2.5 * kPxPerMm);
    const QRect first = inkBounds(image, QRect(box.left(), ink.top(), box.width(), lineHeight));
    const QRect last =
        inkBounds(image, QRect(box.left(), ink.bottom() - lineHeight + 1, box.width(), lineHeight));
    return std::pair{first, last};
  };
  const auto [leftFirst, leftLast] = lineWidths(HAlign::Left);
  const auto [justFirst, justLast] = lineWidths(HAlign::Justify);
  const QRect box = pixels(rect);
  EXPECT_LT(mm(box.right() - justFirst.right()), 0.5) << "a justified line reaches the right edge";
  EXPECT_GT(mm(box.right() - leftFirst.right()), 1.0) << "the same line left-aligned is ragged";
  EXPECT_EQ(justLast.width(), leftLast.width()) << "the last line stays as it is";
}

// In a 20 mm wide box the text wraps to lines more than 8 mm tall in total. Without wrapping it is
// one line that runs into the right edge and is cut there.
TEST(TextLayout, WordWrapBreaksInsideTheRectangleAndNoWrapIsClipped) {
  const RectMm rect{5, 5, 20, 30};
  const std::string text = "Sevkiyat irsaliyesi numarasi";
  TextItem wrapped = textItem(rect, text);
  TextItem single = textItem(rect, text);
  single.wordWrap = false;

  const QImage a = render({wrapped});
  const QImage b = render({single});
  const QRect box = pixels(rect);
  const QRect inkA = inkBounds(a), inkB = inkBounds(b);
  EXPECT_TRUE(box.contains(inkA)) << "wrapped text stays inside its rectangle";
  EXPECT_GT(mm(inkA.height()), 8.0) << "three lines";
  EXPECT_LT(mm(inkB.height()), 4.5) << "one line";
  // The region from just right of the box to the image edge must hold no ink. An empty QRect means
  // no ink was found.
  EXPECT_EQ(inkBounds(b, QRect(box.right() + 1, 0, b.width(), b.height())), QRect())
      << "the long line is cut at the rectangle's edge";
  EXPECT_GE(inkB.right(), box.right() - 2) << "and it did reach the edge";
}

TEST(TextLayout, NewlinesStartNewLines) {
  const QImage oneLine = render({textItem(kTall, "AAA BBB")});
  const QImage twoLines = render({textItem(kTall, "AAA\nBBB")});
  EXPECT_LT(mm(inkBounds(oneLine).height()), 4.0);
  EXPECT_GT(mm(inkBounds(twoLines).height()), 6.0);
  EXPECT_LT(inkBounds(twoLines).width(), inkBounds(oneLine).width() * 2 / 3);
}

// Four 14 pt lines cannot fit a 4 mm tall box, so the ink must stay within the box plus one pixel.
TEST(TextLayout, TallTextIsClippedToItsRectangle) {
  const RectMm rect{5, 5, 50, 4};
  const QImage image = render({textItem(rect, "Bir\nIki\nUc\nDort", 14)});
  const QRect box = pixels(rect);
  const QRect ink = inkBounds(image);
  ASSERT_FALSE(ink.isNull());
  EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink));
}

// Text "counter-clockwise": 90 runs upwards from the bottom, 270 downwards from the top.
struct RotationCase {
  int degrees;
  bool upright;  // the ink's long side runs down the page
  // Each flag says whether that edge of the ink lies within 1.5 mm of the same edge of the box.
  bool nearTop, nearBottom, nearLeft, nearRight;
};

void PrintTo(const RotationCase& c, std::ostream* os) {
  *os << c.degrees << " degrees";
}

class TextRotation : public testing::TestWithParam<RotationCase> {};

// Text at 10 pt is much shorter than the 30 mm square. Only the ink edges in the corner that
// top-left alignment turns to are therefore near the box: top-left at 0, bottom-left at 90,
// bottom-right at 180, and top-right at 270 and at -90.
TEST_P(TextRotation, TurnsTheTextInsideItsRectangle) {
  const RotationCase c = GetParam();
  // A square box: left/top alignment lands in a different corner for each turn.
  const RectMm rect{10, 5, 30, 30};
  TextItem item = textItem(rect, "ABCDEFG", 10);
  item.rotationDegrees = c.degrees;
  const QImage image = render({item});
  const QRect box = pixels(rect);
  const QRect ink = inkBounds(image);
  ASSERT_FALSE(ink.isNull());
  EXPECT_EQ(ink.height() > ink.width(), c.upright);
  auto near = [](int a, int b) { return std::abs(a - b) < int(1.5 * kPxPerMm); };
  EXPECT_EQ(near(ink.top(), box.top()), c.nearTop);
  EXPECT_EQ(near(ink.bottom(), box.bottom()), c.nearBottom);
  EXPECT_EQ(near(ink.left(), box.left()), c.nearLeft);
  EXPECT_EQ(near(ink.right(), box.right()), c.nearRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRotation,
                         testing::Values(RotationCase{0, false, true, false, true, false},
                                         RotationCase{90, true, false, true, true, false},
                                         RotationCase{180, false, false, true, false, true},
                                         RotationCase{270, true, true, false, false, true},
                                         RotationCase{-90, true, true, false, false, true}),
                         [](const auto& testCase) {
                           // Negative angles get a "minus" prefix, because gtest test names accept
                           // only letters, digits and underscores.
                           const int d = testCase.param.degrees;
                           return (d < 0 ? "minus" : "") + std::to_string(std::abs(d));
                         });

// An angle that is not a multiple of 90 is drawn flat, with ink more than twice as wide as it is
// tall. It also yields one diagnostic that names the angle.
TEST(TextRotation, OddAnglesAreDrawnUnrotatedWithADiagnostic) {
  TextItem item = textItem(kWide, "ABCDEFG");
  item.rotationDegrees = 45;
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image = render({item}, &diagnostics);
  const QRect ink = inkBounds(image);
  EXPECT_GT(ink.width(), ink.height() * 2);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].message.find("45"), std::string::npos);
}

// Thin letters with gaps between the words make the styles measurable. Bold must add more than a
// quarter to the inked pixel count.
TEST(TextStyle, ColourBoldUnderlineAndStrikeOutShowInTheInk) {
  const std::string text = "ii ii ii";
  TextItem plain = textItem(kWide, text, 14);
  const QImage plainImage = render({plain});
  const int plainInk = inkCount(plainImage);

  TextItem bold = plain;
  bold.font.bold = true;
  EXPECT_GT(inkCount(render({bold})), plainInk * 5 / 4);

  // A line under or through the text joins the gaps between the words: some pixel row is inked
  // across nearly the whole text.
  auto longestRow = [](const QImage& image) {
    const QRect ink = inkBounds(image);
    int longest = 0;
    int at = -1;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
      const int n = inkCount(image, QRect(ink.left(), y, ink.width(), 1));
      if (n > longest) longest = n, at = y;
    }
    return std::pair{double(longest) / ink.width(), at - ink.top()};
  };
  // In plain text the word gaps break every pixel row, so no row covers 60 % of the ink width.
  EXPECT_LT(longestRow(plainImage).first, 0.6);
  TextItem underline = plain;
  underline.font.underline = true;
  TextItem strike = plain;
  strike.font.strikeOut = true;
  const auto [underRatio, underRow] = longestRow(render({underline}));
  const auto [strikeRatio, strikeRow] = longestRow(render({strike}));
  EXPECT_GT(underRatio, 0.9);
  EXPECT_GT(strikeRatio, 0.9);
  EXPECT_GT(underRow, strikeRow) << "underline below the strike-out line";

  TextItem green = plain;
  green.font.color = 0x00A000;
  const QImage greenImage = render({green});
  // Pixels with a gray level under 200 count as ink. Every one of them, anti-aliased edges
  // included, must have green above both red and blue by more than 40.
  const QRect ink = inkBounds(greenImage, {}, 200);
  int greenish = 0, total = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y) {
    for (int x = ink.left(); x <= ink.right(); ++x) {
      const QColor c = greenImage.pixelColor(x, y);
      if (qGray(c.rgb()) >= 200) continue;
      ++total;
      if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++greenish;
    }
  }
  EXPECT_GT(total, 0);
  EXPECT_EQ(greenish, total);
}

// Each side is drawn alone in turn. The yellow fill shows at the centre, and only that side's
// mid-edge pixel is blue.
TEST(TextBox, FillAndFrameSidesWithTheirWidthAndColour) {
  const RectMm rect{10, 10, 40, 20};
  const QRect box = pixels(rect);
  const int midX = box.center().x(), midY = box.center().y();
  struct Side {
    const char* name;
    bool Frame::*flag;
    QPoint at;  // a pixel on that side
  };
  const Side sides[] = {{"left", &Frame::left, {box.left(), midY}},
                        {"right", &Frame::right, {box.right(), midY}},
                        {"top", &Frame::top, {midX, box.top()}},
                        {"bottom", &Frame::bottom, {midX, box.bottom()}}};
  for (const Side& drawn : sides) {
    SCOPED_TRACE(drawn.name);
    TextItem item = textItem(rect, "");
    item.fill = 0xFFFF00;
    item.frame.*drawn.flag = true;
    item.frame.widthMm = 1.0;
    item.frame.color = 0x0000FF;
    const QImage image = render({item});
    EXPECT_EQ(image.pixelColor(midX, midY), QColor(Qt::yellow));
    for (const Side& side : sides) {
      // Addresses identify the drawn side, since the table holds each side once.
      EXPECT_EQ(image.pixelColor(side.at) == QColor(Qt::blue), &side == &drawn) << side.name;
    }
  }
  // 1 mm wide, centred on the rectangle's edge; nothing outside it.
  TextItem item = textItem(rect, "");
  item.frame.left = true;
  item.frame.widthMm = 1.0;
  item.frame.color = 0x0000FF;
  const QImage image = render({item});
  int blue = 0;
  for (int x = box.left() - 20; x < box.left() + 20; ++x) {
    blue += test::near(image.pixelColor(x, midY), Qt::blue, 60) ? 1 : 0;
  }
  EXPECT_NEAR(mm(blue), 1.0, 0.15);
  EXPECT_EQ(image.pixelColor(box.left() - 10, midY), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(box.left() + 10, midY), QColor(Qt::white)) << "no fill asked";
}

// A horizontal 0.5 mm red line at y = 20 mm from x = 5 to 55 mm. The ends may overshoot by up to
// 0.4 mm, and its thickness is checked within 0.15 mm.
TEST(Lines, DrawnBetweenTheirEndsWithTheirWidth) {
  LineItem line;
  line.x1 = 5, line.y1 = 20, line.x2 = 55, line.y2 = 20;
  line.widthMm = 0.5;
  line.color = 0xFF0000;
  const QImage image = render({line});
  const QRect ink = inkBounds(image, {}, 200);
  EXPECT_NEAR(mm(ink.left()), 5.0, 0.4);
  EXPECT_NEAR(mm(ink.right()), 55.0, 0.4);
  EXPECT_NEAR(mm(ink.center().y()), 20.0, 0.15);
  EXPECT_NEAR(mm(ink.height()), 0.5, 0.15);
  EXPECT_TRUE(test::near(image.pixelColor(ink.center()), Qt::red, 10));

  LineItem diagonal = line;
  diagonal.y2 = 35;
  const QRect slanted = inkBounds(render({diagonal}), {}, 200);
  EXPECT_NEAR(mm(slanted.bottom()), 35.0, 0.5);
}

// The centre shows the green fill and the top edge shows a dark outline. Two pixels inside the
// corner are dark only for the square rectangle, because the rounded kinds cut the corner off.
TEST(Shapes, OutlineAndFillFollowTheKind) {
  const RectMm rect{10, 10, 40, 20};
  const QRect box = pixels(rect);
  for (ShapeKind kind : {ShapeKind::Rectangle, ShapeKind::RoundRectangle, ShapeKind::Ellipse}) {
    SCOPED_TRACE(int(kind));
    ShapeItem shape;
    shape.rect = rect;
    shape.kind = kind;
    shape.lineWidthMm = 0.5;
    shape.lineColor = 0x000000;
    shape.fill = 0x00FF00;
    const QImage image = render({shape});
    EXPECT_EQ(image.pixelColor(box.center()), QColor(Qt::green));
    EXPECT_LT(qGray(image.pixel(box.center().x(), box.top())), 80) << "outline on the top edge";
    const QColor corner = image.pixelColor(box.left() + 2, box.top() + 2);
    if (kind == ShapeKind::Rectangle) {
      EXPECT_LT(qGray(corner.rgb()), 80) << "square corner is outlined";
    } else {
      EXPECT_EQ(corner, QColor(Qt::white)) << "rounded corner is cut off";
    }
  }
  ShapeItem empty;
  empty.rect = rect;
  empty.lineWidthMm = 0;  // no outline, no fill: nothing
  EXPECT_TRUE(inkBounds(render({empty})).isNull());
}

// Encodes a solid-colour image as PNG bytes in memory, for use as a picture item's content.
QByteArray pngBytes(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct PictureCase {
  const char* name;
  bool keepAspectRatio;
  bool center;
  // A 2:1 picture kept at its aspect in a 40 × 30 mm box becomes 40 × 20 mm. Centring moves it
  // down by (30 − 20) / 2 = 5 mm.
  RectMm expected;  // where the red 2:1 picture lands in a 40 x 30 mm rectangle at (10, 5)
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class Pictures : public testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, ScaledIntoTheRectangle) {
  const QByteArray png = pngBytes(200, 100, Qt::red);
  PictureItem picture;
  picture.rect = {10, 5, 40, 30};
  picture.bytes.assign(png.constData(), std::size_t(png.size()));
  picture.keepAspectRatio = GetParam().keepAspectRatio;
  picture.center = GetParam().center;
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image = render({picture}, &diagnostics);
  EXPECT_TRUE(diagnostics.empty());
  // The picture's edges must lie within 3 pixels of the expected rectangle, and its middle must be
  // pure red.
  const QRect ink = inkBounds(image, {}, 200);
  const QRect expected = pixels(GetParam().expected);
  EXPECT_NEAR(ink.left(), expected.left(), 3);
  EXPECT_NEAR(ink.top(), expected.top(), 3);
  EXPECT_NEAR(ink.right(), expected.right(), 3);
  EXPECT_NEAR(ink.bottom(), expected.bottom(), 3);
  EXPECT_EQ(image.pixelColor(ink.center()), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pictures,
    testing::Values(PictureCase{"Stretched", false, false, {10, 5, 40, 30}},
                    PictureCase{"KeepAspectTopLeft", true, false, {10, 5, 40, 20}},
                    PictureCase{"KeepAspectCentred", true, true, {10, 10, 40, 20}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Item indexes count from zero within the page, after the empty text item at 0, while page numbers
// start at 1. Both broken pictures leave the page white.
TEST(Pictures, UnreadableBytesLeaveTheRectangleBlankAndSayWhich) {
  PictureItem picture;
  picture.rect = {10, 5, 40, 30};
  picture.bytes = "\x89PNG but not really";
  PictureItem empty = picture;
  empty.bytes.clear();
  std::vector<RenderDiagnostic> diagnostics;
  const QImage image =
      renderPageImage(page(60, 40, {textItem(kWide, ""), picture, empty}), kDpi, &diagnostics);
  EXPECT_TRUE(inkBounds(image).isNull());
  ASSERT_EQ(diagnostics.size(), 2u);
  EXPECT_EQ(diagnostics[0].item, 1u);
  EXPECT_EQ(diagnostics[0].page, 1);
  EXPECT_NE(diagnostics[0].message.find("not a readable image"), std::string::npos);
  EXPECT_EQ(diagnostics[1].item, 2u);
}

// Paints into a painter that the caller already scaled by 0.5, on an image at 11811 dots per metre
// (300 dpi). The item at 40 mm, 20 mm lands at 20 mm, 10 mm with half its 20 mm width. The
// painter's transform must be restored afterwards.
TEST(PaintPage, LeavesThePainterAsItWasAndPaintsInItsTransform) {
  QImage image(709, 472, QImage::Format_RGB32);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(0.5, 0.5);  // the preview zooms out like this
  const QTransform before = painter.transform();
  TextItem item = textItem({40, 20, 20, 10}, "");
  item.fill = 0x000000;
  const auto diagnostics = paintPage(painter, page(60, 40, {item}), 3);
  EXPECT_TRUE(diagnostics.empty());
  EXPECT_EQ(painter.transform(), before);
  painter.end();
  const QRect ink = inkBounds(image);
  EXPECT_NEAR(mm(ink.left()), 20.0, 0.2);
  EXPECT_NEAR(mm(ink.top()), 10.0, 0.2);
  EXPECT_NEAR(mm(ink.width()), 10.0, 0.2);
}

}  // namespace
}  // namespace zt::print
