#pragma once
// The server's own keys of "ZENTARO.DAT", read once at start-up.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zt::core {

inline constexpr const char* kSettingsFileName = "ZENTARO.DAT";

struct ServerSettings {
  int port = 1453;                  // DATABASE/PORT
  bool yarnShipment = false;        // DATABASE/IPLIKSEVKIYAT = 1 (label commands use TBLIPLIKCUVAL)
  std::string erpProduct;           // DATABASE/ERP: ZENTARO, VEGA, Codes, LOGO or Mikro
  int programType = 0;              // GENEL/PROGRAMTIPI; 2 and 5 switch vehicle loading on
  std::string firma;                // DATABASE/FIRMA: company code, part of the label table name
  std::string donem;                // DATABASE/DONEM: period code
  std::uint64_t maxBlockBytes = 0;  // DATABASE/MAXBLOCKSIZE: largest upload block accepted

  bool vehicleLoading() const { return programType == 2 || programType == 5; }
  // "ZBS" + company code + period code + "TBLETIKET": the company's label table.
  std::string labelTable() const { return "ZBS" + firma + donem + "TBLETIKET"; }
};

// Reads the settings of `exeDir`/ZENTARO.DAT; every missing key takes its default.
ServerSettings readServerSettings(const std::filesystem::path& exeDir);

}  // namespace zt::core
