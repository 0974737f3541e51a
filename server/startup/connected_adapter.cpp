/*
 * Readies the configured adapter for posting in a fixed order: build it over the connection that
 * makeErpConnection made, connect, set the vehicle-loading switch, then create the server tables,
 * which must query the connected database.
 */
#include "server/startup/connected_adapter.h"

#include "server/startup/adapter_factory.h"
#include "server/startup/erp_connection_factory.h"
#include "server/startup/server_tables.h"

namespace zt::startup {

std::unique_ptr<adapters::TztUniversalDataMod> connectConfiguredAdapter(
    const core::ServerSettings& settings, const std::filesystem::path& exeDir,
    std::vector<std::string> programArgs) {
  adapters::AdapterOptions options{exeDir, std::move(programArgs), {}};
  auto adapter = makeAdapter(settings, makeErpConnection(settings, exeDir), std::move(options));
  if (!adapter) return nullptr;
  adapter->ConnectToDB();
  adapter->setUseAracYukleme(settings.vehicleLoading());
  ensureServerTables(*adapter, settings);
  return adapter;
}

}  // namespace zt::startup
