#pragma once
// The ztuniserver program as a child process on a demo home, for faults that need a real
// process: made with --make-demo, served with --headless, killed with SIGKILL and started
// again on the same folder. Also a connection of the test's own to the demo's ERP.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/erpdb/embedded_connection.h"

namespace zt::faults {

std::uint16_t freeLoopbackPort();

// Runs ztuniserver with `args` to its end; returns its exit code and its output in `output`.
int runServerCommand(const std::vector<std::string>& args, std::string* output = nullptr);

class ServerProcess {
 public:
  // Makes the demo home (stock cards and customers as given) on a free port; not started.
  ServerProcess(const std::filesystem::path& home, int stockCards, int customers);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the program and waits for its "listening on" line; false when it ended instead.
  bool start();
  void kill9();
  // SIGTERM and wait; the exit code.
  int stop();
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  std::uint16_t port() const { return port_; }
  const std::filesystem::path& home() const { return home_; }
  std::string output() const;

 private:
  std::filesystem::path home_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
  int starts_ = 0;
};

// The demo's period database ("erp/ZENTARO_001_2026.db" under the server folder).
class ErpReader {
 public:
  explicit ErpReader(const std::filesystem::path& serverHome);
  std::int64_t count(const std::string& sql);

 private:
  erp::EmbeddedConnection erp_;
};

}  // namespace zt::faults
