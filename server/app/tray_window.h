#pragma once
// The server's window and tray icon (the frame both tray programs share: TrayWindowBase) with
// the server's menu: the administration screens, the upload inbox, "Çıkış".
#include <QAction>
#include <QSystemTrayIcon>

#include "desktop/tray_window_base.h"

namespace zt::app {

class TrayWindow : public desktop::TrayWindowBase {
  Q_OBJECT

 public:
  // `webAddress`: the maker's web address shown in the window, the hint and the menu.
  // `trayAvailable`: whether the desktop has a system tray; tests pass both answers.
  explicit TrayWindow(const QString& webAddress,
                      bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable(),
                      QWidget* parent = nullptr);

  // "Gönderilemeyen Belgeler": disabled until the program gives it something to open.
  QAction* inboxAction() { return inboxAction_; }
  // The administration screens' items; disabled until the program connects them.
  QAction* settingsAction() { return settingsAction_; }
  QAction* regionsAction() { return regionsAction_; }
  QAction* protocolsAction() { return protocolsAction_; }
  QAction* permissionsAction() { return permissionsAction_; }

 private:
  void buildMenu();

  QAction* inboxAction_ = nullptr;
  QAction* settingsAction_ = nullptr;
  QAction* regionsAction_ = nullptr;
  QAction* protocolsAction_ = nullptr;
  QAction* permissionsAction_ = nullptr;
};

}  // namespace zt::app
