#pragma once
// The hand-held printer's design rows (TBLPRINTER: field code ISLEM, PRNDATA "caption(column,row,
// width,decimals)") as far as both the server's design screen and the terminal's printer read
// them: the parsed PRNDATA and where the design puts its document lines.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::handheld {

// One parsed PRNDATA. The caption is everything before the first "(" as typed; the numbers
// inside the parentheses are split at ",", trimmed and read as whole numbers, a missing or
// unreadable one being 0 and one beyond the range of int held at its end (still off the page).
// Without "(" the caption is empty and the numbers are 0.
struct TPrinterLineData {
  std::string caption;
  int column = 0;    // counting from 1
  int row = 0;       // counting from 0
  int width = 0;     // 0 = no width
  int decimals = 0;  // for numbers
};
TPrinterLineData parsePrinterLine(std::string_view prndata);

inline constexpr int kDefaultPageLength = 60;

// Where a design puts the document lines. The first line of a page goes to firstRow (one row
// lower under the carried total, on the pages after the first) and each next one further down,
// as long as it starts at most `height` rows below firstRow. A line's fields keep their own rows
// shifted by the line's distance from firstRow, so a line reaches down to deepestRow shifted the
// same.
struct LineArea {
  int pageLength = kDefaultPageLength;  // code 0, P1
  int firstRow = 0;                     // P2 of the last row with a code 12-26
  int height = 0;                       // code 2, P1
  int deepestRow = 0;                   // the largest P2 of the line fields (12-26, 51, 52)
  bool hasLineFields = false;           // without them no line is drawn, so none can be lost
};

// The line area of a design's rows (field code, PRNDATA) in query order.
LineArea lineAreaOf(const std::vector<std::pair<int, std::string>>& rows);

// How many rows the lowest line of a page can reach below the page's last row; 0 when every
// line stays on the page or the design draws no line fields.
long long lineAreaOverflow(const LineArea& area);

// The largest height at which every line stays on the page (0 when even one line per page
// leaves it).
int fittingLineAreaHeight(const LineArea& area);

}  // namespace zt::handheld
