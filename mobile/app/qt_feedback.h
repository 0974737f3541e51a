#pragma once
// The terminal core's feedback on the screens: message boxes, the status label of the screen
// that runs a long action, and the platform's sound player.
#include <QLabel>
#include <QPointer>

#include "mobile/core/user_feedback.h"

namespace zt::mobile::app {

class QtFeedback : public UserFeedback {
 public:
  void playSound(const std::string& file) override;
  // A box from another thread (the upload thread) is queued to the user-interface thread and
  // not waited for, so that thread never blocks on a user.
  void showMessage(std::string_view title, std::string_view text) override;
  // Shows the text in the current status label and lets pending events except user input run
  // (a click must not start a second action inside the first). Without a label: nothing.
  void showStatus(std::string_view text) override;

  void setStatusLabel(QLabel* label) { statusLabel_ = label; }
  QLabel* statusLabel() const { return statusLabel_; }

 private:
  QPointer<QLabel> statusLabel_;  // user-interface thread only
};

// Points the feedback's status texts at `label` for the life of the scope.
class StatusLabelScope {
 public:
  StatusLabelScope(QtFeedback& feedback, QLabel* label);
  ~StatusLabelScope();
  StatusLabelScope(const StatusLabelScope&) = delete;
  StatusLabelScope& operator=(const StatusLabelScope&) = delete;

 private:
  QtFeedback& feedback_;
  QPointer<QLabel> previous_;
};

}  // namespace zt::mobile::app
