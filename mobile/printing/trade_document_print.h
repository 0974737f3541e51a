#pragma once
// Where a trade document's invoice job goes once the print dialog has answered: the hand-held
// printer when the settings choose it (every kind, each with its design), otherwise the office
// print server with the kind's command (orders have none, so nothing is printed for them).
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/invoice_print_job.h"
#include "mobile/core/server_connection.h"
#include "mobile/printing/handheld_printer.h"
#include "mobile/printing/print_server_client.h"
#include "mobile/printing/print_setup.h"

namespace zt::mobile {
class LocalDatabase;
struct DocumentKind;
}  // namespace zt::mobile

namespace zt::mobile::printing {

enum class InvoiceRoute { Nothing, PrintServer, Handheld };

InvoiceRoute invoiceRoute(const DocumentKind& kind, bool handheldPrinter);

struct InvoicePrintOutcome {
  InvoiceRoute route = InvoiceRoute::Nothing;
  std::string_view command;    // the print server's command
  std::size_t blockBytes = 0;  // the job's length
  int pages = 0;               // pages laid out for the hand-held printer
  // The messages to show, each titled "Hata": the print server's "Server Bulunamadı" with the
  // reason, or one per hand-held page that failed.
  std::vector<std::string> failures;
  bool ok() const { return failures.empty(); }
};

struct InvoicePrintTarget {
  PrintChoice choice;
  bool handheldPrinter = false;  // BLUETOOTHPRINTER
  ConnectionLimits limits;       // for the print server
  std::chrono::milliseconds linePause = TFaturaBluetoothPrinter::kLinePause;
  HandheldPrintProgress* progress = nullptr;
};

// Prints the job; every failure is in the outcome, nothing throws for the printer or the print
// server. The database is read only for the hand-held printer's design and not held while the
// job is on its way.
InvoicePrintOutcome printInvoiceJob(LocalDatabase& db, const wire::InvoicePrintJob& job,
                                    const DocumentKind& kind, const InvoicePrintTarget& target);

}  // namespace zt::mobile::printing
