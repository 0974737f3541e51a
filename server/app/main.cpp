// ztuniserver: the synchronisation server for the hand-held terminals.
//   ztuniserver [--home DIR] [--headless]          serve terminals (tray icon unless headless)
//   ztuniserver [--home DIR] --open SCREEN         serve terminals and open one administration
//                                                  screen (settings, regions, protocols,
//                                                  permissions)
//   ztuniserver [--home DIR] --screenshots OUTDIR  pictures of the window and screens, off-screen
//   ztuniserver [--home DIR] --make-demo [--port P] [--stock N] [--customers N]
//   ztuniserver [--home DIR] --protect-password    seal DATABASE/PASSWORD in ZENTARO.DAT
//   ztuniserver [--home DIR] --inbox list [STATE] | show ID | repost ID|all
//                                                  the uploads kept in the inbox
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/password_protection.h"
#include "common/program_folder.h"
#include "net/log.h"
#include "net/stop_signals.h"
#include "server/app/screenshots.h"
#include "server/app/tray_program.h"
#include "server/startup/demo_setup.h"
#include "server/startup/inbox_commands.h"
#include "server/startup/server_runtime.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: ztuniserver [--home DIR] [--headless]\n"
               "       ztuniserver [--home DIR] --open %s\n"
               "       ztuniserver [--home DIR] --screenshots OUTDIR\n"
               "       ztuniserver [--home DIR] --make-demo [--port P] [--stock N] "
               "[--customers N]\n"
               "       ztuniserver [--home DIR] --protect-password\n"
               "       ztuniserver [--home DIR] --inbox list [failed|stored|posted|duplicate|all]\n"
               "       ztuniserver [--home DIR] --inbox show ID\n"
               "       ztuniserver [--home DIR] --inbox repost ID|all\n",
               zt::app::adminScreenNames().c_str());
  return 2;
}

std::optional<int> positiveNumber(const char* text) {
  const auto value = zt::parseWholeNumber(text);
  if (!value || *value < 1 || *value > 10'000'000) return std::nullopt;
  return static_cast<int>(*value);
}

int serve(const std::filesystem::path& home, std::vector<std::string> args) {
  zt::net::StopSignals stopSignals;

  zt::startup::ServerRuntime runtime(home, std::move(args));
  try {
    if (runtime.start() == zt::startup::ServerRuntime::Outcome::NoProduct) {
      zt::log::error("no known ERP product in DATABASE/ERP of ZENTARO.DAT; not starting");
      return 1;
    }
  } catch (const std::exception& e) {
    // A service manager restarts a failed service; there is no operator window to wait for.
    zt::log::error(std::string("start-up failed: ") + e.what());
    return 1;
  }
  const std::string& address = runtime.settings().bindAddress;
  const bool v6 = address.find(':') != std::string::npos;  // shown as [::1]:1453
  std::printf("ztUniServer listening on %s%s%s:%u (home %s)\n", v6 ? "[" : "", address.c_str(),
              v6 ? "]" : "", runtime.port(), home.c_str());
  std::fflush(stdout);

  stopSignals.wait();
  zt::log::info("stopping");
  runtime.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path home = zt::programFolder();
  bool headless = false;
  bool makeDemo = false;
  bool protectPassword = false;
  std::vector<std::string> inboxArgs;  // the words after --inbox
  zt::startup::DemoOptions demo;
  std::vector<std::string> serverArgs;
  std::optional<zt::app::AdminScreen> openScreen;
  std::optional<std::filesystem::path> screenshots;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--home" && hasValue) {
      home = argv[++i];
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--open" && hasValue) {
      openScreen = zt::app::adminScreenNamed(argv[++i]);
      if (!openScreen) return usage();
    } else if (arg == "--screenshots" && hasValue) {
      screenshots = argv[++i];
    } else if (arg == "--make-demo") {
      makeDemo = true;
    } else if (arg == "--protect-password") {
      protectPassword = true;
    } else if (arg == "--inbox" && hasValue) {
      for (++i; i < argc && std::string_view(argv[i]).rfind("--", 0) != 0; ++i) {
        inboxArgs.emplace_back(argv[i]);
      }
      --i;
    } else if ((arg == "--port" || arg == "--stock" || arg == "--customers") && hasValue) {
      const auto value = positiveNumber(argv[++i]);
      if (!value) return usage();
      (arg == "--port" ? demo.port : arg == "--stock" ? demo.stockCards : demo.customers) = *value;
    } else if (arg == "1" && i == 1) {
      serverArgs.emplace_back(arg);  // lets the vehicle-loading switch check its tables
    } else {
      return usage();
    }
  }

  try {
    if (makeDemo) {
      std::filesystem::create_directories(home);
      const std::string summary = zt::startup::makeDemoHome(home, demo);
      std::printf("%s\n", summary.c_str());
      return 0;
    }
    if (!inboxArgs.empty()) {
      const int code = zt::startup::runInboxCommand(home, inboxArgs, std::cout);
      return code == 2 ? usage() : code;
    }
    if (protectPassword) {
      const bool changed = zt::protectStoredPassword(home, "DATABASE");
      std::printf(changed ? "DATABASE/PASSWORD is now sealed\n"
                          : "nothing to do: no clear-text DATABASE/PASSWORD\n");
      return 0;
    }
  } catch (const std::exception& e) {
    zt::log::error(e.what());
    return 1;
  }
  if (screenshots) return zt::app::renderScreenshots(argc, argv, home, *screenshots);
  if (openScreen && headless) return usage();  // a screen needs the desktop
  if (!headless) {
    return zt::app::runTrayProgram(argc, argv, home, std::move(serverArgs), openScreen);
  }
  return serve(home, std::move(serverArgs));
}
