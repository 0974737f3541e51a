#include "mobile/printing/document_printing.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/invoice_print_job.h"
#include "mobile/core/console_feedback.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/local_database.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile::printing {
namespace {

constexpr const char* kServerNotFound = "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";

PrintServerAddress settingsAddress(const TerminalSettings& settings) {
  if (settings.bluetoothPrinter) {
    throw PrintError(
        "the settings choose the hand-held printer (BLUETOOTHPRINTER), which is not available in "
        "this build");
  }
  if (settings.printerIp.empty()) throw PrintError("no print server address (PRINTERIP)");
  const std::optional<PrintServerAddress> address = parsePrintServerAddress(settings.printerIp);
  if (!address) {
    throw PrintError("'" + settings.printerIp + "' is not a print server address (PRINTERIP)");
  }
  return *address;
}

}  // namespace

DocumentPrint printStoredDocument(LocalDatabase& db, const PrintServerAddress& address,
                                  const DocumentKind& kind, std::int64_t kartno,
                                  const ConnectionLimits& limits) {
  if (kind.printCommand.empty()) return {};
  Bytes block;
  wire::appendBlock(block, storedInvoiceJob(db, kind, kartno));
  sendPrintJob(address, kind.printCommand, {}, block, limits);
  return {kind.printCommand, block.size()};
}

DocumentPrint printStoredDocument(LocalDatabase& db, const TerminalSettings& settings,
                                  const DocumentKind& kind, std::int64_t kartno,
                                  const ConnectionLimits& limits) {
  return printStoredDocument(db, settingsAddress(settings), kind, kartno, limits);
}

int runHeadlessPrintDocument(const std::filesystem::path& home, int kind, std::int64_t kartno,
                             const HandheldPrintOptions& options, std::ostream& out) {
  if (options.design < 0 || options.design >= kHandheldDesignCount) {
    out << "print: design " << options.design << " does not exist (0-" << kHandheldDesignCount - 1
        << ")\n";
    return 1;
  }
  if (kind < 0 || kind >= kDocumentKindCount) {
    out << "print: there is no document kind " << kind << " (0-" << kDocumentKindCount - 1 << ")\n";
    return 1;
  }
  const DocumentKind& docKind = documentKind(kind);
  if (docKind.printCommand.empty()) {
    out << "print: " << docKind.caption << " (kind " << kind
        << ") is an order; orders are not printed\n";
    return 1;
  }
  PrintServerAddress address;
  try {
    address = settingsAddress(readTerminalSettings(settingsFilePath(home)));
  } catch (const PrintError& e) {
    out << "print: " << e.what() << "\n";
    return 1;
  }
  const std::filesystem::path database = standardDatabasePath(home);
  if (!std::filesystem::exists(database)) {
    out << "print: no database at " << database.string() << " (run --update first)\n";
    return 1;
  }
  try {
    LocalDatabase db;
    db.open(database);
    const DocumentPrint sent =
        printStoredDocument(db, address, docKind, kartno, interactiveLimits(ConnectionLimits{}));
    out << "printed " << docKind.caption << " " << kartno << " on " << address.host << ":"
        << address.port << " (" << sent.command << ", " << sent.blockBytes << " bytes)\n";
    return 0;
  } catch (const PrintError& e) {
    out << "print: " << consoleLines(kServerNotFound) << e.what() << "\n";
  } catch (const std::exception& e) {
    out << "print: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace zt::mobile::printing
