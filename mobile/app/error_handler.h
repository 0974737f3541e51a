#pragma once
// The general error handler of the screens: an exception that escapes a screen action is shown
// in the message box titled "Hata" with the error sound, and the program goes on.
#include <QApplication>
#include <functional>

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::app {

// Runs `action`; true when it ended normally, false when an exception was shown.
bool runGuarded(TztDM& dm, const std::function<void()>& action);

// The program's application object: an exception that a handler let through reaches the same
// box instead of ending the program.
class TerminalApplication : public QApplication {
 public:
  TerminalApplication(int& argc, char** argv, TztDM* dm = nullptr);
  void setDataModule(TztDM* dm) { dm_ = dm; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TztDM* dm_;
};

}  // namespace zt::mobile::app
