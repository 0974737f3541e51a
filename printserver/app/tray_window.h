#pragma once
// The print server's window and tray icon: normally only the icon shows; double-clicking it
// shows the window, minimising the window puts the icon back with its balloon. On desktops
// without a system tray the window stays up and carries the same menu behind a button, so the
// program can always be reached.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

namespace zt::printapp {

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
  QSystemTrayIcon* trayIcon() { return &tray_; }
  // Opens the same menu from the window; shown only when there is no tray.
  QPushButton* menuButton() { return menuButton_; }

  // The menu items the program connects to its screens.
  QAction* settingsAction() { return settingsAction_; }
  QAction* labelDesignAction() { return labelDesignAction_; }
  QAction* movementDesignAction() { return movementDesignAction_; }
  QAction* invoiceDesignAction() { return invoiceDesignAction_; }
  QAction* testLabelAction() { return testLabelAction_; }
  // Already hides the icon and quits the application; the program may connect more.
  QAction* quitAction() { return quitAction_; }

  // Hides the window and shows the icon with its balloon; without a tray shows the window.
  void moveToTray();
  // Hides the icon and shows the window in front.
  void showFromTray();
  // A failed print job: a warning balloon on the icon while it shows, and always the window's
  // status line, so the message is not lost without a tray.
  void showFailure(const QString& message);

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
  QLabel* statusLabel_ = nullptr;
  QAction* settingsAction_ = nullptr;
  QAction* labelDesignAction_ = nullptr;
  QAction* movementDesignAction_ = nullptr;
  QAction* invoiceDesignAction_ = nullptr;
  QAction* testLabelAction_ = nullptr;
  QAction* quitAction_ = nullptr;
};

}  // namespace zt::printapp
