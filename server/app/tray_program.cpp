/*
 * Runs the server inside a Qt desktop program. It starts the ServerRuntime, builds the TrayWindow,
 * connects the admin screens and, when the runtime has an upload inbox, the failed-uploads dialog.
 * It then runs the event loop and stops the runtime once the loop returns. The runtime, window and
 * AdminContext are locals that live until exec returns, so every menu callback can use them.
 */
#include "server/app/tray_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "net/log.h"
#include "server/admin/panel_ex.h"
#include "server/app/inbox_dialog.h"
#include "server/app/tray_window.h"
#include "server/protocol/upload_posting.h"
#include "server/startup/server_runtime.h"

namespace zt::app {

int runTrayProgram(int argc, char** argv, const std::filesystem::path& home,
                   std::vector<std::string> serverArgs, std::optional<AdminScreen> openAtStart) {
  QApplication application(argc, argv);
  // Closing the window or a dialog must not end the program; it ends only when QApplication::exec
  // returns.
  QApplication::setQuitOnLastWindowClosed(false);

  startup::ServerRuntime runtime(home, std::move(serverArgs));
  QString failure;
  try {
    // With no known ERP product the program quits with code 0 before any window is built.
    if (runtime.start() == startup::ServerRuntime::Outcome::NoProduct) return 0;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    log::error(std::string("start-up failed: ") + e.what());
  }

  if (failure.isEmpty()) log::info("listening on port " + std::to_string(runtime.port()));
  const QString webAddress = QString::fromStdString(runtime.settings().webAddress);
  admin::TPanelEx::setMakerRemark(QStringLiteral("ZENTARO ") + webAddress);
  TrayWindow window(webAddress);
  // A failed start leaves a non-empty startFailure, which openAdminScreen appends to its ERP
  // error.
  const AdminContext screens{home, runtime.adapter(), runtime.settings().webAddress,
                             failure.toStdString()};
  connectAdminScreens(window, screens);
  if (core::UploadInbox* inbox = runtime.inbox()) {
    window.inboxAction()->setEnabled(true);
    QObject::connect(window.inboxAction(), &QAction::triggered, &window, [&runtime, inbox] {
      // A thrown exception is turned into the error text, so one bad entry does not stop the loop
      // in repostSelected.
      InboxDialog dialog(*inbox, [&runtime, inbox](std::int64_t id) {
        try {
          const auto outcome =
              protocol::repostFailedUpload(*runtime.adapter(), *inbox, runtime.settings(), id);
          return outcome.posted ? std::string() : outcome.error;
        } catch (const std::exception& e) {
          return std::string(e.what());
        }
      });
      dialog.exec();
    });
  }
  // Without a tray (several Linux desktops) the window stays up and carries the menu instead.
  if (!window.trayAvailable()) log::info("no system tray: the window stays open");
  window.moveToTray();
  // The error box comes after the window is set up, so the menu is usable once the box is
  // dismissed.
  if (!failure.isEmpty()) QMessageBox::critical(nullptr, QStringLiteral("Hata"), failure);
  if (openAtStart) {
    // A zero timer runs the screen only after exec has started the event loop.
    QTimer::singleShot(0, &window, [&window, &screens, openAtStart] {
      openAdminScreen(*openAtStart, screens, &window);
    });
  }
  const int code = QApplication::exec();
  runtime.stop();
  return code;
}

}  // namespace zt::app
