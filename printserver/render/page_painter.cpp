#include "printserver/render/page_painter.h"

#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "printserver/render/barcode_painter.h"

namespace zt::print {
namespace {

constexpr double kMmPerInch = 25.4;

QColor toColor(Rgb rgb) {
  return QColor(QRgb(rgb & 0xFFFFFFu));
}

// Millimetres to the device's units. Fonts are given in points and Qt scales them with the same
// logical resolution, so texts and geometry agree on every device without scaling the painter
// (scaled painters make Qt measure text at a tiny nominal size and round it badly).
struct DeviceMap {
  double perMmX = 1;
  double perMmY = 1;

  explicit DeviceMap(const QPaintDevice& device)
      : perMmX(device.logicalDpiX() / kMmPerInch), perMmY(device.logicalDpiY() / kMmPerInch) {}

  QRectF rect(const RectMm& r) const {
    return {r.left * perMmX, r.top * perMmY, r.width * perMmX, r.height * perMmY};
  }
  QPointF point(double xMm, double yMm) const { return {xMm * perMmX, yMm * perMmY}; }
  double length(double mm) const { return mm * (perMmX + perMmY) / 2; }
};

// Line widths of zero or less mean the thinnest line the device can draw.
QPen linePen(const DeviceMap& map, double widthMm, Rgb color) {
  QPen pen(toColor(color));
  pen.setWidthF(widthMm > 0 ? map.length(widthMm) : 0);
  pen.setCosmetic(widthMm <= 0);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QFont makeFont(const FontSpec& spec) {
  QFont font(QString::fromStdString(spec.family));
  font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 1);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setStrikeOut(spec.strikeOut);
  return font;
}

// Turns the painter so that a box drawn at the returned rectangle lands in rect rotated by the
// given counter-clockwise angle. Angles other than quarter turns are refused (nullopt).
std::optional<QRectF> turnInto(QPainter& painter, const QRectF& rect, int degrees) {
  const int turn = ((degrees % 360) + 360) % 360;
  if (turn % 90 != 0) return std::nullopt;
  if (turn == 0) return rect;
  painter.translate(rect.center());
  painter.rotate(-turn);  // Qt turns clockwise on a y-down device
  const bool sideways = turn == 90 || turn == 270;
  const double w = sideways ? rect.height() : rect.width();
  const double h = sideways ? rect.width() : rect.height();
  return QRectF(-w / 2, -h / 2, w, h);
}

std::string rotationMessage(int degrees) {
  return "rotation of " + std::to_string(degrees) +
         " degrees is not a quarter turn; drawn unrotated";
}

class PagePainter {
 public:
  PagePainter(QPainter& painter, int pageNumber)
      : p_(painter), map_(*painter.device()), page_(pageNumber) {}

  void paint(const LaidOutPage& page) {
    for (std::size_t i = 0; i < page.items.size(); ++i) {
      item_ = i;
      p_.save();
      std::visit([this](const auto& item) { draw(item); }, page.items[i]);
      p_.restore();
    }
  }

  std::vector<RenderDiagnostic> diagnostics() && { return std::move(diagnostics_); }

 private:
  void report(std::string message) { diagnostics_.push_back({page_, item_, std::move(message)}); }

  QRectF turned(const QRectF& rect, int degrees) {
    if (auto box = turnInto(p_, rect, degrees)) return *box;
    report(rotationMessage(degrees));
    return rect;
  }

  void draw(const TextItem& text) {
    const QRectF rect = map_.rect(text.rect);
    if (text.fill) p_.fillRect(rect, toColor(*text.fill));
    if (!text.text.empty() && rect.width() > 0 && rect.height() > 0) {
      p_.save();
      p_.setClipRect(rect, Qt::IntersectClip);
      // The gaps keep the text off the frame; a box too small for them keeps the whole rectangle.
      const double gapX = std::min(text.gapXMm, text.rect.width / 2);
      const double gapY = std::min(text.gapYMm, text.rect.height / 2);
      const RectMm inner{text.rect.left + gapX, text.rect.top + gapY, text.rect.width - 2 * gapX,
                         text.rect.height - 2 * gapY};
      drawTextBox(text, turned(map_.rect(inner), text.rotationDegrees));
      p_.restore();
    }
    drawFrame(text.frame, rect);
  }

  void drawTextBox(const TextItem& text, const QRectF& box) {
    QString content = QString::fromUtf8(text.text.data(), qsizetype(text.text.size()));
    content.remove(QLatin1Char('\r'));
    content.replace(QLatin1Char('\n'), QChar::LineSeparator);

    Qt::Alignment align = Qt::AlignLeft;
    switch (text.hAlign) {
      case HAlign::Left:
        align = Qt::AlignLeft;
        break;
      case HAlign::Center:
        align = Qt::AlignHCenter;
        break;
      case HAlign::Right:
        align = Qt::AlignRight;
        break;
      // Qt leaves the last line of a paragraph and lines ended by "\n" ragged, as a reader
      // expects.
      case HAlign::Justify:
        align = Qt::AlignJustify;
        break;
    }
    QTextOption option(align);
    // A word longer than the box is broken rather than cut off at the box's edge.
    option.setWrapMode(text.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);

    // Measured for the device painted on: a PDF's 1200 dpi metrics differ from the screen's.
    QTextLayout layout(content, makeFont(text.font), p_.device());
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(box.width());
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();

    double top = box.top();
    if (text.vAlign == VAlign::Center) top += (box.height() - height) / 2;
    if (text.vAlign == VAlign::Bottom) top += box.height() - height;
    p_.setPen(toColor(text.font.color));
    layout.draw(&p_, QPointF(box.left(), top));
  }

