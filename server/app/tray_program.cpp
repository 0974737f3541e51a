#include "server/app/tray_program.h"

#include <QApplication>
#include <QMessageBox>

#include "net/log.h"
#include "server/app/inbox_dialog.h"
#include "server/app/tray_window.h"
#include "server/protocol/upload_posting.h"
#include "server/startup/server_runtime.h"

namespace zt::app {

int runTrayProgram(int argc, char** argv, const std::filesystem::path& home,
                   std::vector<std::string> serverArgs) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  startup::ServerRuntime runtime(home, std::move(serverArgs));
  QString failure;
  try {
    if (runtime.start() == startup::ServerRuntime::Outcome::NoProduct) return 0;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    log::error(std::string("start-up failed: ") + e.what());
  }

  TrayWindow window(QString::fromStdString(runtime.settings().webAddress));
  if (core::UploadInbox* inbox = runtime.inbox()) {
    window.inboxAction()->setEnabled(true);
    QObject::connect(window.inboxAction(), &QAction::triggered, &window, [&runtime, inbox] {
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
  if (!failure.isEmpty()) QMessageBox::critical(nullptr, QStringLiteral("Hata"), failure);
  const int code = QApplication::exec();
  runtime.stop();
  return code;
}

}  // namespace zt::app
