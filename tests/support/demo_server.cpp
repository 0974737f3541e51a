/*
 * Builds a demo program folder, writes its program type into the settings, and runs the server's
 * start-up sequence in this process on loopback. `runtime_` is null while stopped: `start` and
 * `stop` return at once when already in that state, and `inbox()` and `adapter()` throw
 * std::logic_error. The ERP connection is separate from the runtime. It is opened on first use and
 * kept across stop and start.
 */
#include "support/demo_server.h"

#include <thread>

#include "common/ini_file.h"
#include "server/core/server_settings.h"
#include "server/startup/demo_setup.h"
#include "support/server_process.h"

namespace zt::test {

DemoServer::DemoServer(DemoServerOptions options) : programType_(options.programType) {
  startup::DemoOptions demo;
  // A free port is picked and given to makeDemoHome. `port_` is later taken from the runtime
  // itself.
  demo.port = freeLoopbackPort();
  demo.stockCards = options.stockCards;
  demo.customers = options.customers;
  startup::makeDemoHome(home(), demo);
  IniFile ini(home() / core::kSettingsFileName);
  ini.writeInteger("GENEL", "PROGRAMTIPI", options.programType);
  ini.save();
  start();
}

DemoServer::~DemoServer() {
  stop();
}

void DemoServer::start() {
  if (runtime_) return;
  // With vehicle loading on, "1" lets the start-up create the loading tables in the ERP.
  std::vector<std::string> args;
  // Types 2 and 5 are the vehicle-loading types.
  if (programType_ == 2 || programType_ == 5) args.push_back("1");
  auto runtime = std::make_unique<startup::ServerRuntime>(home(), args);
  runtime->start("127.0.0.1");
  port_ = runtime->port();
  // `runtime_` is set only after start() returned, so a start that throws leaves the server
  // stopped.
  runtime_ = std::move(runtime);
}

void DemoServer::stop() {
  if (!runtime_) return;
  runtime_->stop();
  runtime_.reset();
}

core::UploadInbox& DemoServer::inbox() {
  if (!runtime_ || !runtime_->inbox()) throw std::logic_error("the demo server is not running");
  return *runtime_->inbox();
}

protocol::SharedAdapter& DemoServer::adapter() {
  if (!runtime_ || !runtime_->adapter()) throw std::logic_error("the demo server is not running");
  return *runtime_->adapter();
}

erp::ErpConnection& DemoServer::erp() {
  if (!erp_) {
    erp_ = std::make_unique<erp::EmbeddedConnection>();
    // The connection opens "ZENTARO_001_2026" under the folder's "erp" directory.
    erp_->connect({(home() / "erp").string(), "ZENTARO_001_2026", "", ""});
  }
  return *erp_;
}

std::int64_t DemoServer::erpValue(const std::string& sql) {
  auto rows = erp().open(sql);
  // No row and a NULL value both read as 0, so a COUNT of nothing and a missing value look alike.
  if (!rows->next() || rows->firstIsNull()) return 0;
  return std::stoll(rows->firstText());
}

std::int64_t settled(const std::function<std::int64_t()>& read, std::int64_t expected) {
  std::int64_t value = -1;
  for (int attempt = 0; attempt < 200; ++attempt) {
    try {
      value = read();
    } catch (const std::exception&) {
      value = -1;  // the server holds the file for its posting
    }
    // Stops as soon as the expected value is read. Otherwise it gives up after 200 rounds of 50 ms
    // and returns the last value, so a failing check prints what was actually there.
    if (value == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return value;
}

}  // namespace zt::test
