/*
 * Picks the connection from settings.connection. The embedded engine takes no options. Any other
 * kind is ODBC, filled from the settings' driver, port, extra options, login timeout and TDS
 * version.
 */
#include "server/startup/erp_connection_factory.h"

#include "server/erpdb/embedded_connection.h"
#include "server/erpdb/odbc_connection.h"
#include "server/erpdb/trace_connection.h"

namespace zt::startup {

std::unique_ptr<erp::ErpConnection> makeErpConnection(const core::ServerSettings& settings,
                                                      const std::filesystem::path& exeDir) {
  std::unique_ptr<erp::ErpConnection> connection;
  if (settings.connection == core::ErpConnectionKind::Embedded) {
    connection = std::make_unique<erp::EmbeddedConnection>();
  } else {
    erp::OdbcOptions options;
    options.driver = settings.odbcDriver;
    options.port = settings.sqlPort;
    options.extraOptions = settings.odbcOptions;
    options.loginTimeoutSeconds = settings.loginTimeoutSeconds;
    options.tdsVersion = settings.tdsVersion;
    connection = std::make_unique<erp::OdbcConnection>(options);
  }
  // The trace takes ownership of whichever connection was chosen and wraps it, writing
  // ERPTRACE.LOG beside the executable.
  if (settings.trace) {
    connection = std::make_unique<erp::TracingConnection>(std::move(connection),
                                                          exeDir / kErpTraceFileName);
  }
  return connection;
}

}  // namespace zt::startup
