/*
 * Sets up one run of the terminal program: the application, the feedback, the data module and the
 * login state. It then shows the login dialog and, once that is accepted, the screen chosen by
 * LoginKind until the Qt event loop ends.
 */
#include "mobile/app/terminal_program.h"

#include "mobile/app/admin_form.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/login_form.h"
#include "mobile/app/main_form.h"
#include "mobile/app/window_focus.h"

namespace zt::mobile::app {

int runTerminalProgram(int& argc, char** argv, const std::filesystem::path& home) {
  TerminalApplication app(argc, argv);
  QtFeedback feedback;
  TztDM dm(home, feedback);
  app.setDataModule(&dm);
  LoginState login;
  TerminalSession session{dm, feedback, login};

  const int exitCode = runScreens(session);
  // The database is closed only after the last screen's event loop has returned.
  dm.db().close();
  return exitCode;
}

int runScreens(TerminalSession& session) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    installWindowFocus(*app);
  }
  {
    // The braces destroy the login dialog before the next screen opens.
    TloginFrm loginForm(session);
    if (loginForm.exec() != QDialog::Accepted) return 0;
  }
  if (session.login.LoginKind == 1) {
    TadminFrm admin(session);
    admin.show();
    return QApplication::exec();
  }
  TztMainForm menu(session, builtScreens(session));
  menu.show();
  return QApplication::exec();
}

}  // namespace zt::mobile::app
