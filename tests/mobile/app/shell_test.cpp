// The shared pieces of the screens: the entry field, the message box, the keyboard switch,
// the window placement, the layout scaling and the feedback of the core.
#include <QCheckBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <thread>

#include "mobile/app/message_form.h"
#include "mobile/app/mini_form.h"
#include "mobile/app/platform_shell.h"
#include "mobile/app/qt_feedback.h"
#include "mobile/app/terminal_look.h"
#include "mobile/app/zt_edit.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

TEST(TZTEdit, KeepsItsInnerEditInsideThePaintedBorder) {
  QWidget form;
  TZTEdit edit(&form);
  EXPECT_EQ(edit.height(), TZTEdit::kDefaultHeight);
  edit.resize(200, 30);
  form.show();
  // The inner edit has no frame of its own and is inset inside the 200x30 widget, which leaves the
  // outer pixels for the painted border.
  EXPECT_EQ(edit.EditControl()->geometry(), QRect(3, 3, 196, 26));
  EXPECT_FALSE(edit.EditControl()->hasFrame());
  EXPECT_EQ(edit.BorderColor(), QColor(Qt::black));

  edit.setText(QStringLiteral("abc"));
  EXPECT_EQ(edit.EditControl()->text(), QStringLiteral("abc"));
  edit.setPasswordMode(true);
  EXPECT_EQ(edit.EditControl()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit.EditControl()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   edit.EditControl()),
            '*');
  edit.setEnabled(false);
  EXPECT_FALSE(edit.EditControl()->isEnabled());
  edit.setReadOnly(true);
  EXPECT_TRUE(edit.EditControl()->isReadOnly());

  // The painted border stays visible around the inner box.
  edit.setEnabled(true);
  edit.setBorderColor(Qt::red);
  const QImage image = edit.grab().toImage();
  const QRgb red = QColor(Qt::red).rgb();
  // Pixels on the top-left corner, the right edge and the bottom edge must all carry the border
  // colour.
  EXPECT_EQ(image.pixel(0, 0), red);
  EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), red);
  EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 1), red);
}

TEST(TmessageForm, ShowsTheTitleTheTextAndTheButtonsAsked) {
  // The text mixes "\r\n" and a lone "\r"; both must come out as "\n" in the label.
  TmessageForm tell(QStringLiteral("Bilgi"), QStringLiteral("Bir\r\nİki\rÜç"), false);
  EXPECT_EQ(tell.size(), QSize(240, 295));
  EXPECT_EQ(tell.windowTitle(), QStringLiteral("Bilgi"));
  EXPECT_EQ(tell.msg()->text(), QStringLiteral("Bir\nİki\nÜç"));
  EXPECT_TRUE(tell.msg()->wordWrap());
  EXPECT_EQ(tell.okButton()->text(), QStringLiteral("  Tamam"));
  tell.show();
  EXPECT_TRUE(tell.okButton()->isVisible());
  EXPECT_FALSE(tell.cancelButton()->isVisible());

  TmessageForm ask(QStringLiteral("Danışma"), QStringLiteral("Emin misiniz?"), true);
  ask.show();
  EXPECT_EQ(ask.cancelButton()->text(), QStringLiteral("İptal"));
  EXPECT_TRUE(ask.cancelButton()->isVisible());
}

// Presses the named button of the modal box once it is up.
void pressInModalBox(const char* button) {
  // A zero timer fires only once the box's own modal loop is running, so the button is found on
  // the box that AskConfirm or ShowMessageBox is blocking on. The ASSERT only leaves the lambda.
  QTimer::singleShot(0, [button] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  });
}

