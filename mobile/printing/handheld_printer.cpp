#include "mobile/printing/handheld_printer.h"

#include <cerrno>
#include <thread>
#include <utility>

#include "common/number_text.h"
#include "mobile/platform/serial_port.h"

namespace zt::mobile::printing {

TFaturaBluetoothPrinter::TFaturaBluetoothPrinter(std::string portName, wire::InvoicePrintJob job,
                                                 int design, HandheldLayoutOptions options)
    : portName_(std::move(portName)), job_(std::move(job)), design_(design), options_(options) {
  setLinePause(kLinePause);
}

void TFaturaBluetoothPrinter::setLinePause(std::chrono::milliseconds pause) {
  linePause_ = [pause] {
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  };
}

HandheldPrintResult TFaturaBluetoothPrinter::print(LocalDatabase& db,
                                                   HandheldPrintProgress* progress) const {
  return print(readPrinterDesign(db, design_), progress);
}

HandheldPrintResult TFaturaBluetoothPrinter::print(const PrinterDesign& design,
                                                   HandheldPrintProgress* progress) const {
  HandheldPrintResult result;
  // Counted first, so the progress can say "page n of m" while only one page is held.
  layoutInvoicePages(design, job_, options_, [&result](const PrinterPage&) { ++result.pages; });
  int page = 0;
  layoutInvoicePages(design, job_, options_, [&](const PrinterPage& laidOut) {
    if (progress != nullptr) progress->pageStarted(++page, result.pages);
    std::string failure = sendPage(laidOut);
    if (!failure.empty()) result.failures.push_back(std::move(failure));
  });
  return result;
}

std::string TFaturaBluetoothPrinter::sendPage(const PrinterPage& page) const {
  try {
    platform::SerialPort port(portName_);
    int firstError = 0;
    for (const std::string& line : page) {
      // Line, CR and LF go as separate writes, as the printer's firmware expects them.
      for (const std::string_view part :
           {std::string_view(line), std::string_view("\r"), std::string_view("\n")}) {
        const int error = port.write(part);
        if (error != 0 && firstError == 0) firstError = error;
        // A port that stopped taking bytes would make every further write wait its time-out.
        if (error == ETIMEDOUT) return "Hata: " + formatInteger(error);
      }
      linePause_();
    }
    // Only output that left the port is printed: a line that hung up or stalled before the
    // queue drained lost the rest of the page.
    const int closeError = port.close();
    if (firstError == 0) firstError = closeError;
    return firstError == 0 ? std::string() : "Hata: " + formatInteger(firstError);
  } catch (const platform::SerialPortError& e) {
    return e.what();
  }
}

}  // namespace zt::mobile::printing
