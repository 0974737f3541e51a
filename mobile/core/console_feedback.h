#pragma once
// UserFeedback for the modes without screens: status texts one per line, message boxes as
// "title: text". Sounds are not played. Safe to use from the upload thread too.
#include <mutex>
#include <ostream>

#include "mobile/core/user_feedback.h"

namespace zt::mobile {

class ConsoleFeedback : public UserFeedback {
 public:
  // `out` must outlive the feedback.
  explicit ConsoleFeedback(std::ostream& out) : out_(out) {}

  void playSound(const std::string& file) override;
  void showMessage(std::string_view title, std::string_view text) override;
  void showStatus(std::string_view text) override;

 private:
  void writeLine(std::string_view text);

  std::mutex mutex_;
  std::ostream& out_;  // guarded by mutex_
};

// The message boxes break lines with CR LF or a lone CR; a console wants LF, or a CR would
// overwrite the line it ends.
std::string consoleLines(std::string_view text);

}  // namespace zt::mobile
