/*
 * Base dialog for the operation screens: a fixed 240 x 308 white frameless form with the keyboard
 * button. On each show it scales, goes full screen, takes the focus and restyles the plain line
 * edits.
 */
#include "mobile/app/mini_form.h"

#include <QLineEdit>

#include "mobile/app/platform_shell.h"
#include "mobile/app/terminal_look.h"
#include "mobile/app/zt_edit.h"

namespace zt::mobile::app {
namespace {

constexpr int kPlainEditHeight = 23;

void fixPlainEdits(QWidget& form) {
  for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
    // A line edit whose parent is a TZTEdit is that control's inner box and is skipped.
    if (qobject_cast<TZTEdit*>(edit->parentWidget()) != nullptr) continue;
    edit->setFrame(true);
    // Only the height changes, to 23; the width is kept. This runs on every show.
    edit->resize(edit->width(), kPlainEditHeight);
  }
}

}  // namespace

TztMiniForm::TztMiniForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  makeWhite(*this);
  setFixedSize(kWidth, kHeight);
  keyboardBtn_ = addKeyboardButton(*this);
}

void TztMiniForm::showEvent(QShowEvent* event) {
  scaleForScreen(*this);
  EnterFullScreen(*this);
  QDialog::showEvent(event);
  setFocus(Qt::OtherFocusReason);
  fixPlainEdits(*this);
}

}  // namespace zt::mobile::app
