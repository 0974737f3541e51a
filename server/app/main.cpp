// ztuniserver: the synchronisation server for the hand-held terminals.
//   ztuniserver [--home DIR] [--headless]
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/core/log.h"
#include "server/core/server_settings.h"
#include "server/protocol/command_handler.h"
#include "server/protocol/tcp_server.h"

namespace {

std::filesystem::path programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

int usage() {
  std::fprintf(stderr, "usage: ztuniserver [--home DIR] [--headless]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path home = programFolder();
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--home" && i + 1 < argc) {
      home = argv[++i];
    } else if (arg == "--headless") {
      headless = true;
    } else {
      return usage();
    }
  }
  if (!headless) {
    zt::log::info("this build has no tray window yet; running without screens");
  }

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const zt::core::ServerSettings settings = zt::core::readServerSettings(home);
  if (settings.port < 1 || settings.port > 65535) {
    zt::log::error("PORT " + std::to_string(settings.port) + " in ZENTARO.DAT is not a TCP port");
    return 1;
  }
  if (!settings.erpProduct.empty()) {
    zt::log::error("ERP product '" + settings.erpProduct +
                   "' is not available in this build; commands that need the ERP are refused");
  }
  zt::protocol::SharedAdapter adapter(nullptr);
  zt::protocol::ztUniServer handler(settings, home, adapter);
  zt::protocol::TcpServer server(
      [&handler](zt::net::Transport& transport, const std::string& peer) {
        handler.serveConnection(transport, peer);
      });
  try {
    server.start("0.0.0.0", static_cast<std::uint16_t>(settings.port));
  } catch (const std::exception& e) {
    zt::log::error("cannot listen on port " + std::to_string(settings.port) + ": " + e.what());
    return 1;
  }
  std::printf("ztUniServer listening on 0.0.0.0:%u (home %s)\n", server.port(), home.c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  zt::log::info("stopping");
  server.stop();
  return 0;
}
