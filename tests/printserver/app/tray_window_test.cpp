// The print server's window off-screen: captions, the menu in order, the window/icon switch with
// a tray, and the window staying reachable without one.
#include "printserver/app/tray_window.h"

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalSpy>

#include "support/offscreen_qt.h"

namespace zt::printapp {
namespace {

// The web address handed to every window; the tests look for it in the link, the tooltip and the
// menu.
const QString kWeb = QStringLiteral("www.example.com.tr");

// Flattens a menu into its item texts, with "-" for each separator, so order and separators are
// compared as one list.
QStringList menuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

TEST(PrintTrayWindow, ShowsTheCaptionsAndTheWebAddress) {
  // The second argument says whether a system tray is available; the later tests cover both
  // values.
  TrayWindow window(kWeb, true);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZENTARO Print Server"));
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("captionLabel"))->text(),
            QStringLiteral("ZENTARO - Yazıcı Server"));
  const QString link = window.findChild<QLabel*>(QStringLiteral("webLabel"))->text();
  EXPECT_TRUE(link.contains(QStringLiteral("http://www.example.com.tr"))) << link.toStdString();
  EXPECT_TRUE(link.contains(QStringLiteral("<u>www.example.com.tr</u>"))) << link.toStdString();
  EXPECT_EQ(window.trayIcon()->toolTip(),
            QStringLiteral("ZENTARO Print Server\nwww.example.com.tr"));
  // The window can be minimised but offers no maximise or close button.
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST(PrintTrayWindow, TheMenuHasItsItemsInOrderAndTheProgramsActionsAreThem) {
  TrayWindow window(kWeb, true);
  QMenu* menu = window.trayMenu();
  EXPECT_EQ(menuTexts(menu),
            (QStringList{"Ayarlar", "-", "Dizaynlar", "-", "www.example.com.tr", "-", "Çıkış"}));
  // These indices count separators, so Dizaynlar is item 2 and Çıkış is item 6.
  const QList<QAction*> actions = menu->actions();
  QMenu* designs = actions[2]->menu();
  ASSERT_NE(designs, nullptr);
  EXPECT_EQ(menuTexts(designs), (QStringList{"Etiket Dizayn", "Depo Hareket Dizayn",
                                             "Fatura Dizayn", "-", "Test Etiket"}));
  // The program connects these; they must be the very items the user clicks.
  EXPECT_EQ(window.settingsAction(), actions[0]);
  EXPECT_EQ(window.quitAction(), actions[6]);
  const QList<QAction*> designActions = designs->actions();
  EXPECT_EQ(window.labelDesignAction(), designActions[0]);
  EXPECT_EQ(window.movementDesignAction(), designActions[1]);
  EXPECT_EQ(window.invoiceDesignAction(), designActions[2]);
  // Test Etiket sits at index 4, after the separator at index 3.
  EXPECT_EQ(window.testLabelAction(), designActions[4]);
  // Only the top-level items are checked for being enabled.
  for (QAction* action : actions) EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

TEST(PrintTrayWindow, WithATrayMinimisingHidesTheWindowAndDoubleClickBringsItBack) {
  TrayWindow window(kWeb, true);
  // With a tray the menu button stays hidden. isVisibleTo checks this even before the window is
  // shown.
  EXPECT_FALSE(window.menuButton()->isVisibleTo(&window));
  window.moveToTray();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.trayIcon()->isVisible());

  // Emitting the icon's signal directly stands in for a double-click. The window shows and the
  // icon hides, so only one of them is up at a time.
  emit window.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());

  window.showMinimized();
  // Minimising goes through the event loop, so events are processed before the window's reaction
  // is checked.
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.trayIcon()->isVisible());
}

TEST(PrintTrayWindow, WithoutATrayTheWindowStaysUpAndCarriesTheMenu) {
  TrayWindow window(kWeb, false);
  // Without a tray, moving to the tray keeps the window up and the icon hidden. The menu button
  // then carries the same menu object.
  window.moveToTray();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());
  EXPECT_TRUE(window.menuButton()->isVisible());
  EXPECT_EQ(window.menuButton()->menu(), window.trayMenu());

  window.showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());

  // The window's menu runs the same actions the program connected.
  QSignalSpy settings(window.settingsAction(), &QAction::triggered);
  // The button's first menu item is the settings action object itself, so triggering it fires the
  // signal the program connected.
  window.menuButton()->menu()->actions().constFirst()->trigger();
  EXPECT_EQ(settings.count(), 1);
}

TEST(PrintTrayWindow, ClosingByTheWindowManagerKeepsTheProgramReachable) {
  for (const bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "tray" : "no tray");
    TrayWindow window(kWeb, tray);
    window.showFromTray();
    QCloseEvent close;
    // As the window manager's close arrives; sendEvent() would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(&window, &close);
    QApplication::processEvents();
    // In both modes the close is refused. With a tray the icon shows instead; without one the
    // window stays.
    EXPECT_FALSE(close.isAccepted());
    // Either the icon is there to come back by, or the window is still up.
    EXPECT_TRUE(window.trayIcon()->isVisible() || window.isVisible());
    EXPECT_EQ(window.trayIcon()->isVisible(), tray);
  }
}

TEST(PrintTrayWindow, AFailedJobShowsInTheStatusLine) {
  for (const bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "tray" : "no tray");
    TrayWindow window(kWeb, tray);
    window.moveToTray();
    // The failure text goes to the status label as given, even after moving to the tray.
    window.showFailure(QStringLiteral("Fatura yazdırılamadı: kağıt yok"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
              QStringLiteral("Fatura yazdırılamadı: kağıt yok"));
  }
}

}  // namespace
}  // namespace zt::printapp
