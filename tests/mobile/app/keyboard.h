#pragma once
// Key presses as the hand-held's keypad sends them: to the widget that has the focus, which
// passes what it does not take on to its parents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <QKeyEvent>
#include <QWidget>

namespace zt::mobile::app::test {

// The widget keys go to: an open pop-up menu, otherwise the application's focus widget once the
// window is active.
inline QWidget* keyTarget() {
  QApplication::processEvents();
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::focusWidget();
}

inline void press(Qt::Key key, const QString& text = {}) {
  QWidget* target = keyTarget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
  QApplication::processEvents();
}

inline void typeText(const QString& text) {
  for (const QChar c : text) {
    const QChar upper = c.toUpper();
    const auto key =
        upper.unicode() < 0x80 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
    press(key, QString(c));
  }
}

inline void pressEnter() {
  press(Qt::Key_Return, QStringLiteral("\r"));
}

// Shows a form and waits until it is the active window, as the hand-held shows every screen.
inline void showActive(QWidget& form) {
  form.show();
  form.activateWindow();
  QApplication::processEvents();
}

inline void typeLine(const QString& text) {
  typeText(text);
  pressEnter();
}

// A button pressed from the keyboard: focused, then Space.
inline void pressButton(QPushButton* button) {
  button->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Space, QStringLiteral(" "));
}

// Moves the focus with Tab, as a user without a touch screen does.
inline void tabTo(QWidget* target) {
  for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses) {
    press(Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), target);
}

// Shows a form and waits until the window system has made it the active window.
inline void activate(QWidget& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace zt::mobile::app::test
