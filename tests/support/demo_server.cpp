#include "support/demo_server.h"

#include "common/ini_file.h"
#include "server/core/server_settings.h"
#include "server/startup/demo_setup.h"

namespace zt::test {

DemoServer::DemoServer(DemoServerOptions options) {
  startup::DemoOptions demo;
  demo.port = 0;
  demo.stockCards = options.stockCards;
  demo.customers = options.customers;
  startup::makeDemoHome(home(), demo);
  IniFile ini(home() / core::kSettingsFileName);
  ini.writeInteger("GENEL", "PROGRAMTIPI", options.programType);
  ini.save();
  start();
  // A restart must find the server where the terminals were told it is.
  ini = IniFile(home() / core::kSettingsFileName);
  ini.writeInteger("DATABASE", "PORT", port_);
  ini.save();
}

DemoServer::~DemoServer() {
  stop();
}

void DemoServer::start() {
  if (runtime_) return;
  auto runtime = std::make_unique<startup::ServerRuntime>(home(), std::vector<std::string>{});
  runtime->start("127.0.0.1");
  port_ = runtime->port();
  runtime_ = std::move(runtime);
}

void DemoServer::stop() {
  if (!runtime_) return;
  runtime_->stop();
  runtime_.reset();
}

erp::ErpConnection& DemoServer::erp() {
  if (!erp_) {
    erp_ = std::make_unique<erp::EmbeddedConnection>();
    erp_->connect({(home() / "erp").string(), "ZENTARO_001_2026", "", ""});
  }
  return *erp_;
}

std::int64_t DemoServer::erpValue(const std::string& sql) {
  auto rows = erp().open(sql);
  if (!rows->next() || rows->firstIsNull()) return 0;
  return std::stoll(rows->firstText());
}

}  // namespace zt::test
