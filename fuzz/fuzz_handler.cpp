// The terminal command handler fed a whole connection from memory: command lines, arguments,
// lengths and blocks as one byte stream, served by a small adapter over the embedded ERP
// engine. Whatever the terminal sends, the server must neither crash nor leak, and must end the
// connection through serveConnection's own handling.
//
// Uploads accumulate in the inbox and the ERP as they would on a long-running server, but every
// few thousand inputs the server starts afresh: a million inputs would otherwise leave gigabytes
// of stored blocks behind. What is not fuzzed here is kept light: the inbox lives in memory, the
// program folder (settings, store files, count and failure files) on the memory file system, and
// the ERP is a small adapter (see fuzz_erp_adapter.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/memory_transport.h"
#include "fuzz_erp_adapter.h"
#include "memory_folder.h"
#include "server/core/server_settings.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/command_handler.h"
#include "server/protocol/shared_adapter.h"

namespace {

// Settings that switch every command on: the vehicle-loading program type and a small block
// limit, so that announced lengths above it are taken through the refusal path too.
constexpr const char* kSettings =
    "[GENEL]\n"
    "PROGRAMTIPI=2\n"
    "[DATABASE]\n"
    "MAXBLOCKSIZE=1048576\n";

constexpr int kInputsPerServer = 2000;
constexpr int kPageSize = 4;

struct Server {
  zt::fuzz::MemoryFolder home;
  zt::fuzz::MemoryFolder erpFolder;
  std::unique_ptr<zt::fuzz::FuzzErpAdapter> adapter;
  std::unique_ptr<zt::protocol::SharedAdapter> shared;
  std::unique_ptr<zt::protocol::ztUniServer> handler;
  int inputs = 0;

  Server() {
    std::ofstream(home.path() / zt::core::kSettingsFileName) << kSettings;
    adapter = std::make_unique<zt::fuzz::FuzzErpAdapter>(erpFolder.path(), home.path(), kPageSize);
    shared = std::make_unique<zt::protocol::SharedAdapter>(adapter.get());
    handler = std::make_unique<zt::protocol::ztUniServer>(zt::core::readServerSettings(home.path()),
                                                          home.path(), *shared,
                                                          zt::core::UploadInbox::inMemory());
  }
};

Server& server() {
  static std::unique_ptr<Server> instance;
  if (instance && instance->inputs == kInputsPerServer) instance.reset();  // folders go first
  if (!instance) instance = std::make_unique<Server>();
  ++instance->inputs;
  return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Server& s = server();
  zt::net::MemoryTransport transport(zt::ByteView(data, size));
  s.handler->serveConnection(transport, "fuzz");
  return 0;
}
