#include "server/core/server_settings.h"

#include <stdexcept>

#include "common/framing.h"
#include "server/core/ascii_names.h"
#include "common/ini_file.h"

namespace zt::core {

ServerSettings readServerSettings(const std::filesystem::path& exeDir) {
  const IniFile ini(exeDir / kSettingsFileName);
  ServerSettings s;
  s.port = static_cast<int>(ini.readInteger("DATABASE", "PORT", 1453));
  for (const auto& [section, key] : {std::pair{"DATABASE", "PORT"}, {"DATABASE", "IPLIKSEVKIYAT"},
                                     {"GENEL", "PROGRAMTIPI"}, {"DATABASE", "MAXBLOCKSIZE"},
                                     {"DATABASE", "SQLPORT"}, {"DATABASE", "LOGINTIMEOUT"}}) {
    const std::string text = ini.readString(section, key, "");
    if (!text.empty() && ini.readInteger(section, key, INT64_MIN) == INT64_MIN) {
      s.warnings.push_back(std::string(section) + "/" + key + " '" + text +
                           "' is not a whole number; the default is used");
    }
  }
  s.yarnShipment = ini.readInteger("DATABASE", "IPLIKSEVKIYAT", 0) == 1;
  s.erpProduct = ini.readString("DATABASE", "ERP", "");
  s.programType = static_cast<int>(ini.readInteger("GENEL", "PROGRAMTIPI", 0));
  s.firma = ini.readString("DATABASE", "FIRMA", "");
  s.donem = ini.readString("DATABASE", "DONEM", "");
  const std::int64_t maxBlock = ini.readInteger(
      "DATABASE", "MAXBLOCKSIZE", static_cast<std::int64_t>(net::kDefaultMaxBlockBytes));
  s.maxBlockBytes =
      maxBlock > 0 ? static_cast<std::uint64_t>(maxBlock) : net::kDefaultMaxBlockBytes;
  const std::string connection = ini.readString("DATABASE", "CONNECTION", "ODBC");
  if (sameName(connection, "EMBEDDED")) {
    s.connection = ErpConnectionKind::Embedded;
  } else if (!sameName(connection, "ODBC")) {
    throw std::runtime_error("DATABASE/CONNECTION in ZENTARO.DAT is '" + connection +
                             "'; it must be ODBC or EMBEDDED");
  }
  s.odbcDriver = ini.readString("DATABASE", "ODBCDRIVER", "FreeTDS");
  s.sqlPort = static_cast<int>(ini.readInteger("DATABASE", "SQLPORT", 1433));
  s.odbcOptions = ini.readString("DATABASE", "ODBCOPTIONS", "");
  s.tdsVersion = ini.readString("DATABASE", "TDSVERSION", s.tdsVersion);
  s.loginTimeoutSeconds = static_cast<int>(ini.readInteger("DATABASE", "LOGINTIMEOUT", 15));
  s.trace = ini.readInteger("DATABASE", "TRACE", 0) == 1;
  s.webAddress = ini.readString("GENEL", "WEBADRESI", s.webAddress);
  return s;
}

}  // namespace zt::core
