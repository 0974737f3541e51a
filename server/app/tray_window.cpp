/*
 * Builds the server's window on top of TrayWindowBase, passing the titles, icon and window flags.
 * It then fills the base's tray menu with the administration items, the web item, the inbox item
 * and the quit item. The actions are kept in members so the program can enable and connect them
 * later.
 */
#include "server/app/tray_window.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace zt::app {

TrayWindow::TrayWindow(const QString& webAddress, bool trayAvailable, QWidget* parent)
    : TrayWindowBase({QStringLiteral("ZENTARO Universal Server"),
                      QStringLiteral("ZENTARO - Universal Server"),
                      QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                      Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint},
                     webAddress, trayAvailable, parent) {
  // Runs after the base constructor, so trayMenu already exists.
  buildMenu();
}

void TrayWindow::buildMenu() {
  QMenu& menu = *trayMenu();
  // Every item that opens a screen stays disabled until the program connects it.
  settingsAction_ = menu.addAction(QStringLiteral("Ayarlar"));
  settingsAction_->setEnabled(false);
  // The list screen comes with the adapters that fill it; enabled only with vehicle loading on.
  menu.addAction(QStringLiteral("Araç Yüklemeler Listesi"))->setEnabled(false);
  menu.addSeparator();
  QMenu* definitions = menu.addMenu(QStringLiteral("Tanımlar"));
  regionsAction_ = definitions->addAction(QStringLiteral("Bölge Tanımları"));
  protocolsAction_ = definitions->addAction(QStringLiteral("Protokoller"));
  definitions->addSeparator();
  permissionsAction_ = definitions->addAction(QStringLiteral("Yetkiler"));
  // The three definitions items share one loop to start disabled.
  for (QAction* screen : {regionsAction_, protocolsAction_, permissionsAction_}) {
    screen->setEnabled(false);
  }
  menu.addSeparator();
  addWebItem();
  menu.addSeparator();
  inboxAction_ = menu.addAction(QStringLiteral("Gönderilemeyen Belgeler"));
  inboxAction_->setEnabled(false);
  menu.addSeparator();
  addQuitItem();
}

}  // namespace zt::app
