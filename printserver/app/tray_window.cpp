/*
 * Extends the shared tray window frame with the print server's name, title and printer icon. It
 * uses a fixed-size window that can be minimised but not maximised. Below the frame's lines it
 * adds a status line, and it fills the tray menu. showFailure writes failed jobs to that line and,
 * when the icon shows, to a warning balloon.
 */
#include "printserver/app/tray_window.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace zt::printapp {

TrayWindow::TrayWindow(const QString& webAddress, bool trayAvailable, QWidget* parent)
    : TrayWindowBase({QStringLiteral("ZENTARO Print Server"),
                      QStringLiteral("ZENTARO - Yazıcı Server"),
                      QIcon::fromTheme(QStringLiteral("printer"),
                                       QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)),
                      Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint},
                     webAddress, trayAvailable, parent) {
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setAlignment(Qt::AlignCenter);
  lines()->addWidget(statusLabel_);
  buildMenu();
}

// The web item and the quit item come from the base class, and the quit item's action is kept for
// quitAction().
void TrayWindow::buildMenu() {
  QMenu& menu = *trayMenu();
  settingsAction_ = menu.addAction(QStringLiteral("Ayarlar"));
  menu.addSeparator();
  QMenu* designs = menu.addMenu(QStringLiteral("Dizaynlar"));
  labelDesignAction_ = designs->addAction(QStringLiteral("Etiket Dizayn"));
  movementDesignAction_ = designs->addAction(QStringLiteral("Depo Hareket Dizayn"));
  invoiceDesignAction_ = designs->addAction(QStringLiteral("Fatura Dizayn"));
  designs->addSeparator();
  testLabelAction_ = designs->addAction(QStringLiteral("Test Etiket"));
  menu.addSeparator();
  addWebItem();
  menu.addSeparator();
  quitAction_ = addQuitItem();
}

void TrayWindow::showFailure(const QString& message) {
  statusLabel_->setText(message);
  // The balloon needs both a tray and a visible icon, while the status line above is set in every
  // case.
  if (trayAvailable() && trayIcon()->isVisible()) {
    trayIcon()->showMessage(title(), message, QSystemTrayIcon::Warning);
  }
}

}  // namespace zt::printapp