  void drawFrame(const Frame& frame, const QRectF& r) {
    if (!frame.left && !frame.right && !frame.top && !frame.bottom) return;
    p_.setPen(linePen(map_, frame.widthMm, frame.color));
    if (frame.top) p_.drawLine(r.topLeft(), r.topRight());
    if (frame.bottom) p_.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.left) p_.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.right) p_.drawLine(r.topRight(), r.bottomRight());
  }

  void draw(const LineItem& line) {
    p_.setPen(linePen(map_, line.widthMm, line.color));
    p_.drawLine(map_.point(line.x1, line.y1), map_.point(line.x2, line.y2));
  }

  void draw(const ShapeItem& shape) {
    const QRectF rect = map_.rect(shape.rect);
    p_.setRenderHint(QPainter::Antialiasing, shape.kind != ShapeKind::Rectangle);
    if (shape.lineWidthMm > 0) {
      p_.setPen(linePen(map_, shape.lineWidthMm, shape.lineColor));
    } else {
      p_.setPen(Qt::NoPen);
    }
    p_.setBrush(shape.fill ? QBrush(toColor(*shape.fill)) : QBrush(Qt::NoBrush));
    switch (shape.kind) {
      case ShapeKind::Rectangle:
        p_.drawRect(rect);
        break;
      case ShapeKind::RoundRectangle: {
        // Corners scale with the shape, a fifth of its shorter side.
        const double radius = std::min(rect.width(), rect.height()) / 5;
        p_.drawRoundedRect(rect, radius, radius);
        break;
      }
      case ShapeKind::Ellipse:
        p_.drawEllipse(rect);
        break;
    }
  }

  void draw(const PictureItem& picture) {
    const QRectF rect = map_.rect(picture.rect);
    if (picture.bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
      report("picture is too large to read");
      return;
    }
    const QImage image =
        QImage::fromData(QByteArrayView(picture.bytes.data(), qsizetype(picture.bytes.size())));
    if (image.isNull()) {
      report(picture.bytes.empty() ? "picture has no data"
                                   : "picture data is not a readable image (PNG, JPEG, BMP)");
      return;
    }
    if (rect.width() <= 0 || rect.height() <= 0) return;
    QRectF target = rect;
    if (picture.keepAspectRatio) {
      const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
      target = QRectF(rect.topLeft(), size);
      if (picture.center) target.moveCenter(rect.center());
    }
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p_.drawImage(target, image);
  }

  void draw(const BarcodeItem& barcode) {
    const QRectF rect = map_.rect(barcode.rect);
    if (rect.width() <= 0 || rect.height() <= 0) {
      report(std::string(detail::barcodeKindName(barcode.kind)) + " has an empty rectangle");
      return;
    }
    const QRectF box = turned(rect, barcode.rotationDegrees);
    const detail::BarcodeOutcome outcome = detail::paintBarcode(p_, box, barcode);
    if (!outcome.message.empty()) {
      report(std::string(detail::barcodeKindName(barcode.kind)) + " \"" + barcode.data +
             "\": " + outcome.message);
    }
  }

  QPainter& p_;
  DeviceMap map_;
  int page_;
  std::size_t item_ = 0;
  std::vector<RenderDiagnostic> diagnostics_;
};

}  // namespace

std::vector<RenderDiagnostic> paintPage(QPainter& painter, const LaidOutPage& page,
                                        int pageNumber) {
  if (painter.device() == nullptr) return {{pageNumber, 0, "painter is not active"}};
  PagePainter pagePainter(painter, pageNumber);
  pagePainter.paint(page);
  return std::move(pagePainter).diagnostics();
}

QImage renderPageImage(const LaidOutPage& page, int dpi,
                       std::vector<RenderDiagnostic>* diagnostics) {
  auto fail = [&](std::string message) {
    if (diagnostics) diagnostics->push_back({1, 0, std::move(message)});
    return QImage();
  };
  const double width = std::round(page.widthMm / kMmPerInch * dpi);
  const double height = std::round(page.heightMm / kMmPerInch * dpi);
  // A preview beyond this is a mistake in the page or the resolution, not a real page.
  constexpr double kMaxSide = 32000;
  if (dpi <= 0 || !(width >= 1 && height >= 1) || width > kMaxSide || height > kMaxSide) {
    return fail("page of " + std::to_string(page.widthMm) + " x " + std::to_string(page.heightMm) +
                " mm cannot be drawn at " + std::to_string(dpi) + " dpi");
  }
  QImage image(int(width), int(height), QImage::Format_RGB32);
  if (image.isNull()) return fail("not enough memory for the page image");
  // The image's resolution is what paintPage maps millimetres and points with.
  const int dotsPerMeter = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);

  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  auto found = paintPage(painter, page);
  painter.end();
  if (diagnostics) diagnostics->insert(diagnostics->end(), found.begin(), found.end());
  return image;
}

}  // namespace zt::print
