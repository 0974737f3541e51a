#pragma once
// Slow work (printing on a serial port, a print server's answer) on a thread of its own while a
// small modal box tells what is going on; the screen keeps painting meanwhile.
#include <QString>
#include <QWidget>
#include <functional>

namespace zt::mobile::app {

// Changes the box's text; callable from the work's thread.
using ProgressText = std::function<void(const QString& text)>;

// Runs `work` on another thread and returns when it has finished; the box shows `text` until
// then. An exception of `work` is rethrown here, on the screen thread.
void runInBackground(QWidget* parent, const QString& text,
                     const std::function<void(const ProgressText& progress)>& work);

}  // namespace zt::mobile::app
