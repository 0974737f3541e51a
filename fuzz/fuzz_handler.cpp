// The terminal command handler fed a whole connection from memory: command lines, arguments,
// lengths and blocks as one byte stream, served by the test adapter over an in-memory ERP
// double. Whatever the terminal sends, the server must neither crash nor leak, and must end the
// connection through serveConnection's own handling.
//
// One adapter and one program folder serve every input of the process; uploads accumulate in
// the ERP double as they would on a long-running server.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/memory_transport.h"
#include "server/core/server_settings.h"
#include "server/protocol/command_handler.h"
#include "server/protocol/shared_adapter.h"
#include "support/sqlite_erp_double.h"
#include "support/test_data_mod.h"
#include "support/test_paths.h"

namespace {

// Settings that switch every command on: the vehicle-loading program type and a small block
// limit, so that announced lengths above it are taken through the refusal path too.
constexpr const char* kSettings =
    "[GENEL]\n"
    "PROGRAMTIPI=2\n"
    "[DATABASE]\n"
    "MAXBLOCKSIZE=1048576\n";

struct Server {
  zt::test::TempDir home;
  std::unique_ptr<zt::test::TestDataMod> adapter;
  std::unique_ptr<zt::protocol::SharedAdapter> shared;
  std::unique_ptr<zt::protocol::ztUniServer> handler;

  Server() {
    std::ofstream(home.path() / zt::core::kSettingsFileName) << kSettings;
    adapter = std::make_unique<zt::test::TestDataMod>(
        std::make_unique<zt::test::SqliteErpDouble>(":memory:"), home.path(), 16);
    shared = std::make_unique<zt::protocol::SharedAdapter>(adapter.get());
    handler = std::make_unique<zt::protocol::ztUniServer>(zt::core::readServerSettings(home.path()),
                                                          home.path(), *shared);
  }
};

Server& server() {
  static Server instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Server& s = server();
  zt::net::MemoryTransport transport(zt::ByteView(data, size));
  s.handler->serveConnection(transport, "fuzz");
  // The double remembers every statement for tests; a fuzzing run would grow it without end.
  s.adapter->erp().clearLog();
  return 0;
}
