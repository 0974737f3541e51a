#pragma once
// The page the hand-held layout draws on: a fixed grid of Windows-1254 bytes. Whatever falls
// outside the grid is dropped, so a design can never write past it.
#include <string_view>

#include "mobile/printing/handheld_layout.h"

namespace zt::mobile::printing {

class PrinterPageCanvas {
 public:
  // length >= 1 lines of width >= 2 spaces (the design's values, already clamped).
  PrinterPageCanvas(int length, int width);

  void clear();

  // Overwrites from `column` (counting from 1) on `row` (counting from 0). Rows outside the
  // page and columns below 1 draw nothing; bytes that would reach the last column or beyond are
  // dropped, so the last column always stays a space.
  void putText(long long row, long long column, std::string_view bytes);

  // Like putText, but a number is never shown cut: when its digits would reach the last
  // column, the part of the stretch that is visible shows '*' instead.
  void putNumber(long long row, long long column, std::string_view bytes);

  const PrinterPage& lines() const { return lines_; }

 private:
  bool visible(long long row, long long column) const;
  long long usableColumns() const { return width_ - 1; }

  int width_;
  PrinterPage lines_;
};

}  // namespace zt::mobile::printing
