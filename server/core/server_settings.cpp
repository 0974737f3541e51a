/*
 * Reads the server's keys from ZENTARO.DAT in the program folder into one ServerSettings, starting
 * from the struct's defaults. Numeric keys that do not parse or fall out of range keep their
 * default and add a line to `warnings`. Values that could send the server to the wrong database or
 * open it to the wrong clients (CONNECTION, BINDADDRESS, ALLOWEDCLIENTS) throw std::runtime_error
 * instead, and that abandons the whole read. The connection keys are read last, by
 * readConnectionSettings, into the fields that readServerSettings has already given their
 * defaults.
 */
#include "server/core/server_settings.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "common/framing.h"
#include "common/ini_file.h"
#include "server/core/ascii_names.h"

namespace zt::core {
namespace {

// An integer key within [low, high]; out of range takes the default with a warning.
int readBoundedInteger(const IniFile& ini, const char* key, int def, std::int64_t low,
                       std::int64_t high, std::vector<std::string>& warnings) {
  // `def` is the field's current value, so a missing key leaves it unchanged. Example: IDLETIMEOUT
  // = -5 with low 0 gives a warning and keeps 600.
  const std::int64_t value = ini.readInteger("DATABASE", key, def);
  if (value >= low && value <= high) return static_cast<int>(value);
  // The range check runs on the 64-bit value, so a value beyond int is caught here rather than
  // wrapped by the cast.
  warnings.push_back(std::string("DATABASE/") + key + " " + std::to_string(value) +
                     " is out of range; the default " + std::to_string(def) + " is used");
  return def;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<net::ClientNetwork> readAllowedClients(const std::string& list) {
  std::vector<net::ClientNetwork> networks;
  // A blank or missing key keeps the empty list, which the header documents as letting every
  // client in.
  if (trimmed(list).empty()) return networks;
  std::string_view rest = list;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // With no comma left, substr(0, npos) takes the rest of the text as the last entry.
    const std::string_view entry = trimmed(rest.substr(0, comma));
    // An empty entry (a stray comma) adds nothing and takes nothing away.
    if (!entry.empty()) {
      const auto network = net::parseClientNetwork(entry);
      if (!network) {
        throw std::runtime_error("DATABASE/ALLOWEDCLIENTS in ZENTARO.DAT has '" +
                                 std::string(entry) +
                                 "', which is not an IPv4 or IPv6 address or network");
      }
      networks.push_back(*network);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (networks.empty()) {
    // Only commas: an empty list would let everyone in, which is surely not what was meant.
    throw std::runtime_error("DATABASE/ALLOWEDCLIENTS in ZENTARO.DAT is '" + list +
                             "', which names no network");
  }
  return networks;
}

void readConnectionSettings(const IniFile& ini, ServerSettings& s) {
  s.bindAddress = ini.readString("DATABASE", "BINDADDRESS", s.bindAddress);
  // Checked before anything else in this function, so a bad address fails start-up before the
  // limits are read.
  if (!net::parseIpAddress(s.bindAddress)) {
    throw std::runtime_error("DATABASE/BINDADDRESS in ZENTARO.DAT is '" + s.bindAddress +
                             "'; it must be an IPv4 or IPv6 address");
  }
  net::ConnectionLimits& limits = s.connections;
  limits.idleTimeoutSeconds =
      readBoundedInteger(ini, "IDLETIMEOUT", limits.idleTimeoutSeconds, 0, INT32_MAX, s.warnings);
  // No connections at all would shut every terminal out; that is not a limit anyone means.
  limits.maxConnections =
      readBoundedInteger(ini, "MAXCONNECTIONS", limits.maxConnections, 1, INT32_MAX, s.warnings);
  limits.allowedClients = readAllowedClients(ini.readString("DATABASE", "ALLOWEDCLIENTS", ""));
}

}  // namespace

ServerSettings readServerSettings(const std::filesystem::path& exeDir) {
  const IniFile ini(exeDir / kSettingsFileName);
  ServerSettings s;
  s.port = static_cast<int>(ini.readInteger("DATABASE", "PORT", 1453));
  // Warning pass only, since the values themselves are read below. A non-empty value for which
  // readInteger hands back the INT64_MIN default counts as not a whole number.
  for (const auto& [section, key] : {std::pair{"DATABASE", "PORT"},
                                     {"DATABASE", "IPLIKSEVKIYAT"},
                                     {"GENEL", "PROGRAMTIPI"},
                                     {"DATABASE", "MAXBLOCKSIZE"},
                                     {"DATABASE", "SQLPORT"},
                                     {"DATABASE", "LOGINTIMEOUT"},
                                     {"DATABASE", "IDLETIMEOUT"},
                                     {"DATABASE", "MAXCONNECTIONS"}}) {
    const std::string text = ini.readString(section, key, "");
    if (!text.empty() && ini.readInteger(section, key, INT64_MIN) == INT64_MIN) {
      s.warnings.push_back(std::string(section) + "/" + key + " '" + text +
                           "' is not a whole number; the default is used");
    }
  }
  // Only exactly 1 switches it on; 2 or "yes" leave it off.
  s.yarnShipment = ini.readInteger("DATABASE", "IPLIKSEVKIYAT", 0) == 1;
  s.erpProduct = ini.readString("DATABASE", "ERP", "");
  s.programType = static_cast<int>(ini.readInteger("GENEL", "PROGRAMTIPI", 0));
  s.firma = ini.readString("DATABASE", "FIRMA", "");
  s.donem = ini.readString("DATABASE", "DONEM", "");
  const std::int64_t maxBlock = ini.readInteger(
      "DATABASE", "MAXBLOCKSIZE", static_cast<std::int64_t>(net::kDefaultMaxBlockBytes));
  // Zero or a negative MAXBLOCKSIZE falls back to the default block size without a warning.
  s.maxBlockBytes =
      maxBlock > 0 ? static_cast<std::uint64_t>(maxBlock) : net::kDefaultMaxBlockBytes;
  const std::string connection = ini.readString("DATABASE", "CONNECTION", "ODBC");
  // A missing key reads "ODBC" and keeps the struct's Odbc default; anything that is neither name
  // throws.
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
  readConnectionSettings(ini, s);
  return s;
}

}  // namespace zt::core
