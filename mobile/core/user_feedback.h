#pragma once
// What the terminal core tells the user: sounds, message boxes and status texts. The screens
// give a Qt implementation; the headless modes print to the console; tests record the calls.
#include <string>
#include <string_view>

namespace zt::mobile {

class UserFeedback {
 public:
  virtual ~UserFeedback() = default;
  // PlaySoundFile: plays the wave file and returns when it has played; an empty name plays
  // nothing. Called from the upload thread too, so implementations must be thread-safe.
  virtual void playSound(const std::string& file) = 0;
  // ShowMessageBox: a modal box with the title and the text and one "  Tamam" button.
  virtual void showMessage(std::string_view title, std::string_view text) = 0;
  // A progress text of a long action (the status label), after which pending window messages
  // run so that it is seen. Called on the user-interface thread only.
  virtual void showStatus(std::string_view text) = 0;
};

// Plays and shows nothing (the upload thread's default, and tests that do not look).
class SilentFeedback : public UserFeedback {
 public:
  void playSound(const std::string&) override {}
  void showMessage(std::string_view, std::string_view) override {}
  void showStatus(std::string_view) override {}
};

}  // namespace zt::mobile
