#pragma once
// A running demo server (program type 6) whose customer lists show every customer
// (TUMCARILER), with the regions and protocols of its store emptied for each test.
#include <memory>

#include "common/ini_file.h"
#include "server/core/server_settings.h"
#include "server/core/settings_store.h"
#include "support/demo_server.h"

namespace zt::admin::test {

inline zt::test::DemoServer& demoServer() {
  static const std::unique_ptr<zt::test::DemoServer> server = [] {
    // Program type 6: terminals download customers too, so an agreement can be priced there.
    auto made = std::make_unique<zt::test::DemoServer>(zt::test::DemoServerOptions{.programType = 6});
    IniFile ini(made->home() / core::kSettingsFileName);
    ini.writeInteger("DATABASE", "TUMCARILER", 1);
    ini.save();
    made->stop();  // the adapter reads its settings when the server starts
    made->start();
    return made;
  }();
  return *server;
}

// Empties the regions of the demo server's store.
inline void clearRegions() {
  core::TsqliteDM store;
  store.ConnectToDB(core::TsqliteDM::storePath(demoServer().home(), core::StoreFile::Main));
  store.execute("DELETE FROM TBLBOLGELERDETAY; DELETE FROM TBLBOLGELER");
}

// Empties the price protocols of the demo server's store.
inline void clearProtocols() {
  core::TsqliteDM store;
  store.ConnectToDB(core::TsqliteDM::storePath(demoServer().home(), core::StoreFile::Main));
  store.execute(
      "DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLSTOK; DELETE FROM TBLPROTOKOLKAMPANYA; "
      "DELETE FROM TBLPROTOKOLBASLIK");
}

}  // namespace zt::admin::test
