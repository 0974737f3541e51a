#pragma once
// The print server's window and tray icon (the frame both tray programs share: TrayWindowBase)
// with its menu of settings and designs, and a status line for failed print jobs.
#include <QAction>
#include <QLabel>
#include <QSystemTrayIcon>

#include "desktop/tray_window_base.h"

namespace zt::printapp {

class TrayWindow : public desktop::TrayWindowBase {
  Q_OBJECT

 public:
  // `webAddress`: the maker's web address shown in the window, the hint and the menu.
  // `trayAvailable`: whether the desktop has a system tray; tests pass both answers.
  explicit TrayWindow(const QString& webAddress,
                      bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable(),
                      QWidget* parent = nullptr);

  // The menu items the program connects to its screens.
  QAction* settingsAction() { return settingsAction_; }
  QAction* labelDesignAction() { return labelDesignAction_; }
  QAction* movementDesignAction() { return movementDesignAction_; }
  QAction* invoiceDesignAction() { return invoiceDesignAction_; }
  QAction* testLabelAction() { return testLabelAction_; }
  // Already hides the icon and quits the application; the program may connect more.
  QAction* quitAction() { return quitAction_; }

  // A failed print job: a warning balloon on the icon while it shows, and always the window's
  // status line, so the message is not lost without a tray.
  void showFailure(const QString& message);

 private:
  void buildMenu();

  QLabel* statusLabel_ = nullptr;
  QAction* settingsAction_ = nullptr;
  QAction* labelDesignAction_ = nullptr;
  QAction* movementDesignAction_ = nullptr;
  QAction* invoiceDesignAction_ = nullptr;
  QAction* testLabelAction_ = nullptr;
  QAction* quitAction_ = nullptr;
};

}  // namespace zt::printapp
