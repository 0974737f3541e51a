#pragma once
// The adapter of the configured ERP product, connected, with the vehicle-loading switch set and
// the server's own tables present in the ERP: what the server and the operator's commands need
// before they can post.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/adapters/universal_data_mod.h"
#include "server/core/server_settings.h"

namespace zt::startup {

// Null when no product or an unknown one is configured. Throws when connecting or creating the
// tables fails.
std::unique_ptr<adapters::TztUniversalDataMod> connectConfiguredAdapter(
    const core::ServerSettings& settings, const std::filesystem::path& exeDir,
    std::vector<std::string> programArgs);

}  // namespace zt::startup
