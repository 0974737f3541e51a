/*
 * Provides the terminal's message box: a frameless 240 x 295 dialog with the title as a heading, a
 * rule, centred text and one or two buttons. ShowMessageBox and AskConfirm both go through runBox,
 * which shows the box modally unless a responder answers instead. ScopedMessageResponder objects
 * nest: each one saves the responder before it and restores that one when destroyed, so they must
 * be destroyed in reverse order of creation.
 */
#include "mobile/app/message_form.h"

#include <QApplication>
#include <QStyle>

#include "mobile/app/platform_shell.h"
#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {
namespace {

// An empty std::function tests false, so with no responder runBox shows a real box.
MessageResponder responder;  // user-interface thread only

bool runBox(const QString& title, const QString& text, bool asks) {
  if (responder) return responder(title, text, asks);
  // The parent is whatever window is active at the moment, possibly null.
  TmessageForm box(title, text, asks, QApplication::activeWindow());
  // Any result but accept, such as İptal, gives false.
  return box.exec() == QDialog::Accepted;
}

}  // namespace

TmessageForm::TmessageForm(const QString& title, const QString& text, bool asks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("messageForm"));
  setWindowTitle(title);
  makeWhite(*this);
  setFixedSize(240, 295);

  // Without a frame the caption would not show: the title heads the box.
  auto* heading = place(new QLabel(title, this), 10, 8, 220, 26);
  heading->setObjectName(QStringLiteral("titleLabel"));
  heading->setFont(terminalFont(11, true));
  auto* line = place(new QFrame(this), 10, 36, 220, 2);
  line->setFrameShape(QFrame::HLine);

  msg_ = place(new QLabel(displayLines(text), this), 10, 46, 220, 180);
  msg_->setObjectName(QStringLiteral("msg"));
  msg_->setWordWrap(true);
  msg_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  msg_->setFont(terminalFont(10));

  ok_ = new QPushButton(QStringLiteral("  Tamam"), this);
  ok_->setObjectName(QStringLiteral("okBtn"));
  ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("İptal"), this);
  cancel_->setObjectName(QStringLiteral("cancelBtn"));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  // Two buttons fill the row with 10-pixel margins and gap (10 to 115, 125 to 230). One button is
  // centred: (240 − 105) / 2 = 67.5, placed at 67.
  if (asks) {
    place(ok_, 10, 240, 105, 40);
    place(cancel_, 125, 240, 105, 40);
  } else {
    place(ok_, 67, 240, 105, 40);
    // The cancel button still exists and stays connected, only hidden.
    cancel_->hide();
  }
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TmessageForm::showEvent(QShowEvent* event) {
  scaleForScreen(*this);
  EnterFullScreen(*this);
  QDialog::showEvent(event);
}

void ShowMessageBox(const QString& title, const QString& text) {
  // The answer, whether from the box or a responder, is dropped.
  runBox(title, text, false);
}

bool AskConfirm(const QString& title, const QString& text) {
  return runBox(title, text, true);
}

ScopedMessageResponder::ScopedMessageResponder(MessageResponder next)
    : previous_(std::move(responder)) {
  responder = std::move(next);
}

ScopedMessageResponder::~ScopedMessageResponder() {
  responder = std::move(previous_);
}

}  // namespace zt::mobile::app
