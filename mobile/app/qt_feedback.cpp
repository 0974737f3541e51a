/*
 * Carries the terminal core's feedback calls into Qt. Sounds go to the platform player, messages
 * go to ShowMessageBox on the user-interface thread, and status texts go to whichever label a
 * StatusLabelScope has set.
 */
#include "mobile/app/qt_feedback.h"

#include <QCoreApplication>
#include <QThread>

#include "mobile/app/message_form.h"
#include "mobile/platform/sound_player.h"

namespace zt::mobile::app {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool onUserInterfaceThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  // Without a QCoreApplication no thread counts as the user-interface thread, and showMessage then
  // shows nothing, since there is no application to queue the box to either.
  return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void QtFeedback::playSound(const std::string& file) {
  platform::PlaySoundFile(file);
}

void QtFeedback::showMessage(std::string_view title, std::string_view text) {
  const QString boxTitle = fromUtf8(title);
  const QString boxText = fromUtf8(text);
  if (onUserInterfaceThread()) {
    ShowMessageBox(boxTitle, boxText);
    return;
  }
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [boxTitle, boxText] { ShowMessageBox(boxTitle, boxText); }, Qt::QueuedConnection);
  }
}

void QtFeedback::showStatus(std::string_view text) {
  // The QPointer becomes null when its label is destroyed, so a label deleted before its scope
  // ends is skipped.
  if (statusLabel_.isNull()) return;
  statusLabel_->setText(fromUtf8(text));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

StatusLabelScope::StatusLabelScope(QtFeedback& feedback, QLabel* label)
    : feedback_(feedback), previous_(feedback.statusLabel()) {
  feedback_.setStatusLabel(label);
}

StatusLabelScope::~StatusLabelScope() {
  // Scopes nest: each one restores the label that was set before it.
  feedback_.setStatusLabel(previous_);
}

}  // namespace zt::mobile::app
