#pragma once
// The ERP connection that the settings ask for: SQL Server over ODBC or the embedded engine,
// wrapped in the trace when DATABASE/TRACE is on.
#include <filesystem>
#include <memory>

#include "server/core/server_settings.h"
#include "server/erpdb/erp_connection.h"

namespace zt::startup {

inline constexpr const char* kErpTraceFileName = "ERPTRACE.LOG";

std::unique_ptr<erp::ErpConnection> makeErpConnection(const core::ServerSettings& settings,
                                                      const std::filesystem::path& exeDir);

}  // namespace zt::startup
