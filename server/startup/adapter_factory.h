#pragma once
// The adapter of the configured ERP product.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/adapters/universal_data_mod.h"
#include "server/core/server_settings.h"

namespace zt::startup {

// The adapter for settings.erpProduct over `connection`; null when no product or an unknown
// one is configured (the server then does not start). A known product whose adapter this
// build does not have yet throws std::runtime_error saying so.
std::unique_ptr<adapters::TztUniversalDataMod> makeAdapter(
    const core::ServerSettings& settings, std::unique_ptr<erp::ErpConnection> connection,
    adapters::AdapterOptions options);

}  // namespace zt::startup