TEST(TmessageForm, ModalBoxesReturnTheButtonPressed) {
  pressInModalBox("okBtn");
  EXPECT_TRUE(AskConfirm(QStringLiteral("Danışma"), QStringLiteral("Tamam mı?")));
  pressInModalBox("cancelBtn");
  EXPECT_FALSE(AskConfirm(QStringLiteral("Danışma"), QStringLiteral("İptal mi?")));
  pressInModalBox("okBtn");
  ShowMessageBox(QStringLiteral("Bilgi"), QStringLiteral("Kapanır"));
  // After OK closes the box, no modal widget may be left behind.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PlatformShell, KeyboardButtonFlipsTheRememberedState) {
  TztMiniForm form;
  // The keyboard state is process-wide, so the test compares against its value on entry rather
  // than a fixed value.
  const bool before = keyboardShown();
  form.keyboardBtn()->click();
  EXPECT_EQ(keyboardShown(), !before);
  form.keyboardBtn()->click();
  EXPECT_EQ(keyboardShown(), before);
}

TEST(PlatformShell, ADesktopScreenKeepsTheFormSizeInTheMiddle) {
  TztMiniForm form;
  // The placement check below is only meaningful on a screen wider than a handheld one.
  ASSERT_GT(form.screen()->geometry().width(), kHandheldScreenWidth);
  form.show();
  EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(form.size(), QSize(TztMiniForm::kWidth, TztMiniForm::kHeight));
  const QPoint middle = form.screen()->availableGeometry().center();
  // One pixel of difference is allowed for rounding when centring.
  EXPECT_LE(std::abs(form.frameGeometry().center().x() - middle.x()), 1);
  LeaveFullScreen(form);
  EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);
}

TEST(TerminalLook, LayoutsScaleOnceWithThePixelsPerInch) {
  TztMiniForm form;
  auto* box = place(new QCheckBox(QStringLiteral("x"), &form), 20, 40, 100, 24);
  // Traced with x 1.5 and y 2.0: left 20 becomes 30, top 40 becomes 80, width 100 becomes 150 and
  // height 24 becomes 48.
  scaleLayout(form, 1.5, 2.0);
  EXPECT_EQ(form.size(), QSize(360, 616));
  EXPECT_EQ(box->geometry(), QRect(30, 80, 150, 48));
  EXPECT_EQ(form.keyboardBtn()->geometry(), QRect(5, 6, 45, 48));
  // A second call must leave the geometry as it was, so the scaling is applied once only.
  scaleLayout(form, 1.5, 2.0);
  EXPECT_EQ(box->geometry(), QRect(30, 80, 150, 48));
}

TEST(QtFeedback, StatusGoesToTheLabelOfTheRunningScreen) {
  QtFeedback feedback;
  feedback.showStatus("nowhere");  // no label: nothing happens
  QLabel outer;
  QLabel inner;
  {
    // Scopes nest. The inner label takes status text while it lives, and leaving it hands status
    // back to the outer label.
    StatusLabelScope first(feedback, &outer);
    feedback.showStatus("Stok okunuyor");
    {
      StatusLabelScope second(feedback, &inner);
      feedback.showStatus("300 Stok okundu");
    }
    feedback.showStatus("Birim okunuyor");
  }
  // With no scope left the text goes nowhere, so outer keeps "Birim okunuyor".
  feedback.showStatus("after");
  EXPECT_EQ(outer.text(), QStringLiteral("Birim okunuyor"));
  EXPECT_EQ(inner.text(), QStringLiteral("300 Stok okundu"));
}

TEST(QtFeedback, AMessageFromAnotherThreadIsShownOnTheScreenThread) {
  std::vector<QString> shown;
  ScopedMessageResponder record([&](const QString& title, const QString& text, bool) {
    shown.push_back(title + ": " + text);
    return true;
  });
  QtFeedback feedback;
  std::thread worker([&] { feedback.showMessage("Hata", "Server Bulunamadı"); });
  worker.join();
  // A message from another thread is queued for the screen thread, so nothing is shown until the
  // event loop runs.
  EXPECT_TRUE(shown.empty());
  QApplication::processEvents();
  EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Hata: Server Bulunamadı")}));
}

}  // namespace
}  // namespace zt::mobile::app::test
