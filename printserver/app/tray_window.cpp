#include "printserver/app/tray_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace zt::printapp {
namespace {

const QString kTitle = QStringLiteral("ZENTARO Print Server");

QUrl webUrl(const QString& address) {
  return QUrl::fromUserInput(address);
}

}  // namespace

TrayWindow::TrayWindow(const QString& webAddress, bool trayAvailable, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      webAddress_(webAddress),
      trayAvailable_(trayAvailable) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("mainForm"));

  auto* caption = new QLabel(QStringLiteral("ZENTARO - Yazıcı Server"), this);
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

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setAlignment(Qt::AlignCenter);

  buildMenu();
  menuButton_ = new QPushButton(QStringLiteral("Menü"), this);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setMenu(&menu_);
  menuButton_->setVisible(!trayAvailable_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(link);
  layout->addWidget(statusLabel_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(menuButton_);
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  layout->setContentsMargins(24, 24, 24, 24);
  // Fixed, yet grows when a long failure message needs a second line.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  tray_.setIcon(
      QIcon::fromTheme(QStringLiteral("printer"), style()->standardIcon(QStyle::SP_ComputerIcon)));
  tray_.setToolTip(kTitle + QStringLiteral("\n") + webAddress_);
  tray_.setContextMenu(&menu_);
  connect(&tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) showFromTray();
          });
}

void TrayWindow::buildMenu() {
  settingsAction_ = menu_.addAction(QStringLiteral("Ayarlar"));
  menu_.addSeparator();
  QMenu* designs = menu_.addMenu(QStringLiteral("Dizaynlar"));
  labelDesignAction_ = designs->addAction(QStringLiteral("Etiket Dizayn"));
  movementDesignAction_ = designs->addAction(QStringLiteral("Depo Hareket Dizayn"));
  invoiceDesignAction_ = designs->addAction(QStringLiteral("Fatura Dizayn"));
  designs->addSeparator();
  testLabelAction_ = designs->addAction(QStringLiteral("Test Etiket"));
  menu_.addSeparator();
  QAction* web = menu_.addAction(webAddress_);
  connect(web, &QAction::triggered, this,
          [this] { QDesktopServices::openUrl(webUrl(webAddress_)); });
  menu_.addSeparator();
  quitAction_ = menu_.addAction(QStringLiteral("Çıkış"));
  connect(quitAction_, &QAction::triggered, this, [this] {
    tray_.hide();
    close();
    QApplication::quit();
  });
}

void TrayWindow::moveToTray() {
  if (!trayAvailable_) {
    // Hidden with no icon there would be no way back to the program.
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

void TrayWindow::showFailure(const QString& message) {
  statusLabel_->setText(message);
  if (trayAvailable_ && tray_.isVisible()) {
    tray_.showMessage(kTitle, message, QSystemTrayIcon::Warning);
  }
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
  // Closing by the window manager must not end the server nor leave it unreachable; only
  // "Çıkış" (a close from the program itself) lets the window go.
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

}  // namespace zt::printapp
