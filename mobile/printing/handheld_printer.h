#pragma once
// TFaturaBluetoothPrinter: prints one invoice job on the hand-held printer, a serial or Bluetooth
// (rfcomm) device, laid out by a printer design of TBLPRINTER. Each page goes out line by line,
// each line followed by CR and LF and a pause the printer needs to keep up; no form feed.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/invoice_print_job.h"
#include "mobile/printing/handheld_layout.h"

namespace zt::mobile {
class LocalDatabase;
}  // namespace zt::mobile

namespace zt::mobile::printing {

// Told from the printing thread as the pages go out.
class HandheldPrintProgress {
 public:
  virtual ~HandheldPrintProgress() = default;
  virtual void pageStarted(int page, int pageCount) = 0;
};

// What a print did: the pages laid out and one message for each page that did not reach the
// printer whole ("PORT AÇILAMADI", "COM Port açık Değil", "Port Ayarlama Hatası!" or "Hata: "
// and the system's error number).
struct HandheldPrintResult {
  int pages = 0;
  std::vector<std::string> failures;
  bool ok() const { return failures.empty(); }
};

class TFaturaBluetoothPrinter {
 public:
  static constexpr std::chrono::milliseconds kLinePause{350};

  TFaturaBluetoothPrinter(std::string portName, wire::InvoicePrintJob job, int design,
                          HandheldLayoutOptions options);

  // The pause after every line; the printer's buffer is small.
  void setLinePause(std::chrono::milliseconds pause);
  // What happens after every line in place of the pause (tests step through a page with it).
  void setLinePause(std::function<void()> pause) { linePause_ = std::move(pause); }

  // Reads the design, lays the job out and sends every page: the port is opened for each page,
  // a page that fails is lost with one message and the next page is still tried.
  HandheldPrintResult print(LocalDatabase& db, HandheldPrintProgress* progress = nullptr) const;
  // The same with the design already read.
  HandheldPrintResult print(const PrinterDesign& design,
                            HandheldPrintProgress* progress = nullptr) const;

 private:
  // Empty when the page went out whole, otherwise the page's message.
  std::string sendPage(const PrinterPage& page) const;

  std::string portName_;
  wire::InvoicePrintJob job_;
  int design_;
  HandheldLayoutOptions options_;
  std::function<void()> linePause_;
};

}  // namespace zt::mobile::printing
