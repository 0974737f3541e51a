// Printer designs as the terminal keeps them in TBLPRINTER: parsing PRNDATA and taking the
// layout values out of the rows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/number_text.h"
#include "mobile/core/local_database.h"
#include "mobile/printing/handheld_layout.h"
#include "mobile/printing/printer_field_codes.h"

namespace zt::mobile::printing {
namespace {

// Bounds that keep a bad design row from allocating without limit: a page never has more lines
// or columns than these (a page line goes to the printer through a 257-byte buffer).
constexpr int kMaxPageLength = 1000;
constexpr int kMaxPageWidth = 256;

}  // namespace

PrinterLayout clampedLayout(PrinterLayout layout) {
  layout.pageLength = std::clamp(layout.pageLength, 1, kMaxPageLength);
  layout.pageWidth = std::clamp(layout.pageWidth, 2, kMaxPageWidth);
  layout.lineAreaHeight = std::clamp(layout.lineAreaHeight, 0, layout.pageLength);
  layout.blankRowsBetweenLines = std::clamp(layout.blankRowsBetweenLines, 0, layout.pageLength);
  // One row beyond an edge is still outside the page: the carried total is then not drawn.
  layout.lineAreaFirstRow = std::clamp(layout.lineAreaFirstRow, -1, layout.pageLength);
  layout.lineAreaDepth = std::clamp(layout.lineAreaDepth, 0, layout.pageLength);
  // A line area reaching past the page would lose its last lines off the page while the carried
  // total still counts them: it ends where the page does, and the rest flows onto the next page.
  layout.lineAreaHeight = std::min(
      layout.lineAreaHeight, handheld::fittingLineAreaHeight(
                                 {layout.pageLength, layout.lineAreaFirstRow, layout.lineAreaHeight,
                                  layout.lineAreaFirstRow + layout.lineAreaDepth, true}));
  layout.carriedCaptionColumn = std::clamp(layout.carriedCaptionColumn, 0, layout.pageWidth);
  layout.carriedColumn = std::clamp(layout.carriedColumn, 0, layout.pageWidth);
  layout.carriedDecimals = std::clamp(layout.carriedDecimals, 0, layout.pageWidth);
  return layout;
}

PrinterDesign makePrinterDesign(int number, const std::vector<std::pair<int, std::string>>& rows) {
  PrinterDesign design;
  design.number = number;
  PrinterLayout& layout = design.layout;
  for (const auto& [islem, prnData] : rows) {
    const TPrinterLineData data = parsePrinterLine(prnData);
    switch (islem) {
      case field::kPageLength:
        layout.pageLength = data.column;
        continue;  // layout only, never drawn
      case field::kPageWidth:
        layout.pageWidth = data.column;
        continue;
      case field::kLineAreaHeight:
        layout.lineAreaHeight = data.column;
        continue;
      case field::kBlankRowsBetweenLines:
        layout.blankRowsBetweenLines = data.column;
        break;
      default:
        break;
    }
    if (islem >= field::kLineNumber && islem <= field::kLineTotal) {
      layout.lineAreaFirstRow = data.row;
    }
    if (islem == field::kItemName) layout.carriedCaptionColumn = data.column;
    if (islem == field::kLineTotal) {
      layout.carriedColumn = data.column;
      layout.carriedDecimals = data.decimals;
    }
    design.rows.push_back({islem, prnData, data});
  }
  const handheld::LineArea area = handheld::lineAreaOf(rows);
  layout.lineAreaDepth = static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{area.deepestRow} - area.firstRow, 0, std::numeric_limits<int>::max()));
  layout = clampedLayout(layout);
  return design;
}

PrinterDesign readPrinterDesign(LocalDatabase& db, int number) {
  const QueryResult result = db.query(
      "Select * from TBLPRINTER WHERE PRNTYPE = " + formatInteger(number) + " ORDER BY ID");
  std::vector<std::pair<int, std::string>> rows;
  rows.reserve(result.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    // A code beyond int is no code of the design language: held at the end, it is ignored.
    const int islem = static_cast<int>(std::clamp<std::int64_t>(result.integer(i, "ISLEM"),
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
    rows.emplace_back(islem, result.text(i, "PRNDATA"));
  }
  return makePrinterDesign(number, rows);
}

}  // namespace zt::mobile::printing
