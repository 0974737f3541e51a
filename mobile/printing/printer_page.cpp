/*
 * Keeps a page as a vector of equal-width lines of spaces. putText and putNumber share visible()
 * to drop anything off the grid, and both stop one column short of the width. clear() blanks the
 * page so it can be drawn again.
 */
#include "mobile/printing/printer_page.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace zt::mobile::printing {

PrinterPageCanvas::PrinterPageCanvas(int length, int width)
    : width_(width),
      lines_(static_cast<std::size_t>(length), std::string(static_cast<std::size_t>(width), ' ')) {}

void PrinterPageCanvas::clear() {
  for (std::string& line : lines_) std::fill(line.begin(), line.end(), ' ');
}

bool PrinterPageCanvas::visible(long long row, long long column) const {
  return row >= 0 && row < static_cast<long long>(lines_.size()) && column >= 1 &&
         column - 1 < usableColumns();
}

void PrinterPageCanvas::putText(long long row, long long column, std::string_view bytes) {
  if (!visible(row, column)) return;
  const long long start = column - 1;
  // Example: width 20 gives 19 usable columns. Text at column 15 starts at index 14 and keeps at
  // most 5 bytes, so index 19 stays a space.
  const auto count = static_cast<std::size_t>(
      std::min(static_cast<long long>(bytes.size()), usableColumns() - start));
  lines_[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(start), count,
                                                bytes.substr(0, count));
}

void PrinterPageCanvas::putNumber(long long row, long long column, std::string_view bytes) {
  if (!visible(row, column)) return;
  // Only the last non-blank byte decides: trailing blanks may be cut, but a digit past the edge
  // fills from the column to the edge with stars.
  const std::size_t lastDigit = bytes.find_last_not_of(' ');
  if (lastDigit == std::string_view::npos) return;
  const long long start = column - 1;
  if (start + static_cast<long long>(lastDigit) < usableColumns()) {
    putText(row, column, bytes);
    return;
  }
  const auto count = static_cast<std::size_t>(usableColumns() - start);
  lines_[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(start), count, count, '*');
}

}  // namespace zt::mobile::printing
