#pragma once
// The ERP database as designs with their own queries reach it: a connection opened on a job's
// first query and closed with the job (designs rarely query, so nothing is pooled). SQL Server
// through ODBC, or the embedded engine's files for offices and demos without one.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "printserver/core/design_query.h"
#include "printserver/core/print_settings.h"

namespace zt::erp {
class ErpConnection;
}

namespace zt::print {

// The keys beside SERVER/FIRMADATABASE, USER, PASSWORD and SERVER that say how to connect.
struct DesignDatabaseSettings {
  DesignDatabase database;
  std::string connection = "ODBC";     // SERVER/CONNECTION: ODBC, or EMBEDDED (files in SERVER)
  std::string odbcDriver = "FreeTDS";  // SERVER/ODBCDRIVER: name in odbcinst.ini
  int sqlPort = 1433;                  // SERVER/SQLPORT, unless SERVER says "host,port"
  int loginTimeoutSeconds = 15;        // SERVER/LOGINTIMEOUT
  std::string odbcOptions;             // SERVER/ODBCOPTIONS: appended, e.g. Encrypt=yes
  std::string tdsVersion = "7.4";      // SERVER/TDSVERSION: FreeTDS only; empty for others
};

// The keys of `home`/ZENTARO.DAT, each missing one at its default. Not checked here: a wrong
// CONNECTION fails only jobs whose designs query.
DesignDatabaseSettings readDesignDatabaseSettings(const std::filesystem::path& home);

inline constexpr std::size_t kMaxQueryRows = 100'000;

// One job's queries. Not thread safe; one job uses it at a time.
class DesignDatabaseSession {
 public:
  // `home` holds the key that opens a sealed password.
  DesignDatabaseSession(DesignDatabaseSettings settings, std::filesystem::path home,
                        std::size_t maxRows = kMaxQueryRows);
  ~DesignDatabaseSession();
  DesignDatabaseSession(const DesignDatabaseSession&) = delete;
  DesignDatabaseSession& operator=(const DesignDatabaseSession&) = delete;

  // Connects on first use, binds the parameters and reads at most maxRows rows: texts as UTF-8,
  // numbers as double, dates as DateTimeValue, NULL as an empty value. Throws std::runtime_error:
  // "ERP connection failed: ..." when the database cannot be reached (the password never in
  // it), the database's own message when the query fails.
  QueryResult run(const DesignQuery& query);
  // run() as the design layer takes it; valid while the session lives.
  QueryRunner runner();

  bool connected() const;

 private:
  void connect();

  DesignDatabaseSettings settings_;
  std::filesystem::path home_;
  std::size_t maxRows_;
  std::unique_ptr<erp::ErpConnection> connection_;
  std::string connectFailure_;  // a failed connect is not tried again within the job
};

}  // namespace zt::print
