/*
 * Reads and writes the terminal's INI settings through IniFile. readTerminalSettings fills in
 * defaults for missing keys and checks the port range. readServerFields returns plain texts for
 * the administrator screen, and saveServerFields writes them back as they are. saveAdministrator
 * stores only a hash of the password. Each save opens the file, writes its keys and then calls
 * save, so every change reaches the file in one write.
 */
#include "mobile/core/terminal_settings.h"

#include "common/ini_file.h"
#include "mobile/core/password_hash.h"

namespace zt::mobile {
namespace {

bool readBool(const IniFile& ini, const char* section, const char* key) {
  const std::string value = ini.readString(section, key, "");
  // Only the first character counts: "1", "10" or "1x" read true, while an empty value, "0" or
  // "true" read false.
  return !value.empty() && value[0] == '1';
}

}  // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& home) {
  return home / kSettingsFileName;
}

TerminalSettings readTerminalSettings(const std::filesystem::path& settingsFile) {
  const IniFile ini(settingsFile);
  TerminalSettings s;
  s.ip = ini.readString("SERVER", "IP", "127.0.0.1");
  s.icip = ini.readString("SERVER", "ICIP", "127.0.0.1");
  const std::int64_t port = ini.readInteger("SERVER", "Port", 1453);
  // The range check comes before the narrowing cast. Example: 70000 or 0 gives 1453, whereas a
  // bare cast would have wrapped 70000 to 4464.
  s.port = port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : 1453;
  s.printerIp = ini.readString("SERVER", "PRINTERIP", "");
  s.bluetoothPrinter = readBool(ini, "SERVER", "BLUETOOTHPRINTER");
  s.useBarkodSeriNo = readBool(ini, "SERVER", "USEBARKODSERINO");
  s.onlineSeriNo = readBool(ini, "SERVER", "ONLINESERINO");
  s.errorSound = ini.readString("SES", "Error", "");
  s.okSound = ini.readString("SES", "OK", "");
  s.adminUser = ini.readString("ADMIN", "USER", "");
  s.adminPasswordHash = ini.readString("ADMIN", "PASSWORD", "");
  return s;
}

ServerFields readServerFields(const std::filesystem::path& settingsFile) {
  const IniFile ini(settingsFile);
  ServerFields f;
  f.ip = ini.readString("SERVER", "IP", "");
  f.icip = ini.readString("SERVER", "ICIP", "");
  // Reads "PORT" where readTerminalSettings reads "Port"; both reach the same key. Here it stays
  // text, so the screen shows exactly what was typed, even when it is not a valid port.
  f.port = ini.readString("SERVER", "PORT", "");
  f.printerIp = ini.readString("SERVER", "PRINTERIP", "");
  f.bluetoothPrinter = readBool(ini, "SERVER", "BLUETOOTHPRINTER");
  f.useBarkodSeriNo = readBool(ini, "SERVER", "USEBARKODSERINO");
  f.onlineSeriNo = readBool(ini, "SERVER", "ONLINESERINO");
  return f;
}

void saveServerFields(const std::filesystem::path& settingsFile, const ServerFields& fields) {
  IniFile ini(settingsFile);
  ini.writeString("SERVER", "IP", fields.ip);
  ini.writeString("SERVER", "ICIP", fields.icip);
  ini.writeString("SERVER", "PORT", fields.port);
  ini.writeString("SERVER", "PRINTERIP", fields.printerIp);
  ini.writeString("SERVER", "BLUETOOTHPRINTER", fields.bluetoothPrinter ? "1" : "0");
  ini.writeString("SERVER", "USEBARKODSERINO", fields.useBarkodSeriNo ? "1" : "0");
  ini.writeString("SERVER", "ONLINESERINO", fields.onlineSeriNo ? "1" : "0");
  ini.save();
}

void saveAdministrator(const std::filesystem::path& settingsFile, const std::string& user,
                       const std::string& password) {
  IniFile ini(settingsFile);
  ini.writeString("ADMIN", "USER", user);
  ini.writeString("ADMIN", "PASSWORD", hashPassword(password));
  ini.save();
}

}  // namespace zt::mobile
