/*
 * Reads the settings screen's keys from the settings file through IniFile and writes them back.
 * The constructor fills loaded_ key by key, falling back to each default, and opens the stored
 * password. save runs checkSettingsValues first and rereads the file, so keys it does not own
 * survive. It then writes only this screen's keys and makes the saved values the new loaded_.
 * Comparing the edited password with loaded_ decides whether PASSWORD is rewritten, kept or only
 * sealed.
 */
#include "server/admin/rules/settings_values.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/ini_file.h"
#include "common/password_protection.h"
#include "server/core/server_settings.h"

namespace zt::admin {
namespace {

// Section names in the file: DATABASE holds the connection keys, and each filter section holds its
// own OP, FIELD and VALUE.
constexpr const char* kDatabase = "DATABASE";
constexpr const char* kCustomerFilter = "CARIFILTRE";
constexpr const char* kStockFilter = "STOKFILTRE";

std::filesystem::path settingsPath(const std::filesystem::path& exeDir) {
  return exeDir / core::kSettingsFileName;
}

// IniFile reads a file it cannot open as empty; here that would turn a save into a file that
// holds only this screen's keys, so an existing file must open.
IniFile readSettingsFile(const std::filesystem::path& path) {
  // The error_code overload keeps status from throwing; a path with nothing there yields a fresh
  // IniFile, so the first save creates the file.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return IniFile(path);
  if (!std::filesystem::is_regular_file(status)) {
    throw std::runtime_error(path.string() + " okunamıyor: bir dosya değil");
  }
  {
    // The probe only tests that the file opens, and it is closed at the end of this block before
    // IniFile reads the file.
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
      throw std::runtime_error(path.string() + " okunamıyor: " + std::strerror(errno));
    }
  }
  return IniFile(path);
}

// readInteger yields a 64-bit value; one outside int range falls back to `def` instead of being
// truncated, so 4294967296 gives `def`.
int readCode(const IniFile& ini, const char* section, const char* key, int def) {
  const std::int64_t value = ini.readInteger(section, key, def);
  return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : def;
}

DownloadFilterValues readFilter(const IniFile& ini, const char* section) {
  DownloadFilterValues filter;
  // A missing OP means no filter; a missing FIELD reads as field 0.
  filter.op = readCode(ini, section, "OP", kNoFilterCode);
  filter.field = readCode(ini, section, "FIELD", 0);
  filter.value = ini.readString(section, "VALUE", "");
  return filter;
}

void writeFilter(IniFile& ini, const char* section, const DownloadFilterValues& filter) {
  ini.writeInteger(section, "OP", filter.op);
  ini.writeInteger(section, "FIELD", filter.field);
  ini.writeString(section, "VALUE", filter.value);
}

// Strips blanks and tabs at both ends: "  80\t" gives "80", and an all-blank text gives an empty
// view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The port as a number 1-65535; nullopt for anything else (signs, blanks inside, letters).
std::optional<int> portNumber(std::string_view text) {
  text = trimmed(text);
  int value = 0;
  // The whole trimmed text must be digits: " 1453 " gives 1453, "14 53" stops at the blank and
  // "+80" does not parse, so both give nullopt, and an overflowing number sets ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text.front() == '-' || ec != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

void refuseLineBreak(std::string_view caption, std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    throw SettingsRuleError("\"" + std::string(caption) + "\" satır sonu içeremez.");
  }
}

void checkFilter(std::string_view caption, const DownloadFilterValues& filter, bool customers) {
  // kNoFilterCode is accepted besides the codes of the comparison list.
  if (filter.op != kNoFilterCode && !comparisonCode(filter.op)) {
    throw SettingsRuleError(std::string(caption) + ": karşılaştırma kodu " +
                            std::to_string(filter.op) + " tanımlı değil; listeden seçiniz.");
  }
  // FIELD is checked against the customer or the stock list even when OP is kNoFilterCode, so an
  // unknown field is refused even with no filter set.
  const bool known = customers ? customerFieldColumn(filter.field).has_value()
                               : stockFieldColumn(filter.field).has_value();
  if (!known) {
    throw SettingsRuleError(std::string(caption) + ": alan kodu " + std::to_string(filter.field) +
                            " tanımlı değil; listeden seçiniz.");
  }
  refuseLineBreak(caption, filter.value);
}

}  // namespace

