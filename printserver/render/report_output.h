#pragma once
// Whole reports out to a PDF file or a printer, and the printer lists for the settings screen.
//
// Threads: QPdfWriter, QPrinter and QPainter on them may be used off the GUI thread in Qt 6. The
// print server's worker thread calls these one job at a time; a QGuiApplication must exist in
// the process (fonts), created on the main thread before the worker starts. With CUPS, the
// server that libcups asks (CUPS_SERVER) is read once per thread, on its first use.
#include <string>
#include <vector>

#include "printserver/design/page_items.h"
#include "printserver/render/page_painter.h"

namespace zt::print {

struct OutputResult {
  bool ok = false;
  std::string error;  // set when !ok: what failed, in words for the operator
  std::vector<RenderDiagnostic> diagnostics;
  explicit operator bool() const { return ok; }
};

// Every page at its own size, zero margins, fonts embedded so the texts stay searchable. The file
// appears only when complete (written beside it and renamed), so a watcher never sees half a PDF.
OutputResult writePdf(const LaidOutReport& report, const std::string& path,
                      const std::string& title);

// Prints on the named printer, or on the system's default printer when the name is empty. A
// named printer that is not installed is an error; it never falls back to another printer.
// Success means the job was handed to the printing system, not that paper came out.
OutputResult printReport(const LaidOutReport& report, const std::string& printerName,
                         const std::string& jobName);

// Names of the installed printers, for the settings screen's drop-downs.
std::vector<std::string> installedPrinters();

// The system's default printer; empty when there is none.
std::string defaultPrinterName();

}  // namespace zt::print
