#pragma once
// The server's window and tray icon: normally only the icon shows; double-clicking it shows
// the window, minimising the window puts the icon back with its balloon.
#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zt::app {

class TrayWindow : public QWidget {
  Q_OBJECT

 public:
  // `webAddress`: the maker's web address shown in the window, the hint and the menu.
  explicit TrayWindow(const QString& webAddress, QWidget* parent = nullptr);

  QMenu* trayMenu() { return &menu_; }
  // "Gönderilemeyen Belgeler": disabled until the program gives it something to open.
  QAction* inboxAction() { return inboxAction_; }
  QSystemTrayIcon* trayIcon() { return &tray_; }
  // Hides the window and shows the icon with its balloon.
  void moveToTray();
  // Hides the icon and shows the window in front.
  void showFromTray();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildMenu();

  QMenu menu_;
  QSystemTrayIcon tray_;
  QString webAddress_;
  QAction* inboxAction_ = nullptr;
};

}  // namespace zt::app
