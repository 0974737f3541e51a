#include "server/core/server_settings.h"

#include "common/framing.h"
#include "server/core/ini_file.h"

namespace zt::core {

ServerSettings readServerSettings(const std::filesystem::path& exeDir) {
  const IniFile ini(exeDir / kSettingsFileName);
  ServerSettings s;
  s.port = static_cast<int>(ini.readInteger("DATABASE", "PORT", 1453));
  s.yarnShipment = ini.readInteger("DATABASE", "IPLIKSEVKIYAT", 0) == 1;
  s.erpProduct = ini.readString("DATABASE", "ERP", "");
  s.programType = static_cast<int>(ini.readInteger("GENEL", "PROGRAMTIPI", 0));
  s.firma = ini.readString("DATABASE", "FIRMA", "");
  s.donem = ini.readString("DATABASE", "DONEM", "");
  const std::int64_t maxBlock = ini.readInteger(
      "DATABASE", "MAXBLOCKSIZE", static_cast<std::int64_t>(net::kDefaultMaxBlockBytes));
  s.maxBlockBytes =
      maxBlock > 0 ? static_cast<std::uint64_t>(maxBlock) : net::kDefaultMaxBlockBytes;
  return s;
}

}  // namespace zt::core
