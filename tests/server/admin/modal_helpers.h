#pragma once
// Answering the modal windows of the screens from inside their event loops: a poll finds the
// window that is modal now and hands it to the test's answer.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace zt::admin::test {

// Calls `answer` with the next modal window to appear. The answer must close it.
inline void onNextModal(std::function<void(QWidget&)> answer, QWidget* notThis = nullptr) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, answer, notThis] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == notThis) return;
    poll->stop();
    poll->deleteLater();
    answer(*modal);
  });
  poll->start();
}

// Runs `action` and closes (rejects) every modal window that it opens; returns how many it
// opened.
inline int modalsDuring(const std::function<void()>& action) {
  int seen = 0;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&seen] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++seen;
      dialog->reject();
    }
  });
  poll.start();
  action();
  return seen;
}

// The texts of the message boxes `action` opens (a message answered from the event loop right
// after it included), each answered with OK.
inline QStringList messagesDuring(const std::function<void()>& action) {
  QStringList texts;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&texts] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texts << box->text();
      box->accept();
    }
  });
  poll.start();
  action();
  QApplication::processEvents();
  return texts;
}

// The button of `window` with the caption `text`; null when there is none.
inline QPushButton* buttonNamed(QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// Presses "Evet" or "Hayır" on the next confirmation.
inline void answerNextConfirmation(const QString& button) {
  onNextModal([button](QWidget& window) {
    QPushButton* answer = buttonNamed(window, button);
    if (answer) {
      answer->click();
    } else {
      window.close();
    }
  });
}

}  // namespace zt::admin::test
