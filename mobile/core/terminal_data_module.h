#pragma once
// TztDM: the terminal's data module. It owns the database connection (local_database.h), knows
// the program folder, the server address and the sound files read from the settings file when
// it is created, and the feedback through which the core plays sounds and shows messages.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "mobile/core/local_database.h"
#include "mobile/core/server_connection.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/core/user_feedback.h"

namespace zt::mobile {

class TztDM {
 public:
  // Reads the settings file of `home` (host from SERVER/IP, port from SERVER/Port, sounds from
  // SES/Error and SES/OK). The database is not opened yet. `feedback` must outlive the module.
  TztDM(std::filesystem::path home, UserFeedback& feedback, ConnectionLimits limits = {});

  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path settingsFile() const { return settingsFilePath(home_); }
  std::filesystem::path databasePath() const { return standardDatabasePath(home_); }

  LocalDatabase& db() { return db_; }
  // OpenDatabase on the standard path.
  void openStandardDatabase() { db_.open(databasePath()); }

  // The server address; the login and the data update screens change the host, the
  // administrator screen host and port. Safe to read from the upload thread.
  ServerAddress server() const;
  void setHost(std::string host);
  void setPort(std::uint16_t port);
  const ConnectionLimits& limits() const { return limits_; }

  // Whether the last connection attempt to the server succeeded (the main menu's online mark).
  bool online() const { return online_; }
  void setOnline(bool online) { online_ = online; }

  UserFeedback& feedback() { return feedback_; }
  void playErrorSound() { feedback_.playSound(errorSound_); }
  void playOkSound() { feedback_.playSound(okSound_); }

 private:
  std::filesystem::path home_;
  UserFeedback& feedback_;
  ConnectionLimits limits_;
  LocalDatabase db_;
  mutable std::mutex serverMutex_;
  ServerAddress server_;  // guarded by serverMutex_
  std::atomic<bool> online_{false};
  std::string errorSound_;
  std::string okSound_;
};

}  // namespace zt::mobile
