#pragma once
// Barcodes through libzint's vector output, so PDFs and high-resolution printers get sharp bars
// instead of a scaled bitmap. Internal to the page painter.
#include <QRectF>
#include <string>

#include "printserver/design/page_items.h"

class QPainter;

namespace zt::print::detail {

struct BarcodeOutcome {
  bool drawn = false;
  std::string message;  // why nothing was drawn, or zint's warning when it was
};

// Encodes item.data and paints the symbol into box (device units, unrotated: the caller has
// already turned the painter). Nothing at all is painted when the data is refused.
BarcodeOutcome paintBarcode(QPainter& painter, const QRectF& box, const BarcodeItem& item);

// "EAN-13", "Code 128", ... for messages.
const char* barcodeKindName(BarcodeKind kind);

}  // namespace zt::print::detail
