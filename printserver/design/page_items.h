#pragma once
// A report laid out into pages: what the renderer draws, already placed. Positions and sizes are
// millimetres from the page's top-left corner (margins already applied); texts are final (every
// expression evaluated, every display format applied). The renderer adds nothing of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zt::print {

struct RectMm {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const RectMm&, const RectMm&) = default;
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

struct FontSpec {
  std::string family = "Arial";
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Rgb color = 0x000000;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Which sides of an object's rectangle get a line.
struct Frame {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
  double widthMm = 0.26;  // one pixel at 96 dpi
  Rgb color = 0x000000;
  friend bool operator==(const Frame&, const Frame&) = default;
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

struct TextItem {
  RectMm rect;
  std::string text;  // UTF-8; "\n" separates lines
  FontSpec font;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wordWrap = true;
  std::optional<Rgb> fill;  // background; none = transparent
  Frame frame;
  int rotationDegrees = 0;  // 0, 90, 180 or 270, counter-clockwise
  double gapXMm = 0;        // space between the rectangle's sides and the text
  double gapYMm = 0;
};

// A straight line from (x1, y1) to (x2, y2).
struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double widthMm = 0.26;
  Rgb color = 0x000000;
};

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse };

struct ShapeItem {
  RectMm rect;
  ShapeKind kind = ShapeKind::Rectangle;
  double lineWidthMm = 0.26;
  Rgb lineColor = 0x000000;
  std::optional<Rgb> fill;
};

// An image file's bytes (PNG, JPEG, BMP), scaled into the rectangle.
struct PictureItem {
  RectMm rect;
  std::string bytes;
  bool keepAspectRatio = true;
  bool center = false;
};

enum class BarcodeKind { Ean13, Ean8, Code128, Code39, UpcA, Interleaved2of5, QrCode };

struct BarcodeItem {
  RectMm rect;
  BarcodeKind kind = BarcodeKind::Code128;
  std::string data;      // what the symbol encodes
  bool showText = true;  // the human-readable digits under the bars
  int rotationDegrees = 0;
  FontSpec font;  // of the human-readable text
};

using PageItem = std::variant<TextItem, LineItem, ShapeItem, PictureItem, BarcodeItem>;

struct LaidOutPage {
  double widthMm = 210;
  double heightMm = 297;
  bool landscape = false;  // width and height are already swapped when true
  std::vector<PageItem> items;
};

struct LaidOutReport {
  std::vector<LaidOutPage> pages;
  // Why nothing was laid out: a query of the design could not run. Then there are no pages and
  // the job fails with this text rather than print without the query's rows.
  std::string failure;
};

}  // namespace zt::print
