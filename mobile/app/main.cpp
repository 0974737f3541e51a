// ztmobile: the hand-held terminal program.
//   ztmobile [--home DIR]                     the screens: login, then main menu or admin screen
//   ztmobile [--home DIR] --update [--discard-unsent]
//                                             the full data update without screens; unsent
//                                             documents refuse it unless they may be lost
//   ztmobile [--home DIR] --upload-once       one upload cycle without screens
//   ztmobile [--home DIR] --set-admin USER    the administrator account (password on stdin)
//   ztmobile [--home DIR] --demo-invoice N    an unsent sales invoice of N lines (demo)
//   ztmobile [--home DIR] --print-document KIND KARTNO [--design N] [--no-balance]
//                                             a stored document printed on the print server
//                                             or the hand-held printer (BLUETOOTHPRINTER)
//   ztmobile [--home DIR] --print-voucher KIND KARTNO
//                                             a stored warehouse voucher on the print server
//   ztmobile [--home DIR] --print-labels CODE...
//                                             shelf labels of barcodes or stock codes
//   ztmobile --screenshots OUTDIR             pictures of the screens, off-screen
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/program_folder.h"
#include "mobile/app/terminal_program.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/headless.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/operations/demo_invoice.h"
#include "mobile/operations/warehouse_voucher.h"
#include "mobile/printing/document_printing.h"
#include "mobile/printing/headless_warehouse_print.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: ztmobile [--home DIR]\n"
               "       ztmobile [--home DIR] --update [--discard-unsent]   (unsent documents "
               "are lost)\n"
               "       ztmobile [--home DIR] --upload-once\n"
               "       ztmobile [--home DIR] --set-admin USER   (password on standard input)\n"
               "       ztmobile [--home DIR] --demo-invoice LINES\n"
               "       ztmobile [--home DIR] --print-document KIND KARTNO [--design N] "
               "[--no-balance]\n"
               "       ztmobile [--home DIR] --print-voucher KIND KARTNO   (KIND 0, 1 or 3)\n"
               "       ztmobile [--home DIR] --print-labels CODE...\n"
               "       ztmobile --screenshots OUTDIR\n");
  return 2;
}

int setAdministrator(const std::filesystem::path& home, const std::string& user) {
  std::string password;
  std::getline(std::cin, password);
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (user.empty() || password.empty()) {
    std::fprintf(stderr, "ztmobile: the administrator needs a user name and a password\n");
    return 1;
  }
  zt::mobile::saveAdministrator(zt::mobile::settingsFilePath(home), user, password);
  std::printf("administrator %s saved in %s\n", user.c_str(),
              zt::mobile::settingsFilePath(home).c_str());
  return 0;
}

enum class Mode {
  Screens,
  Update,
  UploadOnce,
  SetAdmin,
  DemoInvoice,
  PrintDocument,
  PrintVoucher,
  PrintLabels,
  Screenshots
};

// A whole number from `low` up, or nullopt.
std::optional<std::int64_t> numberFrom(const std::string& text, std::int64_t low) {
  const auto number = zt::parseWholeNumber(text);
  if (!number || *number < low) return std::nullopt;
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path home = zt::programFolder();
  Mode mode = Mode::Screens;
  std::string value;   // the user of --set-admin, the folder of --screenshots
  std::string kartno;  // the document of --print-document and --print-voucher (`value`: kind)
  std::vector<std::string> codes;  // --print-labels
  std::string design;              // --design: only with --print-document
  bool noBalance = false;
  bool discardUnsent = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    Mode next = Mode::Screens;
    if (arg == "--home" && hasValue) {
      home = argv[++i];
      continue;
    } else if (arg == "--update") {
      next = Mode::Update;
    } else if (arg == "--upload-once") {
      next = Mode::UploadOnce;
    } else if (arg == "--set-admin" && hasValue) {
      next = Mode::SetAdmin;
      value = argv[++i];
    } else if (arg == "--demo-invoice" && hasValue) {
      next = Mode::DemoInvoice;
      value = argv[++i];
    } else if (arg == "--print-document" && i + 2 < argc) {
      next = Mode::PrintDocument;
      value = argv[++i];
      kartno = argv[++i];
    } else if (arg == "--print-voucher" && i + 2 < argc) {
      next = Mode::PrintVoucher;
      value = argv[++i];
      kartno = argv[++i];
    } else if (arg == "--print-labels") {
      // The codes run up to the next option; a code never starts with "--".
      next = Mode::PrintLabels;
      while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
        codes.emplace_back(argv[++i]);
      }
      if (codes.empty()) return usage();
    } else if (arg == "--design" && hasValue && design.empty()) {
      design = argv[++i];
      continue;
    } else if (arg == "--no-balance") {
      noBalance = true;
      continue;
    } else if (arg == "--discard-unsent") {
      discardUnsent = true;
      continue;
    } else if (arg == "--screenshots" && hasValue) {
      next = Mode::Screenshots;
      value = argv[++i];
    } else {
      return usage();
    }
    if (mode != Mode::Screens) return usage();  // one mode at a time
    mode = next;
  }
  if ((!design.empty() || noBalance) && mode != Mode::PrintDocument) return usage();
  if (discardUnsent && mode != Mode::Update) return usage();

  try {
    switch (mode) {
      case Mode::Update:
        return zt::mobile::runHeadlessUpdate(home, std::cout, discardUnsent);
      case Mode::UploadOnce:
        return zt::mobile::runHeadlessUploadOnce(home, std::cout);
      case Mode::SetAdmin:
        return setAdministrator(home, value);
      case Mode::DemoInvoice: {
        const auto lines = zt::parseWholeNumber(value);
        if (!lines || *lines < 1 || *lines > 1000) return usage();
        return zt::mobile::runHeadlessDemoInvoice(home, static_cast<int>(*lines), std::cout);
      }
      case Mode::PrintDocument: {
        const auto kind = zt::parseWholeNumber(value);
        const auto number = zt::parseWholeNumber(kartno);
        const auto designNumber =
            design.empty() ? std::optional<std::int64_t>(0) : zt::parseWholeNumber(design);
        if (!kind || *kind < 0 || *kind >= zt::mobile::kDocumentKindCount || !number ||
            *number < 1 || !designNumber || *designNumber < 0 ||
            *designNumber >= zt::mobile::printing::kHandheldDesignCount) {
          return usage();
        }
        zt::mobile::printing::HandheldPrintOptions options;
        options.design = static_cast<int>(*designNumber);
        options.withBalance = !noBalance;
        return zt::mobile::printing::runHeadlessPrintDocument(home, static_cast<int>(*kind),
                                                              *number, options, std::cout);
      }
      case Mode::PrintVoucher: {
        // Kind 2 (the count) is a kind, refused with its reason by the command itself.
        const auto kind = numberFrom(value, 0);
        const auto number = numberFrom(kartno, 1);
        if (!kind || *kind > zt::mobile::ops::kStockMovementKind || !number) return usage();
        return zt::mobile::printing::runHeadlessPrintVoucher(home, static_cast<int>(*kind), *number,
                                                             std::cout);
      }
      case Mode::PrintLabels:
        return zt::mobile::printing::runHeadlessPrintLabels(home, codes, std::cout);
      case Mode::Screenshots:
        return zt::mobile::app::renderScreenshots(argc, argv, value);
      case Mode::Screens:
        return zt::mobile::app::runTerminalProgram(argc, argv, home);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ztmobile: %s\n", e.what());
    return 1;
  }
  return 1;
}
