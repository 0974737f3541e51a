#pragma once
// Every staff member of the ERP gets a permission row in the store at start-up.
#include <filesystem>

#include "server/adapters/universal_data_mod.h"

namespace zt::startup {

// Adds a TBLYETKILER row with the defaults for each staff member that has none. Returns the
// number of staff members seen.
int ensurePermissionRows(adapters::TztUniversalDataMod& adapter,
                         const std::filesystem::path& exeDir);

}  // namespace zt::startup
