// The administration screens as the tray program opens them: by name for --open, the clear
// refusal of a screen that needs the ERP when start-up never reached it, and the program
// serving a terminal's full update to its end while a screen is open.
#include "server/app/admin_screens.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <fstream>
#include <sstream>

#include "mobile/core/headless.h"
#include "mobile/core/local_database.h"
#include "server/admin/modal_helpers.h"
#include "support/demo_server.h"
#include "support/offscreen_qt.h"
#include "support/server_process.h"
#include "support/test_paths.h"
#include "server/app/tray_window.h"

namespace zt::app {
namespace {

using admin::test::onNextModal;

// Each screen's name maps back to the same screen; names are matched exactly, so an empty name, a
// different case, a Turkish word or a trailing blank give no screen; the list is joined with '|'.
TEST(AdminScreens, NamesForOpenRoundTripAndOthersAreRefused) {
  for (const AdminScreen screen : {AdminScreen::Settings, AdminScreen::Regions,
                                   AdminScreen::Protocols, AdminScreen::Permissions}) {
    EXPECT_EQ(adminScreenNamed(adminScreenName(screen)), screen);
  }
  for (const char* other : {"", "Regions", "bölge", "settings "}) {
    EXPECT_FALSE(adminScreenNamed(other).has_value()) << other;
  }
  EXPECT_EQ(adminScreenNames(), "settings|regions|protocols|permissions");
}

// A null adapter pointer and an adapter holding nullptr both count as no ERP: each ERP screen
// shows a box with the fixed message plus the start-up error text, and returns false.
TEST(AdminScreens, AScreenThatNeedsTheErpSaysWhyItCannotOpenWithoutIt) {
  zt::test::TempDir home;
  protocol::SharedAdapter noErp(nullptr);
  // The cast gives both entries of the list the same pointer type.
  for (protocol::SharedAdapter* adapter : {static_cast<protocol::SharedAdapter*>(nullptr), &noErp}) {
    const AdminContext context{home.path(), adapter, "www.zt.test", "login failed for user sa"};
    for (const AdminScreen screen :
         {AdminScreen::Regions, AdminScreen::Protocols, AdminScreen::Permissions}) {
      QString shown;
      onNextModal([&shown](QWidget& box) {
        shown = dynamic_cast<QMessageBox&>(box).text();
        dynamic_cast<QMessageBox&>(box).accept();
      });
      EXPECT_FALSE(openAdminScreen(screen, context, nullptr));
      EXPECT_TRUE(shown.contains(QStringLiteral("ERP veritabanına ulaşılamıyor"))) << shown.toStdString();
      EXPECT_TRUE(shown.contains(QStringLiteral("login failed for user sa")));
    }
  }
}

// The settings screen needs no ERP, so it opens with a null adapter; true means it was shown, even
// though it was closed with reject.
TEST(AdminScreens, AyarlarOpensWithoutTheErp) {
  zt::test::TempDir home;
  const AdminContext context{home.path(), nullptr, "www.zt.test", "login failed for user sa"};
  QString caption;
  onNextModal([&caption](QWidget& screen) {
    caption = screen.windowTitle();
    dynamic_cast<QDialog&>(screen).reject();
  });
  EXPECT_TRUE(openAdminScreen(AdminScreen::Settings, context, nullptr));
  EXPECT_EQ(caption, QStringLiteral("Ayarlar"));
}

// A folder in place of ZENTARO.DB stops the screen's store from opening, so the box's text starts
// with "Ekran açılamadı:" and no screen is shown.
TEST(AdminScreens, AScreenWhoseStoreCannotOpenShowsTheReasonAndStaysShut) {
  zt::test::DemoServer server;
  zt::test::TempDir broken;
  std::filesystem::create_directory(broken.path() / "ZENTARO.DB");  // a folder, not a file
  const AdminContext context{broken.path(), &server.adapter(), "www.zt.test", ""};
  QString shown;
  onNextModal([&shown](QWidget& box) {
    shown = dynamic_cast<QMessageBox&>(box).text();
    dynamic_cast<QMessageBox&>(box).accept();
  });
  EXPECT_FALSE(openAdminScreen(AdminScreen::Regions, context, nullptr));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Ekran açılamadı:"))) << shown.toStdString();
}

TEST(AdminScreens, TheRegionsScreenOpensModallyOverTheRunningServer) {
  zt::test::DemoServer server;
  const AdminContext context{server.home(), &server.adapter(), "www.zt.test", ""};
  QString caption;
  onNextModal([&caption](QWidget& screen) {
    caption = screen.windowTitle();
    dynamic_cast<QDialog&>(screen).reject();
  });
  EXPECT_TRUE(openAdminScreen(AdminScreen::Regions, context, nullptr));
  EXPECT_EQ(caption, QStringLiteral("Bölge Tanımları"));
}

// After connectAdminScreens, each of the four tray actions is enabled and opens its screen with
// its caption, parented to the tray window.
TEST(AdminScreens, TheMenuItemsOpenTheirScreensOverTheWindow) {
  zt::test::DemoServer server;
  const AdminContext context{server.home(), &server.adapter(), "www.zt.test", ""};
  TrayWindow window(QStringLiteral("www.zt.test"), false);
  connectAdminScreens(window, context);
  const std::pair<QAction*, QString> items[] = {
      {window.settingsAction(), QStringLiteral("Ayarlar")},
      {window.regionsAction(), QStringLiteral("Bölge Tanımları")},
      {window.protocolsAction(), QStringLiteral("Protokoller")},
      {window.permissionsAction(), QStringLiteral("Yetkiler / Seçenekler")},
  };
  for (const auto& [action, caption] : items) {
    ASSERT_TRUE(action->isEnabled());
    QWidget* shown = nullptr;
    QString title;
    onNextModal([&](QWidget& screen) {
      shown = screen.parentWidget();
      title = screen.windowTitle();
      dynamic_cast<QDialog&>(screen).reject();
    });
    action->trigger();
    EXPECT_EQ(title, caption);
    EXPECT_EQ(shown, &window);  // owned by the main window
  }
}

// startTray returns once the process prints that the permissions screen is open, so the terminal's
// full update below runs while that screen is still shown.
TEST(AdminScreens, WithAScreenOpenedAtStartTheProgramServesAFullTerminalUpdate) {
  zt::test::TempDir serverHome;
  zt::test::ServerProcess server(serverHome.path(), 300, 40);
  server.setSetting("GENEL", "PROGRAMTIPI", "6");  // customers are downloaded too
  ASSERT_TRUE(server.startTray({"--open", "permissions"}, "screen opened: permissions"))
      << server.output();

  zt::test::TempDir terminalHome;
  // Points the terminal's configuration at the server's local port.
  std::ofstream(terminalHome.path() / "ztmobile.cfg")
      << "[SERVER]\nIP=127.0.0.1\nPort=" << server.port() << "\n";
  std::ostringstream progress;
  // A result of 0 means the update finished; on failure the progress text is printed.
  EXPECT_EQ(mobile::runHeadlessUpdate(terminalHome.path(), progress), 0) << progress.str();
  mobile::LocalDatabase terminalDb;
  terminalDb.open(terminalHome.path() / "ZENTARO.DB");
  EXPECT_EQ(terminalDb.scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"), 300);
  EXPECT_EQ(terminalDb.scalarInteger("SELECT COUNT(*) FROM TBLCARI"), 40);
  EXPECT_TRUE(server.running());  // the screen is still open
  EXPECT_NE(server.output().find("listening on port " + std::to_string(server.port())),
            std::string::npos);
}

// An unknown screen name ends with exit code 2 and prints the accepted names, and --open with
// --headless also ends with 2.
TEST(AdminScreens, OpenTakesOnlyKnownScreensAndNeedsTheDesktop) {
  zt::test::TempDir home;
  std::string output;
  EXPECT_EQ(zt::test::runServerCommand({"--home", home.path().string(), "--open", "bogus"},
                                       &output),
            2);
  EXPECT_NE(output.find("--open settings|regions|protocols|permissions"), std::string::npos)
      << output;
  EXPECT_EQ(zt::test::runServerCommand(
                {"--home", home.path().string(), "--open", "settings", "--headless"}),
            2);
}

}  // namespace
}  // namespace zt::app
