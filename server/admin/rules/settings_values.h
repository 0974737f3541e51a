#pragma once
// The keys of "ZENTARO.DAT" that the settings screen edits: the terminal port, the ERP
// connection and the two download filters. Only these keys are written, into the file as it
// is at that moment, so keys of the print server or of another program survive. The database
// password is written sealed (common/password_protection.h), and only when it was edited.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/protocol_codes.h"

namespace zt::admin {

struct DownloadFilterValues {  // [CARIFILTRE] or [STOKFILTRE]
  int op = kNoFilterCode;      // OP: kNoFilterCode or a comparison code 0-9
  int field = 0;               // FIELD: a customer field code 0-13 or a stock field code 0-8
  std::string value;           // VALUE
};

struct SettingsValues {       // [DATABASE] and the filters, as the screen's fields hold them
  std::string port = "1453";  // PORT, as typed
  std::string server;         // SERVER
  std::string user;           // USER
  std::string password;       // PASSWORD, opened
  std::string database;       // DATABASE
  std::string companyName;    // FIRMAADI
  std::string periodName;     // DONEMADI
  DownloadFilterValues customerFilter;
  DownloadFilterValues stockFilter;
};

// Values the rules refuse; the text is for the operator. Nothing has been written then.
class SettingsRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SettingsRuleError for a port that is not a whole number 1-65535, a line break (CR or
// LF) in any text (it would end the key's line and start another), and a filter whose OP or
// FIELD is not in its list.
void checkSettingsValues(const SettingsValues& values);

// The settings of the program folder `exeDir` as the screen shows them. One object per screen.
class EditableSettings {
 public:
  // Reads `exeDir`/ZENTARO.DAT; a missing file or key gives the default. A file that exists
  // but cannot be read throws std::runtime_error (saving over it would lose its other keys).
  // A sealed password that does not open is shown empty, with passwordProblem() saying why.
  explicit EditableSettings(std::filesystem::path exeDir);

  const SettingsValues& values() const { return loaded_; }
  const std::string& passwordProblem() const { return passwordProblem_; }

  // Checks `edited` (checkSettingsValues), reads the file again and writes this screen's keys
  // into it through a temporary file and a rename, so a failure leaves the old file whole.
  // PASSWORD is sealed when `edited` changes it; otherwise the stored value is kept as it is
  // (sealed first if it was found in clear text). Throws SettingsRuleError for refused values,
  // std::runtime_error (or a subclass) when the file cannot be read or written.
  void save(const SettingsValues& edited);

 private:
  std::filesystem::path exeDir_;
  SettingsValues loaded_;
  std::string passwordProblem_;
};

}  // namespace zt::admin
