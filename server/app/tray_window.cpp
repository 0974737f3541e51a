#include "server/app/tray_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace zt::app {
namespace {

const QString kTitle = QStringLiteral("ZENTARO Universal Server");

QUrl webUrl(const QString& address) {
  return QUrl::fromUserInput(address);
}

}  // namespace

TrayWindow::TrayWindow(const QString& webAddress, bool trayAvailable, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      webAddress_(webAddress),
      trayAvailable_(trayAvailable) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("mainForm"));

  auto* caption = new QLabel(QStringLiteral("ZENTARO - Universal Server"), this);
  caption->setObjectName(QStringLiteral("captionLabel"));
  QFont big = caption->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  caption->setFont(big);
  caption->setAlignment(Qt::AlignCenter);

  auto* link = new QLabel(this);
  link->setObjectName(QStringLiteral("webLabel"));
  link->setText(
      QStringLiteral("<a href=\"%1\"><u>%2</u></a>")
          .arg(webUrl(webAddress_).toString().toHtmlEscaped(), webAddress_.toHtmlEscaped()));
  link->setTextFormat(Qt::RichText);
  link->setAlignment(Qt::AlignCenter);
  link->setOpenExternalLinks(true);

  buildMenu();
  menuButton_ = new QPushButton(QStringLiteral("Menü"), this);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setMenu(&menu_);
  menuButton_->setVisible(!trayAvailable_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(link);
  if (!trayAvailable_) {
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(menuButton_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
  }
  layout->setContentsMargins(24, 24, 24, 24);
  adjustSize();
  setFixedSize(sizeHint());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  tray_.setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
  tray_.setToolTip(kTitle + QStringLiteral("\n") + webAddress_);
  tray_.setContextMenu(&menu_);
  connect(&tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) showFromTray();
          });
}

void TrayWindow::buildMenu() {
  // Every item that opens a screen stays disabled until the program connects it.
  settingsAction_ = menu_.addAction(QStringLiteral("Ayarlar"));
  settingsAction_->setEnabled(false);
  // The list screen comes with the adapters that fill it; enabled only with vehicle loading on.
  menu_.addAction(QStringLiteral("Araç Yüklemeler Listesi"))->setEnabled(false);
  menu_.addSeparator();
  QMenu* definitions = menu_.addMenu(QStringLiteral("Tanımlar"));
  regionsAction_ = definitions->addAction(QStringLiteral("Bölge Tanımları"));
  protocolsAction_ = definitions->addAction(QStringLiteral("Protokoller"));
  definitions->addSeparator();
  permissionsAction_ = definitions->addAction(QStringLiteral("Yetkiler"));
  for (QAction* screen : {regionsAction_, protocolsAction_, permissionsAction_}) {
    screen->setEnabled(false);
  }
  menu_.addSeparator();
  QAction* web = menu_.addAction(webAddress_);
  connect(web, &QAction::triggered, this,
          [this] { QDesktopServices::openUrl(webUrl(webAddress_)); });
  menu_.addSeparator();
  inboxAction_ = menu_.addAction(QStringLiteral("Gönderilemeyen Belgeler"));
  inboxAction_->setEnabled(false);
  menu_.addSeparator();
  QAction* quit = menu_.addAction(QStringLiteral("Çıkış"));
  connect(quit, &QAction::triggered, this, [this] {
    tray_.hide();
    close();
    QApplication::quit();
  });
}

void TrayWindow::moveToTray() {
  if (!trayAvailable_) {
    // Hidden with no icon there would be no way back to the server.
    showFromTray();
    return;
  }
  hide();
  setWindowState(windowState() | Qt::WindowMinimized);
  tray_.show();
  tray_.showMessage(kTitle, kTitle + QStringLiteral(" Çalışıyor ...\n") + webAddress_,
                    QSystemTrayIcon::Information);
}

void TrayWindow::showFromTray() {
  tray_.hide();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  showNormal();
  raise();
  activateWindow();
}

void TrayWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Without a tray the window minimises as any other and stays in the desktop's window list.
  if (trayAvailable_ && event->type() == QEvent::WindowStateChange && isMinimized() &&
      isVisible()) {
    moveToTray();
  }
}

void TrayWindow::closeEvent(QCloseEvent* event) {
  // The close button must not leave the server running out of reach: it goes back to the
  // tray (or, without one, minimises). Only "Çıkış" (a close from the program) lets it go.
  if (!event->spontaneous()) {
    QWidget::closeEvent(event);
    return;
  }
  event->ignore();
  if (trayAvailable_) {
    moveToTray();
  } else {
    showMinimized();
  }
}

}  // namespace zt::app
