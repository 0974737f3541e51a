#include "mobile/app/zt_edit.h"

#include <QPainter>

#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {

TZTEdit::TZTEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)) {
  edit_->setObjectName(QStringLiteral("EditControl"));
  edit_->setFrame(false);
  edit_->setFont(terminalFont(10));
  resize(120, kDefaultHeight);
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
}

void TZTEdit::setPasswordMode(bool password) {
  edit_->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
  edit_->setStyleSheet(password ? QStringLiteral("QLineEdit { lineedit-password-character: 42; }")
                                : QString());
}

void TZTEdit::setBorderColor(const QColor& color) {
  borderColor_ = color;
  update();
}

void TZTEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A one-pixel line on the outermost pixels, whatever the device pixel ratio.
  painter.setPen(QPen(borderColor_, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TZTEdit::resizeEvent(QResizeEvent*) {
  // Inside the painted rectangle, which stays visible on every side.
  edit_->setGeometry(3, 3, width() - 4, height() - 4);
}

}  // namespace zt::mobile::app
