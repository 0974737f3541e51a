#pragma once
// A real ztUniServer on loopback serving an embedded ZENTARO demo ERP, for the terminal's tests:
// the program folder with ZENTARO.DAT, the ERP files under it, and the server's start-up
// sequence (ServerRuntime) on a free port. Staff "ayse", "mehmet", "fatma", "ahmet", "emine"
// log in with "1234".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/erpdb/embedded_connection.h"
#include "server/startup/server_runtime.h"
#include "support/test_paths.h"

namespace zt::test {

struct DemoServerOptions {
  int stockCards = 40;
  int customers = 20;
  int programType = 1;  // GENEL/PROGRAMTIPI; 2 also switches vehicle loading on
};

class DemoServer {
 public:
  explicit DemoServer(DemoServerOptions options = {});
  ~DemoServer();

  std::uint16_t port() const { return port_; }
  const std::filesystem::path& home() const { return home_.path(); }

  // Stops listening (open connections are closed); start() listens again on the same port.
  void stop();
  void start();
  bool running() const { return runtime_ != nullptr; }

  // The running server's upload inbox.
  core::UploadInbox& inbox();
  // The running server's adapter and its lock, as the administration screens use them.
  protocol::SharedAdapter& adapter();

  // A connection of its own to the demo's period database, for checks on what was posted.
  erp::ErpConnection& erp();
  // The first column of the first row of `sql` on that connection, as an integer.
  std::int64_t erpValue(const std::string& sql);

 private:
  TempDir home_;
  int programType_ = 1;
  std::uint16_t port_ = 0;
  std::unique_ptr<startup::ServerRuntime> runtime_;
  std::unique_ptr<erp::EmbeddedConnection> erp_;
};

// The server posts after its echo, on its own thread: reads until `read` gives `expected` (ten
// seconds at most) and returns the last value read.
std::int64_t settled(const std::function<std::int64_t()>& read, std::int64_t expected);

}  // namespace zt::test
