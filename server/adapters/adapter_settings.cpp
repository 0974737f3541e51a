// Creation-time settings of the adapter ("ZENTARO.DAT") and writing them back.
#include "common/password_protection.h"
#include "server/adapters/download_filter.h"
#include "server/adapters/universal_data_mod.h"
#include "common/ini_file.h"

namespace zt::adapters {
namespace {

constexpr const char* kSettingsFile = "ZENTARO.DAT";

// One filter section as read. field and value stay 0 and empty when OP is missing or negative;
// operatorPart is empty whenever the filter produces no condition.
struct FilterSettings {
  std::string operatorPart;
  int field = 0;
  std::string value;
};

// FIELD and VALUE count only for a filter that is switched on (OP not negative).
FilterSettings readFilter(const IniFile& ini, std::string_view section) {
  FilterSettings filter;
  // A missing OP reads as -1, which means off. Code 0 is a real filter (starts with), so the test
  // is < 0 rather than == 0.
  const std::int64_t op = ini.readInteger(section, "OP", -1);
  if (op < 0) return filter;
  filter.field = static_cast<int>(ini.readInteger(section, "FIELD", 0));
  filter.value = ini.readString(section, "VALUE", "");
  // An empty VALUE or a code outside 0-9 leaves operatorPart empty while field and value are kept,
  // so the condition built from it later is empty.
  filter.operatorPart = filterOperatorPart(op, filter.value);
  return filter;
}

}  // namespace

void TztUniversalDataMod::readSettings() {
  const IniFile ini(FExeDir / kSettingsFile);
  // The two ids default to the text "-1"; every database value defaults to empty.
  FDepoID = ini.readString("GENEL", "DEPOID", "-1");
  FKasaID = ini.readString("GENEL", "KASAID", "-1");
  FServer = ini.readString("DATABASE", "SERVER", "");
  FUser = ini.readString("DATABASE", "USER", "");
  // Sealed at rest; a clear-text value of an older installation is still read.
  FPassword = zt::revealPassword(ini.readString("DATABASE", "PASSWORD", ""), FExeDir);
  FDatabaseName = ini.readString("DATABASE", "DATABASE", "");
  FFirmaAdi = ini.readString("DATABASE", "FIRMAADI", "");
  FDonemAdi = ini.readString("DATABASE", "DONEMADI", "");
  FFirma = ini.readString("DATABASE", "FIRMA", "");
  FDonem = ini.readString("DATABASE", "DONEM", "");
  // Only the integer 1 switches these flags on; 0, a missing key or any other number leaves them
  // off.
  FTumCariler = ini.readInteger("DATABASE", "TUMCARILER", 0) == 1;
  FBirimDonustur = ini.readInteger("DATABASE", "BIRIMDONUSTUR", 0) == 1;
  const std::string separator = ini.readString("SAYIM", "SEPERATOR", "");
  // An empty or missing SEPERATOR keeps the separator the member already holds.
  if (!separator.empty()) FBarkodSeperatorForSayim = separator;

  const FilterSettings customers = readFilter(ini, "CARIFILTRE");
  FReadCariFilter = customers.operatorPart;
  FReadCariField = customers.field;
  FCariFilterFldValue = customers.value;

  const FilterSettings stocks = readFilter(ini, "STOKFILTRE");
  FReadStokFilter = stocks.operatorPart;
  FReadStokField = stocks.field;
  FStokFilterFldValue = stocks.value;
}

// Only FIRMA and DONEM are set here, and then save() is called.
void TztUniversalDataMod::SaveData() {
  IniFile ini(FExeDir / kSettingsFile);
  ini.writeString("DATABASE", "FIRMA", FFirma);
  ini.writeString("DATABASE", "DONEM", FDonem);
  ini.save();
}

// Passes straight through to the free function: empty when operatorPart is empty, otherwise the
// column, a blank and the operator part.
std::string TztUniversalDataMod::filterCondition(const std::string& column,
                                                 const std::string& operatorPart) {
  return adapters::filterCondition(column, operatorPart);
}

}  // namespace zt::adapters
