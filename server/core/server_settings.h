#pragma once
// The server's own keys of "ZENTARO.DAT", read once at start-up.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "net/connection_limits.h"

namespace zt::core {

inline constexpr const char* kSettingsFileName = "ZENTARO.DAT";

// How the server reaches the ERP database.
enum class ErpConnectionKind {
  Odbc,      // SQL Server through unixODBC (the default)
  Embedded,  // the embedded engine: SQLite files in the folder named by DATABASE/SERVER
};

struct ServerSettings {
  int port = 1453;                  // DATABASE/PORT
  bool yarnShipment = false;        // DATABASE/IPLIKSEVKIYAT = 1 (label commands use TBLIPLIKCUVAL)
  std::string erpProduct;           // DATABASE/ERP: ZENTARO, VEGA, Codes, LOGO or Mikro
  int programType = 0;              // GENEL/PROGRAMTIPI; 2 and 5 switch vehicle loading on
  std::string firma;                // DATABASE/FIRMA: company code, part of the label table name
  std::string donem;                // DATABASE/DONEM: period code
  std::uint64_t maxBlockBytes = 0;  // DATABASE/MAXBLOCKSIZE: largest upload block accepted

  ErpConnectionKind connection = ErpConnectionKind::Odbc;  // DATABASE/CONNECTION: ODBC, EMBEDDED
  std::string odbcDriver = "FreeTDS";  // DATABASE/ODBCDRIVER: name in odbcinst.ini
  int sqlPort = 1433;                  // DATABASE/SQLPORT: SQL Server's TCP port
  std::string odbcOptions;             // DATABASE/ODBCOPTIONS: passed through (e.g. Encrypt=yes)
  std::string tdsVersion = "7.4";      // DATABASE/TDSVERSION: FreeTDS only; empty for others
  int loginTimeoutSeconds = 15;        // DATABASE/LOGINTIMEOUT
  bool trace = false;                  // DATABASE/TRACE = 1: every ERP batch into ERPTRACE.LOG

  std::string webAddress = "www.zentaro.com.tr";  // GENEL/WEBADRESI: the maker's web site

  // Connection hygiene; the defaults let every terminal in as before.
  std::string bindAddress = "0.0.0.0";  // DATABASE/BINDADDRESS: IPv4 or IPv6 literal to listen on
  // DATABASE/IDLETIMEOUT: seconds a terminal may take for the next byte, and the base of the
  //   time a whole command line or block may take (rule: ConnectionLimits); 600, 0 = no limit.
  // DATABASE/MAXCONNECTIONS: simultaneous connections, 256; one more is closed at once.
  // DATABASE/ALLOWEDCLIENTS: comma-separated networks ("192.168.1.0/24, 10.0.0.7, fd00::/8")
  //   that may connect; empty lets every client in. Others are closed at once.
  net::ConnectionLimits connections;

  std::vector<std::string> warnings;  // values that could not be read and took their default

  bool vehicleLoading() const { return programType == 2 || programType == 5; }
  // "ZBS" + company code + period code + "TBLETIKET": the company's label table.
  std::string labelTable() const { return "ZBS" + firma + donem + "TBLETIKET"; }
};

// Reads the settings of `exeDir`/ZENTARO.DAT; every missing key takes its default, and so does
// a value that is not a number where one is expected, or is out of range. An unknown CONNECTION
// is an error (std::runtime_error), since guessing could point the server at the wrong
// database; so are a BINDADDRESS that is not an address and an ALLOWEDCLIENTS entry that is not
// a network, since ignoring the entry could let in clients that were meant to be kept out.
ServerSettings readServerSettings(const std::filesystem::path& exeDir);

}  // namespace zt::core
