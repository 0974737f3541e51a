#include "printserver/render/barcode_painter.h"

#include <zint.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace zt::print::detail {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

int symbologyOf(BarcodeKind kind) {
  switch (kind) {
    case BarcodeKind::Ean13:
    case BarcodeKind::Ean8:
      return BARCODE_EANX;
    case BarcodeKind::Code128:
      return BARCODE_CODE128;
    case BarcodeKind::Code39:
      return BARCODE_CODE39;
    case BarcodeKind::UpcA:
      return BARCODE_UPCA;
    case BarcodeKind::Interleaved2of5:
      return BARCODE_C25INTER;
    case BarcodeKind::QrCode:
      return BARCODE_QRCODE;
  }
  return BARCODE_CODE128;
}

// zint picks the EAN variant from the length (8 digits give EAN-8, 5 an add-on) and pads UPC-A
// with zeros, so a short or long number would print a different, valid-looking symbol. The
// lengths are held here: without and with the check digit.
std::string lengthProblem(BarcodeKind kind, const std::string& data) {
  std::size_t shortest = 0;
  switch (kind) {
    case BarcodeKind::Ean13:
      shortest = 12;
      break;
    case BarcodeKind::Ean8:
      shortest = 7;
      break;
    case BarcodeKind::UpcA:
      shortest = 11;
      break;
    default:
      return {};
  }
  if (data.size() == shortest || data.size() == shortest + 1) return {};
  return std::string(barcodeKindName(kind)) + " takes " + std::to_string(shortest) + " or " +
         std::to_string(shortest + 1) + " digits, not " + std::to_string(data.size()) +
         " characters";
}

// zint's colour codes: -1 (or 0) the foreground, 1 to 8 cyan, blue, magenta, red, yellow,
// green, black, white.
QColor zintColor(int code) {
  static const QRgb kColors[] = {0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000,
                                 0xFFFF00, 0x00FF00, 0x000000, 0xFFFFFF};
  if (code >= 1 && code <= 8) return QColor(kColors[code - 1]);
  return Qt::black;
}

// Where zint's vector units land in the box. Bars stretch to fill it; the human-readable text
// keeps the proportions it has to the bar width so it is neither squashed nor stretched.
struct Placement {
  double left = 0, top = 0;
  double sx = 1;         // box units per vector unit, across
  double sy = 1;         // down, for the bars
  double textScale = 1;  // down and font size, below barsBottom
  double barsBottom = std::numeric_limits<double>::max();

  double x(double vx) const { return left + vx * sx; }
  double y(double vy) const {
    if (vy <= barsBottom) return top + vy * sy;
    return top + barsBottom * sy + (vy - barsBottom) * textScale;
  }
};

Placement place(const zint_vector& vector, const QRectF& box, bool fixedRatio) {
  Placement at;
  at.left = box.left();
  at.top = box.top();
  const double vw = vector.width;
  const double vh = vector.height;
  if (fixedRatio) {  // square modules (QR): same scale both ways, centred
    const double s = std::min(box.width() / vw, box.height() / vh);
    at.sx = at.sy = at.textScale = s;
    at.left += (box.width() - vw * s) / 2;
    at.top += (box.height() - vh * s) / 2;
    return at;
  }
  at.sx = box.width() / vw;
  at.sy = at.textScale = box.height() / vh;
  if (vector.strings == nullptr) return at;
  // The shortest bar ends where the text band starts (EAN guard bars reach into it).
  double bottom = vh;
  for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
    bottom = std::min(bottom, double(r->y + r->height));
  }
  const double band = vh - bottom;
  if (band <= 0 || bottom <= 0) return at;
  // Text never takes more than about half a short, wide box.
  at.textScale = std::min(at.sx, box.height() * 0.45 / band);
  at.sy = (box.height() - band * at.textScale) / bottom;
  at.barsBottom = bottom;
  return at;
}

void drawHexagon(QPainter& painter, const Placement& at, const zint_vector_hexagon& hex) {
  // Pointed top at rotation 0 and 180, flat top at 90 and 270.
  const double start = (hex.rotation == 90 || hex.rotation == 270) ? 0 : 30;
  QPolygonF polygon;
  for (int corner = 0; corner < 6; ++corner) {
    const double angle = (start + 60.0 * corner) * std::numbers::pi / 180;
    const double r = hex.diameter / 2;
    polygon << QPointF(at.x(hex.x + r * std::cos(angle)), at.y(hex.y + r * std::sin(angle)));
  }
  painter.drawPolygon(polygon);
}

void drawCircle(QPainter& painter, const Placement& at, const zint_vector_circle& circle) {
  const QColor color = circle.colour ? QColor(Qt::white) : QColor(Qt::black);
  const double r = circle.diameter / 2;
  const QRectF disc(QPointF(at.x(circle.x - r), at.y(circle.y - r)),
                    QPointF(at.x(circle.x + r), at.y(circle.y + r)));
  painter.save();
  if (circle.width > 0) {  // a ring: width is its stroke
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, circle.width * at.sx));
  } else {
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
  }
  painter.drawEllipse(disc);
  painter.restore();
}

