#pragma once
// The server's window and tray icon: normally only the icon shows; double-clicking it shows
// the window, minimising the window puts the icon back with its balloon. On desktops without a
// system tray the window stays up and carries the same menu behind a button, so the server can
// always be reached.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zt::app {

class TrayWindow : public QWidget {
  Q_OBJECT

 public:
  // `webAddress`: the maker's web address shown in the window, the hint and the menu.
  // `trayAvailable`: whether the desktop has a system tray; tests pass both answers.
  explicit TrayWindow(const QString& webAddress,
                      bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable(),
                      QWidget* parent = nullptr);

  bool trayAvailable() const { return trayAvailable_; }
  QMenu* trayMenu() { return &menu_; }
  // Opens the same menu from the window; shown only when there is no tray.
  QPushButton* menuButton() { return menuButton_; }
  // "Gönderilemeyen Belgeler": disabled until the program gives it something to open.
  QAction* inboxAction() { return inboxAction_; }
  // The administration screens' items; disabled until the program connects them.
  QAction* settingsAction() { return settingsAction_; }
  QAction* regionsAction() { return regionsAction_; }
  QAction* protocolsAction() { return protocolsAction_; }
  QAction* permissionsAction() { return permissionsAction_; }
  QSystemTrayIcon* trayIcon() { return &tray_; }
  // Hides the window and shows the icon with its balloon; without a tray shows the window.
  void moveToTray();
  // Hides the icon and shows the window in front.
  void showFromTray();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();

  QMenu menu_;
  QSystemTrayIcon tray_;
  QString webAddress_;
  bool trayAvailable_;
  QPushButton* menuButton_ = nullptr;
  QAction* inboxAction_ = nullptr;
  QAction* settingsAction_ = nullptr;
  QAction* regionsAction_ = nullptr;
  QAction* protocolsAction_ = nullptr;
  QAction* permissionsAction_ = nullptr;
};

}  // namespace zt::app
