// The start-up order of the screens: the login, then the administrator screen or the main menu
// by who logged in; a cancelled login ends the program.
#include "mobile/app/terminal_program.h"

#include "mobile/app/admin_form.h"
#include "mobile/app/login_form.h"
#include "mobile/app/main_form.h"
#include "mobile/core/terminal_settings.h"
#include "screen_driver.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

class TerminalProgramTest : public ScreenTest {
 protected:
  void SetUp() override {
    saveAdministrator(settingsFilePath(home()), "admin", "Gizli7");
    createOpenDatabase();
    addStaff(7, "AYSE", "1234", "Ayşe", "Yılmaz");
  }

  // Types the user and password into the login screen and presses "Tamam".
  static void logIn(TloginFrm& login, const char* user, const char* password) {
    login.uName()->setText(QString::fromUtf8(user));
    login.pass()->setText(QString::fromUtf8(password));
    login.okButton()->click();
  }

  bool sawAdmin = false;
  bool sawMenu = false;
};

TEST_F(TerminalProgramTest, CancelledLoginEndsTheProgram) {
  whenShown<TloginFrm>([](TloginFrm& login) { login.cancelButton()->click(); });
  EXPECT_EQ(runScreens(session()), 0);
  EXPECT_EQ(session().login.LoginKind, -1);
}

TEST_F(TerminalProgramTest, AdministratorGetsTheAdministratorScreen) {
  whenShown<TloginFrm>([this](TloginFrm& login) {
    logIn(login, "admin", "Gizli7");
    whenShown<TadminFrm>([this](TadminFrm& admin) {
      sawAdmin = true;
      admin.closeButton()->click();
    });
  });
  EXPECT_EQ(runScreens(session()), 0);
  EXPECT_TRUE(sawAdmin);
  EXPECT_EQ(session().login.LoginKind, 1);
}

TEST_F(TerminalProgramTest, StaffMemberGetsTheMainMenuWithTheUploadUntilExit) {
  whenShown<TloginFrm>([this](TloginFrm& login) {
    logIn(login, "ayse", "1234");
    whenShown<TztMainForm>([this](TztMainForm& menu) {
      sawMenu = true;
      EXPECT_EQ(menu.personelLabel()->text(), QStringLiteral("Ayşe Yılmaz"));
      confirmAnswer = true;
      // Leave once the upload has started.
      whenReady([&menu] { return menu.uploadThread() != nullptr; },
                [&menu] { menu.exitItem()->trigger(); });
    });
  });
  EXPECT_EQ(runScreens(session()), 0);
  EXPECT_TRUE(sawMenu);
  EXPECT_EQ(session().login.LoginKind, 0);
}

}  // namespace
}  // namespace zt::mobile::app::test
