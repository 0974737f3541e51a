#pragma once
// The tables the server keeps in the ERP database itself: the company's label table, the
// yarn-sack table and the invoice serial lists. Created at start-up when missing.
#include "server/adapters/universal_data_mod.h"
#include "server/core/server_settings.h"

namespace zt::startup {

// Creates each table group whose first table does not exist yet. Throws when a creation fails
// (the batch is also in "HATALI.SQL").
void ensureServerTables(adapters::TztUniversalDataMod& adapter,
                        const core::ServerSettings& settings);

}  // namespace zt::startup
