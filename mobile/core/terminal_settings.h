#pragma once
// The terminal's settings file: an INI file named after the program with the extension ".cfg"
// ("ztmobile.cfg") in the program folder. Keys compare without regard to case; booleans are
// written "1"/"0" and read true when the value starts with '1'. A missing or unreadable file
// gives every default.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zt::mobile {

inline constexpr const char* kSettingsFileName = "ztmobile.cfg";

std::filesystem::path settingsFilePath(const std::filesystem::path& home);

// What the program reads at start-up and at login.
struct TerminalSettings {
  std::string ip = "127.0.0.1";    // SERVER/IP
  std::string icip = "127.0.0.1";  // SERVER/ICIP, the server address inside the building
  // SERVER/Port; 1453 when missing, not a whole number or outside 1..65535.
  std::uint16_t port = 1453;
  std::string printerIp;          // SERVER/PRINTERIP
  bool bluetoothPrinter = false;  // SERVER/BLUETOOTHPRINTER
  bool useBarkodSeriNo = false;   // SERVER/USEBARKODSERINO
  bool onlineSeriNo = false;      // SERVER/ONLINESERINO
  std::string errorSound;         // SES/Error
  std::string okSound;            // SES/OK
  // The administrator account (ADMIN/USER, ADMIN/PASSWORD). Nothing is built in: without both
  // keys there is no administrator login. PASSWORD holds the hash of the case-folded password
  // (password_hash.h), written by `ztmobile --set-admin`.
  std::string adminUser;
  std::string adminPasswordHash;
};

TerminalSettings readTerminalSettings(const std::filesystem::path& settingsFile);

// The fields of the administrator screen's "Server" and "Seçenekler" tabs: texts as typed (empty
// when missing) and the three check boxes.
struct ServerFields {
  std::string ip;
  std::string icip;
  std::string port;
  std::string printerIp;
  bool bluetoothPrinter = false;
  bool useBarkodSeriNo = false;
  bool onlineSeriNo = false;
};

ServerFields readServerFields(const std::filesystem::path& settingsFile);
// Writes IP, ICIP, PORT, PRINTERIP as texts and the three booleans into section SERVER, keeping
// every other line of the file.
void saveServerFields(const std::filesystem::path& settingsFile, const ServerFields& fields);
// Writes the administrator account (the password is hashed here, never stored as typed).
void saveAdministrator(const std::filesystem::path& settingsFile, const std::string& user,
                       const std::string& password);

}  // namespace zt::mobile
