// The tray window off-screen: its captions, its menu in order, and the window/icon switch.
#include "server/app/tray_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "support/offscreen_qt.h"

namespace zt::app {
namespace {

QStringList menuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

TEST(TrayWindow, ShowsTheCaptionsAndTheWebAddress) {
  TrayWindow window(QStringLiteral("www.example.com.tr"));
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
  TrayWindow window(QStringLiteral("www.example.com.tr"));
  QMenu* menu = window.trayMenu();
  EXPECT_EQ(menuTexts(menu),
            (QStringList{"Ayarlar", "Araç Yüklemeler Listesi", "-", "Tanımlar", "-",
                         "www.example.com.tr", "-", "Gönderilemeyen Belgeler", "-", "Çıkış"}));
  const QList<QAction*> actions = menu->actions();
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[1]->isEnabled());
  EXPECT_TRUE(actions[5]->isEnabled());
  EXPECT_FALSE(actions[7]->isEnabled());  // until the program has an inbox to show
  EXPECT_TRUE(actions[9]->isEnabled());
  EXPECT_EQ(menuTexts(actions[3]->menu()),
            (QStringList{"Bölge Tanımları", "Protokoller", "-", "Yetkiler"}));
}

TEST(TrayWindow, MinimisingHidesTheWindowAndDoubleClickBringsItBack) {
  TrayWindow window(QStringLiteral("www.example.com.tr"));
  window.moveToTray();
  EXPECT_FALSE(window.isVisible());
  window.showFromTray();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.trayIcon()->isVisible());
  window.showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace zt::app
