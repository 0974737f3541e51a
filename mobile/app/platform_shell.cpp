/*
 * Switches forms between full screen on hand-held sized screens and a centred normal window
 * elsewhere, and toggles the on-screen keyboard against one remembered flag.
 */
#include "mobile/app/platform_shell.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QScreen>

namespace zt::mobile::app {
namespace {

bool keyboardState = false;  // user-interface thread only

bool handheldScreen(const QScreen* screen) {
  // A screen 480 pixels wide counts as hand-held, 481 does not. A null screen never does.
  return screen != nullptr && screen->geometry().width() <= kHandheldScreenWidth;
}

}  // namespace

void EnterFullScreen(QWidget& form) {
  const QScreen* screen = form.screen();
  if (handheldScreen(screen)) {
    form.setWindowState(form.windowState() | Qt::WindowFullScreen);
    return;
  }
  form.setWindowState(form.windowState() & ~Qt::WindowFullScreen);
  // Only top-level windows are centred, by their frame geometry.
  if (screen != nullptr && form.isWindow()) {
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    form.move(frame.topLeft());
  }
}

void LeaveFullScreen(QWidget& form) {
  form.setWindowState(form.windowState() & ~Qt::WindowFullScreen);
}

void ToggleKeyboard() {
  QInputMethod* keyboard = QGuiApplication::inputMethod();
  // The flag is remembered, not read back from the input method. If the keyboard was shown or
  // hidden some other way, the next toggle can repeat the same call.
  if (keyboardState) {
    keyboard->hide();
  } else {
    keyboard->show();
  }
  keyboardState = !keyboardState;
}

bool keyboardShown() {
  return keyboardState;
}

}  // namespace zt::mobile::app
