// The tray window off-screen: its captions, its menu in order, the window/icon switch with a
// tray, and the window staying reachable without one.
#include "server/app/tray_window.h"

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "support/offscreen_qt.h"

namespace zt::app {
namespace {

// Flattens a menu into its captions and writes "-" for each separator, so the check covers item
// order and grouping as well as the texts.
QStringList menuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

TEST(TrayWindow, ShowsTheCaptionsAndTheWebAddress) {
  // The second argument says whether a system tray is available; these tests pass true, and the
  // tests further down pass false.
  TrayWindow window(QStringLiteral("www.example.com.tr"), true);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZENTARO Universal Server"));
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("captionLabel"))->text(),
            QStringLiteral("ZENTARO - Universal Server"));
  EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("webLabel"))
                  ->text()
                  .contains(QStringLiteral("www.example.com.tr")));
  EXPECT_EQ(window.trayIcon()->toolTip(),
            QStringLiteral("ZENTARO Universal Server\nwww.example.com.tr"));
}

TEST(TrayWindow, TheMenuHasItsItemsInOrderAndScreensToComeAreDisabled) {
  TrayWindow window(QStringLiteral("www.example.com.tr"), true);
  QMenu* menu = window.trayMenu();
  EXPECT_EQ(menuTexts(menu),
            (QStringList{"Ayarlar", "Araç Yüklemeler Listesi", "-", "Tanımlar", "-",
                         "www.example.com.tr", "-", "Gönderilemeyen Belgeler", "-", "Çıkış"}));
  const QList<QAction*> actions = menu->actions();
  // Indexes count separators too, so 5 is the web item, 7 the inbox item and 9 the last item.
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[1]->isEnabled());
  EXPECT_TRUE(actions[5]->isEnabled());
  EXPECT_FALSE(actions[7]->isEnabled());  // until the program has an inbox to show
  EXPECT_TRUE(actions[9]->isEnabled());
  // The item at index 3 carries a submenu with its own separator.
  EXPECT_EQ(menuTexts(actions[3]->menu()),
            (QStringList{"Bölge Tanımları", "Protokoller", "-", "Yetkiler"}));
}

TEST(TrayWindow, MinimisingHidesTheWindowAndDoubleClickBringsItBack) {
  TrayWindow window(QStringLiteral("www.example.com.tr"), true);
  window.moveToTray();
  EXPECT_FALSE(window.isVisible());
  window.showFromTray();
  EXPECT_TRUE(window.isVisible());
  // With a tray, the window and the icon are never shown at the same time: bringing the window
  // back hides the icon.
  EXPECT_FALSE(window.trayIcon()->isVisible());
  window.showMinimized();
  // Lets the minimise state change reach the window before its visibility is read.
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.trayIcon()->isVisible());
  // With a tray, the menu lives on the icon, so the window's own menu button stays hidden.
  EXPECT_FALSE(window.menuButton()->isVisibleTo(&window));
}

TEST(TrayWindow, WithoutATrayTheWindowStaysUpAndCarriesTheMenu) {
  TrayWindow window(QStringLiteral("www.example.com.tr"), false);
  window.moveToTray();
  // Without a tray, moving to the tray leaves the window up, since there is no icon to fall back
  // to.
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());
  EXPECT_TRUE(window.menuButton()->isVisible());
  // The button shows the very same menu object as the tray icon, so its items and their enabled
  // state are shared.
  EXPECT_EQ(window.menuButton()->menu(), window.trayMenu());

  window.showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());

  // The program's inbox item works from the window as from the icon.
  window.inboxAction()->setEnabled(true);
  int opened = 0;
  QObject::connect(window.inboxAction(), &QAction::triggered, [&opened] { ++opened; });
  // Triggering index 7 through the button's menu fires inboxAction. That holds only because both
  // menus hold the same action.
  window.menuButton()->menu()->actions()[7]->trigger();
  EXPECT_EQ(opened, 1);
}

TEST(TrayWindow, ClosingByTheWindowManagerKeepsTheServerReachable) {
  for (const bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "tray" : "no tray");
    TrayWindow window(QStringLiteral("www.example.com.tr"), tray);
    window.showFromTray();
    QCloseEvent close;
    // As the window manager's close arrives; sendEvent() would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Delivered straight through notify() so the spontaneous mark set above survives to the
    // window's close handler.
    QCoreApplication::instance()->notify(&window, &close);
    QApplication::processEvents();
    // The close is refused, so the window is not destroyed. With a tray the icon takes over;
    // without one the window stays shown.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window.trayIcon()->isVisible() || window.isVisible());
    EXPECT_EQ(window.trayIcon()->isVisible(), tray);
  }
}

}  // namespace
}  // namespace zt::app
