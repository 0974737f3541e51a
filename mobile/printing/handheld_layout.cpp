// The page loop of the hand-held printer: header fields on every page, the lines in the line
// area with the carried total on top of every page after the first, the footer on the last.
#include "mobile/printing/handheld_layout.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/windows1254.h"
#include "mobile/printing/invoice_fields.h"
#include "mobile/printing/printer_field_codes.h"
#include "mobile/printing/printer_fields.h"
#include "mobile/printing/printer_page.h"

namespace zt::mobile::printing {
namespace {

// A number after a caption always gets this fixed field width, whatever the row's own width.
constexpr int kNumberAfterCaptionWidth = 10;
// Written in UTF-8 and converted to Windows-1254 when drawn, like every other text on the page.
constexpr char kCarriedTotalCaption[] = "NAKLİ YEKUN";

// Only these two line fields feed the carried total; other numeric line fields are drawn but not
// summed.
bool addsToRunningTotal(int islem) {
  return islem == field::kLineTotal || islem == field::kLineTotalWithVat;
}

class InvoicePageWriter {
 public:
  // Members initialise in declaration order, and layout_ comes before page_, so the canvas is
  // sized from the clamped layout.
  InvoicePageWriter(const PrinterDesign& design, const wire::InvoicePrintJob& job,
                    const HandheldLayoutOptions& options, const PrinterPageSink& sink)
      : design_(design),
        layout_(clampedLayout(design.layout)),
        job_(job),
        options_(options),
        sink_(sink),
        page_(layout_.pageLength, layout_.pageWidth) {}

  void writePages() {
    startPage();
    int lineNumber = 0;
    for (const wire::TPrnFaturaSatirRec& line : job_.lines) {
      // The offset shifts the design's line-field rows to the current line. With first row 10 and
      // one blank row between lines, the lines get offsets 0, 2, 4. On a page that starts with a
      // carried total, the first line gets offset 1.
      drawLine(line, ++lineNumber, currentRow_ - layout_.lineAreaFirstRow);
      currentRow_ += layout_.blankRowsBetweenLines + 1;
      // The break follows the line just drawn. With first row 10, height 4 and one blank row,
      // lines go to rows 10, 12 and 14; the row then becomes 16, past 14, and a new page starts.
      if (currentRow_ > layout_.lineAreaFirstRow + layout_.lineAreaHeight) {
        // A last line that fills the page still gets a further page for the footer.
        sendPage();
        startPage();
      }
    }
    // With no lines at all, the single page carries both header and footer.
    drawPageFields(FieldPlace::kFooter);
    sendPage();
  }

 private:
  void startPage() {
    page_.clear();
    drawPageFields(FieldPlace::kHeader);
    currentRow_ = layout_.lineAreaFirstRow;
    // Zero on the first page, so it gets no carried line. A later page whose running total is zero
    // or negative, as returns can make it, also shows none.
    if (runningTotal_ > 0) {
      page_.putText(currentRow_, layout_.carriedCaptionColumn,
                    utf8ToWindows1254(kCarriedTotalCaption));
      page_.putNumber(currentRow_, layout_.carriedColumn,
                      numberInField(runningTotal_, layout_.carriedDecimals, 0));
      ++currentRow_;
    }
  }

  // Called once per finished page, before the canvas is cleared for the next.
  void sendPage() { sink_(page_.lines()); }

  // Header or footer fields: drawn at their own rows.
  void drawPageFields(FieldPlace place) {
    for (const DesignRow& row : design_.rows) {
      if (fieldPlace(row.islem) != place) continue;
      // Header and footer fields sit at their design rows with no offset; only footer values get
      // the row's decimals.
      drawValue(row, 0,
                place == FieldPlace::kHeader
                    ? headerField(row.islem, job_)
                    : footerField(row.islem, job_, options_, decimalsOf(row)));
    }
  }

  int decimalsOf(const DesignRow& row) const {
    // Decimals are kept between 0 and the page width, so -1 becomes 0.
    return std::clamp(row.data.decimals, 0, layout_.pageWidth);
  }

  void drawLine(const wire::TPrnFaturaSatirRec& line, int lineNumber, long long rowOffset) {
    for (const DesignRow& row : design_.rows) {
      if (fieldPlace(row.islem) != FieldPlace::kLine) continue;
      const InvoiceFieldValue value = lineField(row.islem, line, lineNumber);
      // The raw value is summed before drawing, so the carried total does not depend on how the
      // field rounds or fits.
      if (addsToRunningTotal(row.islem)) runningTotal_ += value.number;
      drawValue(row, rowOffset, value);
    }
  }

  void drawValue(const DesignRow& row, long long rowOffset, const InvoiceFieldValue& value) {
    // The row is computed in long long so a large offset added to the design row cannot overflow
    // int.
    const long long pageRow = row.data.row + rowOffset;
    const int width = std::clamp(row.data.width, 0, layout_.pageWidth);
    const int decimals = decimalsOf(row);
    switch (value.kind) {
      case InvoiceFieldValue::Kind::kNothing:
        return;
      case InvoiceFieldValue::Kind::kText: {
        const std::string shown =
            value.plainLetters ? withoutTurkishLetters(value.text) : value.text;
        page_.putText(pageRow, row.data.column,
                      fitText(utf8ToWindows1254(row.data.caption + shown), width));
        return;
      }
      case InvoiceFieldValue::Kind::kNumber:
        drawNumber(row, pageRow, width, decimals, value.number);
        return;
    }
  }

  void drawNumber(const DesignRow& row, long long pageRow, int width, int decimals, double number) {
    // Without a caption, the number occupies the row's own width.
    if (row.data.caption.empty()) {
      page_.putNumber(pageRow, row.data.column, numberInField(number, decimals, width));
      return;
    }
    const std::string caption = padLeft(utf8ToWindows1254(row.data.caption), width);
    page_.putText(pageRow, row.data.column, caption);
    // The number starts right after the padded caption's bytes. With column 5 and a 12-byte
    // caption it starts at column 17, 10 wide, so it can reach past the row's width.
    page_.putNumber(pageRow, row.data.column + static_cast<long long>(caption.size()),
                    paddedNumber(number, decimals, kNumberAfterCaptionWidth));
  }

  const PrinterDesign& design_;
  const PrinterLayout layout_;
  const wire::InvoicePrintJob& job_;
  const HandheldLayoutOptions& options_;
  const PrinterPageSink& sink_;
  PrinterPageCanvas page_;
  double runningTotal_ = 0;
  // Set properly by startPage before any line is drawn.
  long long currentRow_ = 0;
};

}  // namespace

void layoutInvoicePages(const PrinterDesign& design, const wire::InvoicePrintJob& job,
                        const HandheldLayoutOptions& options, const PrinterPageSink& sink) {
  // A temporary writer that only borrows the arguments for the length of this call.
  InvoicePageWriter(design, job, options, sink).writePages();
}

std::vector<PrinterPage> layoutInvoicePages(const PrinterDesign& design,
                                            const wire::InvoicePrintJob& job,
                                            const HandheldLayoutOptions& options) {
  std::vector<PrinterPage> pages;
  // Each page handed to the sink is copied into the vector, in print order.
  layoutInvoicePages(design, job, options,
                     [&pages](const PrinterPage& page) { pages.push_back(page); });
  return pages;
}

}  // namespace zt::mobile::printing
