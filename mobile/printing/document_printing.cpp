/*
 * Runs the headless print command. It reads the terminal settings under `home` and refuses with
 * one reason line before touching the database when the design, the kind, the route or PRINTERIP
 * is unusable. Otherwise it opens the local database and builds an InvoicePrintTarget from the
 * settings and options. It hands the stored job for the kind and kartno to printInvoiceJob. Every
 * failure is written to `out` before the exit code is chosen. Any exception from opening, lookup
 * or printing becomes one "print:" line and exit code 1.
 */
#include "mobile/printing/document_printing.h"

#include <exception>
#include <filesystem>
#include <string>

#include "mobile/core/console_feedback.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/local_database.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/printing/invoice_print_job.h"
#include "mobile/printing/trade_document_print.h"

namespace zt::mobile::printing {
namespace {

// A fault of the command line or the settings, found before anything is read or sent.
std::string refusal(int kind, const HandheldPrintOptions& options,
                    const TerminalSettings& settings) {
  // The design is checked against the hand-held designs even for the print server. The later
  // kHandheldDesignNames lookup relies on this range: with five names, design 7 gives "design 7
  // does not exist (0-4)".
  if (options.design < 0 || options.design >= kHandheldDesignCount) {
    return "design " + std::to_string(options.design) + " does not exist (0-" +
           std::to_string(kHandheldDesignCount - 1) + ")";
  }
  // The kind is range-checked before documentKind is ever called with it.
  if (kind < 0 || kind >= kDocumentKindCount) {
    return "there is no document kind " + std::to_string(kind) + " (0-" +
           std::to_string(kDocumentKindCount - 1) + ")";
  }
  const DocumentKind& docKind = documentKind(kind);
  // The route depends on the BLUETOOTHPRINTER setting, so the same kind may be refused on the
  // print server and accepted on the hand-held printer.
  if (invoiceRoute(docKind, settings.bluetoothPrinter) == InvoiceRoute::Nothing) {
    return std::string(docKind.caption) + " (kind " + std::to_string(kind) +
           ") is an order; orders are not printed on the print server";
  }
  // PRINTERIP holds either the server address or the hand-held port, so the message names
  // whichever one the setting selects.
  if (settings.printerIp.empty()) {
    return settings.bluetoothPrinter ? "no hand-held printer port (PRINTERIP)"
                                     : "no print server address (PRINTERIP)";
  }
  return {};
}

}  // namespace

int runHeadlessPrintDocument(const std::filesystem::path& home, int kind, std::int64_t kartno,
                             const HandheldPrintOptions& options, std::ostream& out) {
  const TerminalSettings settings = readTerminalSettings(settingsFilePath(home));
  // An empty string means no refusal.
  if (const std::string refused = refusal(kind, options, settings); !refused.empty()) {
    out << "print: " << refused << "\n";
    return 1;
  }
  const std::filesystem::path database = standardDatabasePath(home);
  // A missing database file gets its own message pointing at --update instead of reaching db.open.
  if (!std::filesystem::exists(database)) {
    out << "print: no database at " << database.string() << " (run --update first)\n";
    return 1;
  }
  const DocumentKind& docKind = documentKind(kind);
  try {
    LocalDatabase db;
    db.open(database);
    InvoicePrintTarget target;
    target.choice = {settings.printerIp, options.design, options.withBalance};
    target.handheldPrinter = settings.bluetoothPrinter;
    target.limits = interactiveLimits(ConnectionLimits{});
    target.linePause = options.linePause;
    const InvoicePrintOutcome outcome =
        printInvoiceJob(db, storedInvoiceJob(db, docKind, kartno), docKind, target);
    for (const std::string& failure : outcome.failures) {
      out << "print: " << consoleLines(failure) << "\n";
    }
    // Failures are listed first, so they are reported whether or not the outcome counts as ok.
    if (!outcome.ok()) return 1;
    out << "printed " << docKind.caption << " " << kartno << " on ";
    // Hand-held output reports the design name and page count; print-server output reports the
    // command and the block size in bytes.
    if (outcome.route == InvoiceRoute::Handheld) {
      out << "the hand-held printer " << settings.printerIp << " (design "
          << kHandheldDesignNames[static_cast<std::size_t>(options.design)] << ", " << outcome.pages
          << " pages)\n";
    } else {
      out << settings.printerIp << " (" << outcome.command << ", " << outcome.blockBytes
          << " bytes)\n";
    }
    return 0;
  } catch (const std::exception& e) {
    // Falls through to the return 1 below.
    out << "print: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace zt::mobile::printing
