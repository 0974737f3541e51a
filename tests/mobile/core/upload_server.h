#pragma once
// The real ztUniServer on an embedded ZENTARO demo ERP, for the upload tests. It mirrors
// test::DemoServer, but writes a free port into ZENTARO.DAT before the start: the server refuses
// PORT 0, which DemoServer writes.
#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/ini_file.h"
#include "server/core/server_settings.h"
#include "server/erpdb/embedded_connection.h"
#include "server/startup/demo_setup.h"
#include "server/startup/server_runtime.h"
#include "support/test_paths.h"

namespace zt::mobile::upload_test {

struct UploadServerOptions {
  int stockCards = 10;
  int customers = 5;
  int programType = 1;  // 2 switches vehicle loading on
};

class UploadServer {
 public:
  explicit UploadServer(UploadServerOptions options = {}) {
    startup::DemoOptions demo;
    demo.port = freePort();
    demo.stockCards = options.stockCards;
    demo.customers = options.customers;
    startup::makeDemoHome(home(), demo);
    IniFile ini(home() / core::kSettingsFileName);
    ini.writeInteger("GENEL", "PROGRAMTIPI", options.programType);
    ini.save();
    start();
  }
  ~UploadServer() { stop(); }
  UploadServer(const UploadServer&) = delete;
  UploadServer& operator=(const UploadServer&) = delete;

  std::uint16_t port() const { return port_; }
  const std::filesystem::path& home() const { return home_.path(); }

  // Stops listening (open connections are closed); start() listens again on the same port.
  void stop() {
    if (runtime_) runtime_->stop();
    runtime_.reset();
  }
  void start() {
    if (runtime_) return;
    auto runtime = std::make_unique<startup::ServerRuntime>(home(), std::vector<std::string>{});
    runtime->start("127.0.0.1");
    port_ = runtime->port();
    runtime_ = std::move(runtime);
  }

  // A connection of its own to the demo's period database, for checks on what was posted.
  erp::ErpConnection& erp() {
    if (!erp_) {
      erp_ = std::make_unique<erp::EmbeddedConnection>();
      erp_->connect({(home() / "erp").string(), "ZENTARO_001_2026", "", ""});
    }
    return *erp_;
  }
  std::int64_t erpValue(const std::string& sql) {
    auto rows = erp().open(sql);
    if (!rows->next() || rows->firstIsNull()) return 0;
    return std::stoll(rows->firstText());
  }

 private:
  static std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    return acceptor.local_endpoint().port();
  }

  test::TempDir home_;
  std::uint16_t port_ = 0;
  std::unique_ptr<startup::ServerRuntime> runtime_;
  std::unique_ptr<erp::EmbeddedConnection> erp_;
};

// The server posts after its echo, on its own thread: reads until `read` gives `expected` (a few
// seconds at most) and returns the last value read.
inline std::int64_t settled(const std::function<std::int64_t()>& read, std::int64_t expected) {
  std::int64_t value = -1;
  for (int attempt = 0; attempt < 200; ++attempt) {
    try {
      value = read();
    } catch (const std::exception&) {
      value = -1;  // the server holds the file for its posting
    }
    if (value == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return value;
}

inline std::int64_t settledErpValue(UploadServer& server, const std::string& sql,
                                    std::int64_t expected) {
  return settled([&] { return server.erpValue(sql); }, expected);
}

}  // namespace zt::mobile::upload_test
