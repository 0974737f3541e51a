#pragma once
// The window and tray icon of a server program: normally only the icon shows; double-clicking
// it shows the window, minimising the window puts the icon back with its balloon. On desktops
// without a system tray the window stays up and carries the same menu behind a button, so the
// program can always be reached. Each program adds its own menu items and lines.
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>

namespace zt::desktop {

class TrayWindowBase : public QWidget {
  Q_OBJECT

 public:
  bool trayAvailable() const { return trayAvailable_; }
  QMenu* trayMenu() { return &menu_; }
  QSystemTrayIcon* trayIcon() { return &tray_; }
  // Opens the same menu from the window; shown only when there is no tray.
  QPushButton* menuButton() { return menuButton_; }

  // Hides the window and shows the icon with its balloon; without a tray shows the window.
  void moveToTray();
  // Hides the icon and shows the window in front.
  void showFromTray();

 protected:
  struct Look {
    QString title;    // window title, tray hint, balloon title
    QString caption;  // the large bold caption in the window
    QIcon icon;       // the tray icon
    Qt::WindowFlags flags;
  };
  // `webAddress`: the maker's web address shown in the window, the hint and the menu.
  // `trayAvailable`: whether the desktop has a system tray; tests pass both answers.
  TrayWindowBase(const Look& look, const QString& webAddress, bool trayAvailable,
                 QWidget* parent);

  // The window's lines under the caption and the web address; the menu button comes last.
  QVBoxLayout* lines() { return lines_; }
  // Adds the menu item that opens the web address, and "Çıkış" (hides the icon, closes the
  // window, ends the application), which it returns.
  void addWebItem();
  QAction* addQuitItem();
  const QString& title() const { return title_; }

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QMenu menu_;
  QSystemTrayIcon tray_;
  QString title_;
  QString webAddress_;
  bool trayAvailable_;
  QPushButton* menuButton_ = nullptr;
  QVBoxLayout* lines_ = nullptr;
};

}  // namespace zt::desktop
