/*
 * Gives the data update tests a terminal home folder and a way to see what the user was told.
 * RecordingFeedback stores every status and message under one mutex and hands out copies, so a
 * test can read them while an update may still be reporting. UpdateTerminal writes the server
 * settings, builds the data module on them with the quick limits, creates the database at the
 * module's path and only then opens it. Its helpers run SQL on that database and start the menu
 * data update.
 */
#pragma once
// A terminal folder for the data update tests: settings that point at a port on loopback, a
// freshly created "ZENTARO.DB" opened by the data module, and feedback that records what the
// user would have seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "mobile/core/data_update.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/terminal_data_module.h"
#include "support/test_paths.h"

namespace zt::mobile::update_test {

class RecordingFeedback : public UserFeedback {
 public:
  void playSound(const std::string&) override {}
  void showMessage(std::string_view title, std::string_view text) override {
    std::lock_guard lock(mutex_);
    messages_.emplace_back(title, text);
  }
  void showStatus(std::string_view text) override {
    std::lock_guard lock(mutex_);
    statuses_.emplace_back(text);
  }

  std::vector<std::string> statuses() const {
    std::lock_guard lock(mutex_);
    return statuses_;
  }
  std::vector<std::pair<std::string, std::string>> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // Matches a whole status text exactly, not a part of one.
  bool sawStatus(std::string_view text) const {
    const auto all = statuses();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

 private:
  // Mutable so that the const getters can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> statuses_;
  std::vector<std::pair<std::string, std::string>> messages_;
};

// Short enough that a test which goes wrong fails instead of hanging.
inline ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::seconds(5);
  limits.readTimeout = std::chrono::seconds(10);
  return limits;
}

class UpdateTerminal {
 public:
  explicit UpdateTerminal(std::uint16_t port, const std::string& ip = "127.0.0.1",
                          const std::string& icip = "127.0.0.1") {
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the data module is built below.
    std::ofstream(settingsFilePath(home_.path()))
        << "[SERVER]\nIP=" << ip << "\nICIP=" << icip << "\nPort=" << port << "\n";
    dm_ = std::make_unique<TztDM>(home_.path(), feedback_, quickLimits());
    CreateDatabase(dm_->databasePath());
    dm_->openStandardDatabase();
  }

  TztDM& dm() { return *dm_; }
  LocalDatabase& db() { return dm_->db(); }
  RecordingFeedback& feedback() { return feedback_; }
  const std::filesystem::path& home() const { return home_.path(); }

  void exec(const std::string& sql) { db().execute(sql); }
  std::int64_t value(const std::string& sql) { return db().scalarInteger(sql); }
  std::string text(const std::string& sql) { return db().scalarText(sql); }
  std::int64_t rows(const std::string& table) { return value("SELECT COUNT(*) FROM " + table); }

  bool menuUpdate(MenuUpdateOptions options = {}) {
    return runMenuDataUpdate(*dm_, options, nullptr);
  }

 private:
  // Members are destroyed in reverse order, so the data module goes before the temporary folder
  // that holds its database.
  test::TempDir home_;
  RecordingFeedback feedback_;
  std::unique_ptr<TztDM> dm_;
};

}  // namespace zt::mobile::update_test
