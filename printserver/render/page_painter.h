#pragma once
// Painting laid-out report pages on a Qt paint device: a PDF writer, a printer, or an image for
// the preview and the tests. Positions in the page model are millimetres; the painter's device
// resolution decides how many device units that is, so one page model prints the same on a
// 203 dpi label printer, a 1200 dpi PDF and a 96 dpi preview.
//
// Threads: QPainter on a QImage, a QPdfWriter or a QPrinter may be used off the GUI thread in
// Qt 6, but fonts need a QGuiApplication to exist. The print server calls everything here from
// one worker thread at a time (its jobs are serialised); two threads must not share a painter.
#include <QImage>
#include <cstddef>
#include <string>
#include <vector>

#include "printserver/design/page_items.h"

class QPainter;

namespace zt::print {

// Something on a page that could not be drawn as designed (an unreadable picture, data a
// barcode symbology refuses). The page is still printed; the item's rectangle stays blank.
struct RenderDiagnostic {
  int page = 1;          // 1-based page number
  std::size_t item = 0;  // index into the page's items
  std::string message;
  friend bool operator==(const RenderDiagnostic&, const RenderDiagnostic&) = default;
};

// Paints every item of the page, in order, on the painter's device. Millimetres are mapped with
// the device's logical resolution, on top of whatever transform the painter already has (the
// preview zooms that way). The painter's state is left as it was found.
[[nodiscard]] std::vector<RenderDiagnostic> paintPage(QPainter& painter, const LaidOutPage& page,
                                                      int pageNumber = 1);

// The page painted on a white image of the given resolution. A null image when the size is
// unusable (no area, or too large to allocate); the reason goes to the diagnostics.
QImage renderPageImage(const LaidOutPage& page, int dpi,
                       std::vector<RenderDiagnostic>* diagnostics = nullptr);

}  // namespace zt::print
