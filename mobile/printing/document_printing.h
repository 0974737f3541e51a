#pragma once
// `ztmobile --print-document`: a trade document kept in the terminal's tables printed without
// screens, on the print server or on the hand-held printer the settings choose.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "mobile/printing/handheld_printer.h"
#include "mobile/printing/print_setup.h"

namespace zt::mobile::printing {

inline constexpr int kHandheldDesignCount = static_cast<int>(kHandheldDesignNames.size());

// The hand-held printer's choices; the print server has designs of its own and prints no
// balance line, so they change nothing there.
struct HandheldPrintOptions {
  int design = 0;
  bool withBalance = true;
  std::chrono::milliseconds linePause = TFaturaBluetoothPrinter::kLinePause;
};

// `ztmobile --home DIR --print-document KIND KARTNO [--design N] [--no-balance]`: prints the
// stored document at PRINTERIP of the terminal's settings: the print server's address, or the
// hand-held printer's port when BLUETOOTHPRINTER is set. The exit code is 0 when every page or
// the job arrived, 1 with the reason on `out` otherwise: no such document, a design outside
// 0-4, no usable PRINTERIP, an order without the hand-held printer (orders have no print-server
// command), the print server not taking the job (told with the terminal's "Server Bulunamadı"
// text) or the hand-held port's messages.
int runHeadlessPrintDocument(const std::filesystem::path& home, int kind, std::int64_t kartno,
                             const HandheldPrintOptions& options, std::ostream& out);

}  // namespace zt::mobile::printing
