#pragma once
// Printing a trade document kept in the terminal's tables on the office print server, and the
// `ztmobile --print-document` command that does it without screens.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "mobile/core/server_connection.h"
#include "mobile/printing/invoice_print_job.h"
#include "mobile/printing/print_server_client.h"

namespace zt::mobile {
struct TerminalSettings;
}  // namespace zt::mobile

namespace zt::mobile::printing {

// What a print sent: the command and the block's length. An order has no print command, so
// nothing is sent for it and `command` is empty.
struct DocumentPrint {
  std::string_view command;
  std::size_t blockBytes = 0;
  bool sent() const { return !command.empty(); }
};

// Builds the job of the stored document (storedInvoiceJob) and sends it with the kind's print
// command and no argument lines. The database is not locked while the job is on its way.
// Throws UnknownDocument, or PrintError when the print server does not take the job.
DocumentPrint printStoredDocument(LocalDatabase& db, const PrintServerAddress& address,
                                  const DocumentKind& kind, std::int64_t kartno,
                                  const ConnectionLimits& limits);

// The same at PRINTERIP of the settings. Throws PrintError, before the database is read, when
// the settings choose the hand-held printer (BLUETOOTHPRINTER), which this build cannot drive,
// or when PRINTERIP is empty or not an address.
DocumentPrint printStoredDocument(LocalDatabase& db, const TerminalSettings& settings,
                                  const DocumentKind& kind, std::int64_t kartno,
                                  const ConnectionLimits& limits);

// The hand-held printer's choices; the print server has designs of its own and prints no
// balance line, so they change nothing there.
inline constexpr int kHandheldDesignCount = 5;  // designs 0-4

struct HandheldPrintOptions {
  int design = 0;
  bool withBalance = true;
};

// `ztmobile --home DIR --print-document KIND KARTNO [--design N] [--no-balance]`: prints the
// stored document at PRINTERIP of the terminal's settings. The exit code is 0 when the print
// server took the job, 1 with the reason on `out` otherwise: an order (never printed), no such
// document, a design outside 0-4, no usable PRINTERIP, the hand-held printer chosen, or the print
// server not taking the job (told with the terminal's "Server Bulunamadı" text).
int runHeadlessPrintDocument(const std::filesystem::path& home, int kind, std::int64_t kartno,
                             const HandheldPrintOptions& options, std::ostream& out);

}  // namespace zt::mobile::printing
