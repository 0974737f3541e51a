#pragma once
// The ztuniserver program as a child process on a demo home, for tests and tools that need a
// real process: made with --make-demo, served with --headless, killed with SIGKILL or stopped
// with SIGTERM, and started again on the same folder. Also a connection of the caller's own to
// the demo's ERP.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/erpdb/embedded_connection.h"
#include "support/child_process.h"

namespace zt::test {

std::uint16_t freeLoopbackPort();

// Runs ztuniserver with `args` to its end; returns its exit code and its output in `output`.
int runServerCommand(const std::vector<std::string>& args, std::string* output = nullptr);

class ServerProcess {
 public:
  // Makes the demo home (stock cards and customers as given) on a free port; not started.
  // Throws std::runtime_error when --make-demo fails.
  ServerProcess(const std::filesystem::path& home, int stockCards, int customers);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Sets one key of the home's ZENTARO.DAT; the program reads it at its next start.
  void setSetting(std::string_view section, std::string_view key, std::string_view value);
  // Starts the program (with `extraArgs` after --headless) and waits for its "listening on"
  // line; false when it ended or did not listen within a minute (output() says why).
  bool start(const std::vector<std::string>& extraArgs = {});
  // Starts the tray program (no --headless; the caller provides a display, e.g. offscreen)
  // with `extraArgs` and waits for `readyText` in its output.
  bool startTray(const std::vector<std::string>& extraArgs, const std::string& readyText);
  void kill9();
  // SIGTERM and wait; the exit code, -1 when not running or killed by a signal.
  int stop();
  bool running() const { return process_.running(); }
  pid_t pid() const { return process_.pid(); }
  std::uint16_t port() const { return port_; }
  const std::filesystem::path& home() const { return home_; }
  // What every start so far wrote to standard output and error.
  std::string output() const;

 private:
  std::filesystem::path home_;
  std::uint16_t port_ = 0;
  ChildProcess process_;  // killed with SIGKILL when still running at the end
  int starts_ = 0;
};

// The demo's period database ("erp/ZENTARO_001_2026.db" under the server folder).
class ErpReader {
 public:
  explicit ErpReader(const std::filesystem::path& serverHome);
  // The first column of the first row as an integer; 0 for no row or NULL.
  std::int64_t count(const std::string& sql);

 private:
  erp::EmbeddedConnection erp_;
};

}  // namespace zt::test
