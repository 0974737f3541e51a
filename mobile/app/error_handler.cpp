/*
 * Turns an exception that escapes a screen action or an event handler into the "Hata" box with the
 * error sound, and reports failure instead of letting the exception end the program.
 */
#include "mobile/app/error_handler.h"

#include <exception>

#include "mobile/app/message_form.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile::app {
namespace {

void showError(TztDM* dm, const QString& text) {
  if (dm != nullptr) dm->playErrorSound();
  ShowMessageBox(QStringLiteral("Hata"), text);
}

void showCurrentException(TztDM* dm) {
  try {
    // Rethrows the exception being handled so that its type can be told apart; this works only
    // when called from inside a catch block.
    throw;
  } catch (const std::exception& e) {
    showError(dm, QString::fromUtf8(e.what()));
  } catch (...) {
    showError(dm, QStringLiteral("Bilinmeyen hata"));
  }
}

}  // namespace

bool runGuarded(TztDM& dm, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (...) {
    showCurrentException(&dm);
    return false;
  }
}

TerminalApplication::TerminalApplication(int& argc, char** argv, TztDM* dm)
    : QApplication(argc, argv), dm_(dm) {}

bool TerminalApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    showCurrentException(dm_);
    return false;
  }
}

}  // namespace zt::mobile::app
