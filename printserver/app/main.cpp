// ztPrint: the office print server.
//   ztprint [--home DIR] [--headless] [--port P] [--print-to-pdf DIR]
//   ztprint [--home DIR] --protect-password    seal SERVER/PASSWORD in ZENTARO.DAT
//   ztprint [--home DIR] --screenshots OUTDIR  pictures of the screens, off-screen

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "common/password_protection.h"
#include "common/program_folder.h"
#include "net/log.h"
#include "net/stop_signals.h"
#include "printserver/app/design_document_printer.h"
#include "printserver/app/screenshots.h"
#include "printserver/app/tray_program.h"
#include "printserver/core/print_dispatcher.h"
#include "printserver/core/print_server_runtime.h"
#include "printserver/core/sample_designs.h"

namespace {

// By default the home is the program folder and the port is the print server's standard port.
struct Options {
  std::filesystem::path home = zt::programFolder();
  bool headless = false;
  bool protectPassword = false;
  std::optional<std::filesystem::path> screenshots;
  std::uint16_t port = zt::print::kPrintServerPort;
  std::optional<std::filesystem::path> pdfFolder;
};

int usage() {
  std::fprintf(stderr,
               "usage: ztprint [--home DIR] [--headless] [--port P] [--print-to-pdf DIR]\n"
               "       ztprint [--home DIR] --protect-password\n"
               "       ztprint [--home DIR] --screenshots OUTDIR\n");
  return 2;
}

// Options that need a value match only when another argument follows; otherwise they fall into the
// final branch and parsing fails. A repeated option overrides the earlier one.
std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--home" && hasValue) {
      options.home = argv[++i];
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--protect-password") {
      options.protectPassword = true;
    } else if (arg == "--screenshots" && hasValue) {
      options.screenshots = argv[++i];
    } else if (arg == "--port" && hasValue) {
      const auto port = zt::parseWholeNumber(argv[++i]);
      // Any non-number, or a value outside 0 to 65535, fails the whole parse.
      if (!port || *port < 0 || *port > 65535) return std::nullopt;
      options.port = static_cast<std::uint16_t>(*port);
    } else if (arg == "--print-to-pdf" && hasValue) {
      // Made absolute here, so a relative folder is resolved against the current directory at
      // start-up.
      options.pdfFolder = std::filesystem::absolute(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int serveHeadless(int argc, char** argv, const Options& options) {
  zt::net::StopSignals stopSignals;
  // Pages are painted without a screen; fonts still need the application object.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);

  // The runtime needs the dispatcher, and the dispatcher needs the printer, so they are built in
  // this order and destroyed in reverse.
  zt::print::DesignDocumentPrinter printer(options.home, options.pdfFolder);
  zt::print::PrintDispatcher dispatcher(options.home, printer);
  zt::print::PrintServerRuntime runtime(dispatcher);
  try {
    runtime.start("0.0.0.0", options.port);
  } catch (const std::exception& e) {
    zt::log::error(std::string("start-up failed: ") + e.what());
    // A failed start is logged and ends the program with exit code 1.
    return 1;
  }
  std::printf("ztPrint listening on 0.0.0.0:%u (home %s%s%s)\n", runtime.port(),
              options.home.c_str(), options.pdfFolder ? ", PDF files into " : "",
              options.pdfFolder ? options.pdfFolder->c_str() : "");
  std::fflush(stdout);
  // Blocks until a stop signal arrives, then stops the runtime before the objects above are
  // destroyed.
  stopSignals.wait();
  zt::log::info("stopping");
  runtime.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  // Any unknown or incomplete argument prints the usage text and exits with 2.
  if (!options) return usage();
  // Sealing the password runs alone and returns. It installs no sample designs and starts no
  // server, and an exception ends it with 1.
  if (options->protectPassword) {
    try {
      const bool changed = zt::protectStoredPassword(options->home, "SERVER");
      std::printf(changed ? "SERVER/PASSWORD sealed\n" : "nothing to seal\n");
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  // Screenshots are also taken before the sample designs are installed.
  if (options->screenshots)
    return zt::printapp::renderScreenshots(argc, argv, options->home, *options->screenshots);
  // A new installation prints from its first job on.
  zt::print::installSampleDesigns(options->home);
  if (options->headless) return serveHeadless(argc, argv, *options);
  return zt::print::runTrayProgram(argc, argv, options->home, options->port, options->pdfFolder);
}
