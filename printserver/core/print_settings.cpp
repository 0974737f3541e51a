/*
 * Maps each print kind to its keys in the shared settings file, reads those keys with their
 * defaults, writes back only the design and printer keys, and turns a design name into a file
 * path. The single table kKeys drives reading, writing and keysOf alike, so a kind's section and
 * key names are defined once.
 */
#include "printserver/core/print_settings.h"

#include <algorithm>
#include <system_error>

#include "common/ini_file.h"

namespace zt::print {
namespace {

constexpr const char* kSettingsFile = "ZENTARO.DAT";

// Entries are in PrintKind order because keysOf indexes the array by the enum's value; a new kind
// needs its row at the matching position.
constexpr std::array<PrintKindKeys, kPrintKindCount> kKeys = {{
    {PrintKind::Label, "Etiket", "ETIKET", "DOSYAADI", "YAZICI", "Etiket.Fr3", true, "Etiket.Fr3"},
    {PrintKind::WarehouseMovement, "Depo Hareket", "DEPOHAREKET", "DOSYAADI", "YAZICI",
     "DepoHareket.Fr3", false, "DepoHareket.Fr3"},
    {PrintKind::SalesInvoice, "Satış Faturası", "FATURA", "SATISDIZAYN", "SATISYAZICI",
     "Fatura.Fr3", false, "Satis.Fr3"},
    {PrintKind::PurchaseInvoice, "Alış Faturası", "FATURA", "ALISDIZAYN", "ALISYAZICI",
     "Fatura.Fr3", false, "Alis.Fr3"},
    {PrintKind::SalesWaybill, "Satış İrsaliyesi", "FATURA", "SATISIRSALIYEDIZAYN",
     "SATISIRSALIYEYAZICI", "Fatura.Fr3", false, "SatIrs.Fr3"},
    {PrintKind::PurchaseWaybill, "Alış İrsaliyesi", "FATURA", "ALISIRSALIYEDIZAYN",
     "ALISIRSALIYEYAZICI", "Fatura.Fr3", false, "AlIrs.Fr3"},
    {PrintKind::SalesReturn, "Satış İade", "FATURA", "SATISIADEDIZAYN", "SATISIADEYAZICI",
     "Fatura.Fr3", false, "SatIade.Fr3"},
    {PrintKind::PurchaseReturn, "Alış İade", "FATURA", "ALISIADEDIZAYN", "ALISIADEYAZICI",
     "Fatura.Fr3", false, "AlIAde.Fr3"},
}};

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters are folded: the bytes of UTF-8 Turkish letters must match exactly, so only an
// ASCII case difference is bridged.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

}  // namespace

const std::array<PrintKindKeys, kPrintKindCount>& printKindKeys() {
  return kKeys;
}

const PrintKindKeys& keysOf(PrintKind kind) {
  return kKeys[static_cast<std::size_t>(kind)];
}

PrintSettings readPrintSettings(const std::filesystem::path& home, DesignDefaults defaults) {
  const IniFile ini(home / kSettingsFile);
  PrintSettings settings;
  for (const PrintKindKeys& keys : kKeys) {
    // Screen takes the kind's own design in home, e.g. home/Satis.Fr3 for a sales invoice; Job
    // takes home/Etiket.Fr3 for the label only and the bare name Fatura.Fr3 for invoice kinds,
    // which resolveDesign later places in the report folder.
    const std::string fallback =
        defaults == DesignDefaults::Screen ? (home / keys.screenDesign).string()
        : keys.defaultInProgramFolder      ? (home / keys.defaultDesign).string()
                                           : std::string(keys.defaultDesign);
    KindSetting& setting = settings.of(keys.kind);
    setting.design = ini.readString(keys.section, keys.designKey, fallback);
    // A key that is present but empty would otherwise leave no design at all; it gets the same
    // fallback as a missing key.
    if (setting.design.empty()) setting.design = fallback;
    setting.printer = ini.readString(keys.section, keys.printerKey, "");
  }
  const std::string folder = ini.readString("GENEL", "RAPORDIZINI", "");
  settings.reportFolder = folder.empty() ? home : std::filesystem::path(folder);
  DesignDatabase& db = settings.database;
  // The database fields keep the struct's defaults when their keys are missing; the password has
  // no default and stays empty.
  db.database = ini.readString("SERVER", "FIRMADATABASE", db.database);
  db.user = ini.readString("SERVER", "USER", db.user);
  db.sealedPassword = ini.readString("SERVER", "PASSWORD", "");
  db.server = ini.readString("SERVER", "SERVER", db.server);
  return settings;
}

void writeKindSettings(const std::filesystem::path& home,
                       const std::array<KindSetting, kPrintKindCount>& kinds) {
  // Opening the file reads its current contents, so only the keys written below change on save.
  IniFile ini(home / kSettingsFile);
  for (const PrintKindKeys& keys : kKeys) {
    const KindSetting& setting = kinds[static_cast<std::size_t>(keys.kind)];
    ini.writeString(keys.section, keys.designKey, setting.design);
    ini.writeString(keys.section, keys.printerKey, setting.printer);
  }
  ini.save();
}

std::filesystem::path resolveDesign(std::string_view name,
                                    const std::filesystem::path& reportFolder) {
  // For example 'satis' becomes reportFolder/satis.fr3; when that file is absent but Satis.Fr3
  // exists there, the loop below returns Satis.Fr3.
  std::filesystem::path path(name);
  if (!path.has_extension()) path += ".fr3";
  if (!path.has_parent_path()) path = reportFolder / path;
  std::error_code error;
  // The error_code overloads never throw; a path with no file name has nothing to match and is
  // returned as it is.
  if (std::filesystem::exists(path, error) || path.filename().empty()) return path;
  const std::string wanted = path.filename().string();
  std::filesystem::directory_iterator entry(path.parent_path(), error);
  // A folder that cannot be listed ends the scan and the unresolved path comes back, so the caller
  // meets a missing file rather than an exception.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (sameIgnoringCase(entry->path().filename().string(), wanted)) return entry->path();
  }
  return path;
}

}  // namespace zt::print
