#pragma once
// Laying out an invoice for the hand-held printer: the printer design downloaded into
// TBLPRINTER (one row per field: the field code ISLEM and PRNDATA "caption(column,row,width,
// decimals)") turned into pages of plain text lines in the printer's code page (Windows-1254).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/handheld_design.h"
#include "common/invoice_print_job.h"

namespace zt::mobile {
class LocalDatabase;
}  // namespace zt::mobile

namespace zt::mobile::printing {

using handheld::parsePrinterLine;
using handheld::TPrinterLineData;

// The layout values of a design (codes 0, 1, 2, 53, 12-26, 14 and 26), clamped to sane bounds
// so a bad design row can neither allocate without limit nor write outside the page.
struct PrinterLayout {
  int pageLength = 60;            // lines per page (code 0)
  int pageWidth = 80;             // characters per line (code 1)
  int lineAreaHeight = 0;         // rows of the line area (code 2)
  int blankRowsBetweenLines = 0;  // code 53
  int lineAreaFirstRow = 0;       // P2 of the last row with a code 12-26
  int lineAreaDepth = 0;          // rows a line's fields reach below lineAreaFirstRow
  int carriedCaptionColumn = 1;   // code 14, P1
  int carriedColumn = 1;          // code 26, P1
  int carriedDecimals = 2;        // code 26, P4
};

// The layout held within its bounds: page length 1-1000, width 2-256, line area, blank rows and
// carried-total places within the page (one row beyond an edge is still outside), the line area
// no higher than the page leaves room for, so that every line lands on some page. The layout
// applies it to any design it is given; makePrinterDesign returns designs already held.
PrinterLayout clampedLayout(PrinterLayout layout);

// A design row to draw, in query order.
struct DesignRow {
  int islem = 0;
  std::string prnData;
  TPrinterLineData data;
};

struct PrinterDesign {
  int number = 0;  // PRNTYPE: 0 "Fatura" ... 4 "Fiş"
  PrinterLayout layout;
  std::vector<DesignRow> rows;  // every row but codes 0, 1 and 2
};

// The design from its rows (ISLEM, PRNDATA) in query order.
PrinterDesign makePrinterDesign(int number, const std::vector<std::pair<int, std::string>>& rows);
// The design `number` as downloaded: "Select * from TBLPRINTER WHERE PRNTYPE = " + number, in
// row order. A design without rows lays out pages of spaces.
PrinterDesign readPrinterDesign(LocalDatabase& db, int number);

struct HandheldLayoutOptions {
  bool withBalance = true;  // "Bakiye Yazdır": fields 36 and 37
  // How the document moved the customer's balance (+1 raised what the customer owes, -1
  // lowered it, 0 an order): the previous balance is the balance less sign x document total.
  int balanceSign = 1;
};

// One printed page: exactly pageLength lines, each exactly pageWidth bytes in Windows-1254.
using PrinterPage = std::vector<std::string>;

// The pages of the invoice job under the design: the header fields on every page, the lines in
// the line area with the carried total ("NAKLİ YEKUN") at the top of every page after the first,
// the footer fields on the last page.
std::vector<PrinterPage> layoutInvoicePages(const PrinterDesign& design,
                                            const wire::InvoicePrintJob& job,
                                            const HandheldLayoutOptions& options);

// The same, one page at a time: a page is handed over as soon as it is complete, so a long
// invoice under a large design never holds more than one page.
using PrinterPageSink = std::function<void(const PrinterPage& page)>;
void layoutInvoicePages(const PrinterDesign& design, const wire::InvoicePrintJob& job,
                        const HandheldLayoutOptions& options, const PrinterPageSink& sink);

// The amount in upper-case words without Turkish letters, lira then kuruş: 1234.56 ->
// "BINIKIYUZOTUZDORT TLELLIALTI KR", 0 -> "". A negative amount is the words of its absolute
// value after "EKSI": -5 -> "EKSIBES TL". Empty when the amount is not finite or its whole part
// is 2^31 or more.
std::string amountInWords(double amount);

}  // namespace zt::mobile::printing