void drawString(QPainter& painter, const Placement& at, const zint_vector_string& string,
                const FontSpec& spec) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(string.text));
  const double dpi = painter.device()->logicalDpiY();
  QFont font(QString::fromStdString(spec.family));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  // zint's font size is the em height in vector units.
  double pixels = string.fsize * at.textScale;
  font.setPointSizeF(std::max(pixels * 72 / dpi, 0.5));
  // Narrower than zint suggests: the digits must stay under their half of the bars.
  const double room = string.width * at.sx;
  const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  if (room > 0 && wide > room) {
    pixels *= room / wide;
    font.setPointSizeF(std::max(pixels * 72 / dpi, 0.5));
  }
  const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  painter.save();
  painter.translate(at.x(string.x), at.y(string.y));  // the baseline's anchor
  painter.rotate(string.rotation);
  double x = -advance / 2;               // 0: centred
  if (string.halign == 1) x = 0;         // left
  if (string.halign == 2) x = -advance;  // right
  painter.setFont(font);
  painter.setPen(QColor(QRgb(spec.color & 0xFFFFFFu)));
  painter.drawText(QPointF(x, 0), text);
  painter.restore();
}

}  // namespace

const char* barcodeKindName(BarcodeKind kind) {
  switch (kind) {
    case BarcodeKind::Ean13:
      return "EAN-13";
    case BarcodeKind::Ean8:
      return "EAN-8";
    case BarcodeKind::Code128:
      return "Code 128";
    case BarcodeKind::Code39:
      return "Code 39";
    case BarcodeKind::UpcA:
      return "UPC-A";
    case BarcodeKind::Interleaved2of5:
      return "Interleaved 2 of 5";
    case BarcodeKind::QrCode:
      return "QR code";
  }
  return "barcode";
}

BarcodeOutcome paintBarcode(QPainter& painter, const QRectF& box, const BarcodeItem& item) {
  if (auto problem = lengthProblem(item.kind, item.data); !problem.empty()) {
    return {false, problem};
  }
  if (item.data.size() > std::size_t(std::numeric_limits<int>::max())) {
    return {false, "data is too long"};
  }
  Symbol symbol(ZBarcode_Create());
  if (!symbol) return {false, "out of memory"};
  symbol->symbology = symbologyOf(item.kind);
  symbol->input_mode = UNICODE_MODE;  // our texts are UTF-8
  symbol->show_hrt = item.showText ? 1 : 0;

  // Encoding and the vector output both finish before anything is painted: data refused at
  // either step leaves the rectangle blank rather than half a symbol.
  const auto* data = reinterpret_cast<const unsigned char*>(item.data.data());
  int rc = ZBarcode_Encode(symbol.get(), data, int(item.data.size()));
  if (rc < ZINT_ERROR) rc = std::max(rc, ZBarcode_Buffer_Vector(symbol.get(), 0));
  if (rc >= ZINT_ERROR || symbol->vector == nullptr) {
    return {false, symbol->errtxt[0] ? symbol->errtxt : "zint could not draw the symbol"};
  }
  const zint_vector& vector = *symbol->vector;
  if (!(vector.width > 0 && vector.height > 0)) return {false, "zint drew an empty symbol"};

  const bool fixedRatio = ZBarcode_Cap(symbol->symbology, ZINT_CAP_FIXED_RATIO) != 0;
  const Placement at = place(vector, box, fixedRatio);

  painter.save();
  // Bars are axis-aligned rectangles: without antialiasing they stay solid black on a raster
  // device instead of getting grey edges a scanner may misread.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
    painter.setBrush(zintColor(r->colour));
    painter.drawRect(QRectF(QPointF(at.x(r->x), at.y(r->y)),
                            QPointF(at.x(r->x + r->width), at.y(r->y + r->height))));
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::black);
  for (const zint_vector_hexagon* h = vector.hexagons; h; h = h->next) {
    drawHexagon(painter, at, *h);
  }
  for (const zint_vector_circle* c = vector.circles; c; c = c->next) drawCircle(painter, at, *c);
  for (const zint_vector_string* s = vector.strings; s; s = s->next) {
    drawString(painter, at, *s, item.font);
  }
  painter.restore();
  // A warning (symbol drawn, but e.g. not fully standard) is still worth a note. An ECI is not:
  // zint adds one whenever the text needs a code page (Turkish letters in a QR code).
  const bool note = rc != 0 && rc != ZINT_WARN_USES_ECI && symbol->errtxt[0];
  return {true, note ? symbol->errtxt : ""};
}

}  // namespace zt::print::detail
