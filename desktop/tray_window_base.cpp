/*
 * Builds the shared window of the server programs: a caption, a link to the web address, a lines
 * layout for subclasses and a menu button. The window is tied to a tray icon that shares the same
 * menu. Subclasses add items through addWebItem and addQuitItem. changeEvent and closeEvent route
 * minimising and window-manager closes into moveToTray or showMinimized, depending on
 * trayAvailable_, which is fixed at construction.
 */
#include "desktop/tray_window_base.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QUrl>

namespace zt::desktop {
namespace {

QUrl webUrl(const QString& address) {
  return QUrl::fromUserInput(address);
}

}  // namespace

TrayWindowBase::TrayWindowBase(const Look& look, const QString& webAddress, bool trayAvailable,
                               QWidget* parent)
    : QWidget(parent, look.flags),
      title_(look.title),
      webAddress_(webAddress),
      trayAvailable_(trayAvailable) {
  setWindowTitle(title_);
  setObjectName(QStringLiteral("mainForm"));

  auto* caption = new QLabel(look.caption, this);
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

  menuButton_ = new QPushButton(QStringLiteral("Menü"), this);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  // The button and the tray icon (see setContextMenu below) share menu_, so items added later
  // appear in both.
  menuButton_->setMenu(&menu_);
  // Without a tray, this button is the only way to reach the menu.
  menuButton_->setVisible(!trayAvailable_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(link);
  lines_ = new QVBoxLayout;
  lines_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(lines_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(menuButton_);
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  layout->setContentsMargins(24, 24, 24, 24);
  // Fixed, yet grows when a line added later needs more room.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the window on the primary screen's usable area; skipped when Qt reports no screen.
    move(screen->availableGeometry().center() - rect().center());
  }

  tray_.setIcon(look.icon);
  tray_.setToolTip(title_ + QStringLiteral("\n") + webAddress_);
  tray_.setContextMenu(&menu_);
  connect(&tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // Other activations, such as a single click, do nothing here.
            if (reason == QSystemTrayIcon::DoubleClick) showFromTray();
          });
}

void TrayWindowBase::addWebItem() {
  QAction* web = menu_.addAction(webAddress_);
  connect(web, &QAction::triggered, this,
          [this] { QDesktopServices::openUrl(webUrl(webAddress_)); });
}

QAction* TrayWindowBase::addQuitItem() {
  QAction* quit = menu_.addAction(QStringLiteral("Çıkış"));
  connect(quit, &QAction::triggered, this, [this] {
    // close() from code is not spontaneous, so closeEvent lets the window go instead of sending it
    // back to the tray.
    tray_.hide();
    close();
    QApplication::quit();
  });
  return quit;
}

void TrayWindowBase::moveToTray() {
  if (!trayAvailable_) {
    // Hidden with no icon there would be no way back to the program.
    showFromTray();
    return;
  }
  hide();
  setWindowState(windowState() | Qt::WindowMinimized);
  tray_.show();
  tray_.showMessage(title_, title_ + QStringLiteral(" Çalışıyor ...\n") + webAddress_,
                    QSystemTrayIcon::Information);
}

void TrayWindowBase::showFromTray() {
  tray_.hide();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  showNormal();
  raise();
  activateWindow();
}

void TrayWindowBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Without a tray the window minimises as any other and stays in the desktop's window list.
  if (trayAvailable_ && event->type() == QEvent::WindowStateChange && isMinimized() &&
      isVisible()) {
    // isVisible() is false after the hide() in moveToTray, so that method's own setWindowState
    // does not re-enter here.
    moveToTray();
  }
}

void TrayWindowBase::closeEvent(QCloseEvent* event) {
  // Closing by the window manager must not end the program nor leave it out of reach; only
  // "Çıkış" (a close from the program itself) lets the window go.
  if (!event->spontaneous()) {
    QWidget::closeEvent(event);
    return;
  }
  // Ignoring the event keeps the widget from closing; the program stays running either way.
  event->ignore();
  if (trayAvailable_) {
    moveToTray();
  } else {
    showMinimized();
  }
}

}  // namespace zt::desktop
