#pragma once
// The ODBC connection string for SQL Server, built from the server settings.
#include <string>

#include "server/erpdb/erp_connection.h"

namespace zt::erp {

struct OdbcOptions {
  std::string driver = "FreeTDS";  // name registered in odbcinst.ini
  int port = 1433;
  // Appended verbatim after the keys we set, e.g. "Encrypt=yes;TrustServerCertificate=yes".
  std::string extraOptions;
  int loginTimeoutSeconds = 15;
  // FreeTDS's protocol version key; empty leaves the key out (for drivers that do not know it).
  std::string tdsVersion = "7.4";
};

// "DRIVER={FreeTDS};SERVER=host;PORT=1433;DATABASE=db;UID=user;PWD=secret;TDS_Version=7.4;"
// followed by the extra options.
// - A server written "host,port" connects to that port instead of options.port.
// - A server written "host\instance" is passed as it is and PORT is left out, so the driver asks
//   the SQL Server Browser for the instance's port.
// - An empty user leaves UID and PWD out: the driver's own login applies (e.g. Kerberos, or
//   "Trusted_Connection=yes" given in the extra options).
// Every value holding ';', '{', '}' or leading/trailing blanks is wrapped in braces with '}'
// doubled, so no value can add keys of its own.
std::string buildOdbcConnectionString(const OdbcOptions& options, const ConnectParams& params);

// One "KEY=value;" pair with the value braced where the ODBC rules require it.
std::string odbcAttribute(const std::string& key, const std::string& value);

}  // namespace zt::erp
