/*
 * Runs the work on a std::thread while a nested QEventLoop keeps the screen painting under a modal
 * box. The worker stores any exception and posts quit to the loop; the caller joins the thread and
 * then rethrows on the screen thread.
 */
#include "mobile/app/background_work.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {

void runInBackground(QWidget* parent, const QString& text,
                     const std::function<void(const ProgressText& progress)>& work) {
  QDialog box(parent, Qt::Dialog | Qt::FramelessWindowHint);
  box.setObjectName(QStringLiteral("progressBox"));
  box.setWindowTitle(text);
  box.setModal(true);
  makeWhite(box);
  auto* label = new QLabel(text, &box);
  label->setObjectName(QStringLiteral("progressText"));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(terminalFont(10, true));
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  box.resize(220, 80);

  // The label is changed only through a queued call, so the worker thread never touches the widget
  // directly.
  const ProgressText progress = [label](const QString& now) {
    QMetaObject::invokeMethod(
        label, [label, now] { label->setText(now); }, Qt::QueuedConnection);
  };
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    // The quit is queued, so it still reaches the loop even if the work finishes before exec has
    // started.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  box.show();
  // Input goes nowhere while the work runs: the box is modal and has no buttons.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The join comes before failure is read, so the worker's write to it is complete.
  worker.join();
  box.hide();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zt::mobile::app
