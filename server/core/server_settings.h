#pragma once
// The server's own keys of "ZENTARO.DAT", read once at start-up.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

  std::vector<std::string> warnings;  // values that could not be read and took their default

  bool vehicleLoading() const { return programType == 2 || programType == 5; }
  // "ZBS" + company code + period code + "TBLETIKET": the company's label table.
  std::string labelTable() const { return "ZBS" + firma + donem + "TBLETIKET"; }
};

// Reads the settings of `exeDir`/ZENTARO.DAT; every missing key takes its default, and so does
// a value that is not a number where one is expected. An unknown CONNECTION is an error
// (std::runtime_error), since guessing could point the server at the wrong database.
ServerSettings readServerSettings(const std::filesystem::path& exeDir);

}  // namespace zt::core