void checkSettingsValues(const SettingsValues& values) {
  // The port is checked first; a port holding a line break already fails here, so its message is
  // the port message.
  if (!portNumber(values.port)) {
    throw SettingsRuleError("Server Port 1 ile 65535 arasında bir sayı olmalıdır.");
  }
  // Captions paired with their fields; the first field holding a CR or LF, in this order, decides
  // the message.
  const std::pair<std::string_view, const std::string*> texts[] = {
      {"Server Port", &values.port},   {"Server", &values.server},
      {"Kullanıcı Adı", &values.user}, {"Şifre", &values.password},
      {"Database", &values.database},  {"Firma", &values.companyName},
      {"Dönem", &values.periodName},
  };
  for (const auto& [caption, text] : texts) refuseLineBreak(caption, *text);
  checkFilter("Cari Filtresi", values.customerFilter, true);
  checkFilter("Stok Filtresi", values.stockFilter, false);
}

EditableSettings::EditableSettings(std::filesystem::path exeDir) : exeDir_(std::move(exeDir)) {
  const IniFile ini = readSettingsFile(settingsPath(exeDir_));
  loaded_.port = ini.readString(kDatabase, "PORT", "1453");
  loaded_.server = ini.readString(kDatabase, "SERVER", "");
  loaded_.user = ini.readString(kDatabase, "USER", "");
  try {
    // On PasswordError loaded_.password stays empty and passwordProblem_ keeps the message the
    // screen shows.
    loaded_.password = revealPassword(ini.readString(kDatabase, "PASSWORD", ""), exeDir_);
  } catch (const PasswordError& error) {
    // Shown empty; saving without typing a new one keeps the stored value untouched.
    passwordProblem_ = error.what();
  }
  loaded_.database = ini.readString(kDatabase, "DATABASE", "");
  loaded_.companyName = ini.readString(kDatabase, "FIRMAADI", "");
  loaded_.periodName = ini.readString(kDatabase, "DONEMADI", "");
  loaded_.customerFilter = readFilter(ini, kCustomerFilter);
  loaded_.stockFilter = readFilter(ini, kStockFilter);
}

void EditableSettings::save(const SettingsValues& edited) {
  checkSettingsValues(edited);
  // Read again now: keys another program wrote since the screen opened must survive.
  IniFile ini = readSettingsFile(settingsPath(exeDir_));
  // The parsed number is written, not the typed text, so " 0080 " is stored as 80;
  // checkSettingsValues has already made portNumber succeed.
  ini.writeString(kDatabase, "PORT", std::to_string(*portNumber(edited.port)));
  ini.writeString(kDatabase, "SERVER", edited.server);
  ini.writeString(kDatabase, "USER", edited.user);
  // When the stored password did not open, loaded_.password is empty, so an empty field counts as
  // unchanged and the stored value is kept. Clearing a readable password writes an empty PASSWORD.
  if (edited.password != loaded_.password) {
    ini.writeString(
        kDatabase, "PASSWORD",
        edited.password.empty() ? std::string() : sealPassword(edited.password, exeDir_));
  } else if (const std::string stored = ini.readString(kDatabase, "PASSWORD", "");
             !stored.empty() && !isSealedPassword(stored)) {
    // An unchanged password found in clear text is sealed now, so after this save the file holds
    // it sealed.
    ini.writeString(kDatabase, "PASSWORD", sealPassword(stored, exeDir_));
  }
  ini.writeString(kDatabase, "DATABASE", edited.database);
  ini.writeString(kDatabase, "FIRMAADI", edited.companyName);
  ini.writeString(kDatabase, "DONEMADI", edited.periodName);
  writeFilter(ini, kCustomerFilter, edited.customerFilter);
  writeFilter(ini, kStockFilter, edited.stockFilter);
  ini.save();
  // The problem text is dropped only when a new password was typed; otherwise the stored value
  // that did not open is still there. If ini.save throws, loaded_ and passwordProblem_ keep their
  // old values.
  if (edited.password != loaded_.password) passwordProblem_.clear();
  loaded_ = edited;
}

}  // namespace zt::admin
