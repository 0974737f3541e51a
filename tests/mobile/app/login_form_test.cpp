// The login screen: the administrator bypass, staff log-in against the local database, the
// server address choice and the failures that keep the form open.
#include "mobile/app/login_form.h"

#include <fstream>

#include "mobile/core/terminal_settings.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Every refused login in these tests shows exactly this text, whether the user, the password or
// the rights are wrong.
const QString kWrongLogin =
    QStringLiteral("Yanlış Kullanıcı Adı/şifresi\r\n\r\nKontrol Edip Tekrar Deneyin");

// The two addresses differ so the chosen host shows which one was used. SetUp creates no database,
// so the tests that need one create it themselves.
class LoginFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    writeSettings("[SERVER]\nIP=10.1.1.1\nICIP=10.2.2.2\n");
    saveAdministrator(settingsFilePath(home()), "admin", "Gizli7");
  }

  // Types the texts, ticks "Bina İçi" as asked and presses "Tamam".
  void login(TloginFrm& form, const QString& user, const QString& password, bool inside = false) {
    form.show();
    form.uName()->setText(user);
    form.pass()->setText(password);
    form.binaIciCB()->setChecked(inside);
    // The click runs the login at once; the tests then read the dialog result, the session and any
    // boxes.
    form.okButton()->click();
  }
};

TEST_F(LoginFormTest, StartsWithNobodyLoggedInAndAPasswordField) {
  // This name is set beforehand to show that building the form resets it to "Bilinmiyor" and
  // LoginKind to -1.
  session().login.UserDisplayName = "someone";
  TloginFrm form(session());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
  EXPECT_EQ(session().login.LoginKind, -1);
  EXPECT_EQ(session().login.UserDisplayName, "Bilinmiyor");
  EXPECT_EQ(form.pass()->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(form.binaIciCB()->isChecked());
  EXPECT_EQ(form.binaIciCB()->text(), QStringLiteral("Bina İçi"));
}

TEST_F(LoginFormTest, AdministratorNeverTouchesTheDatabase) {
  struct Case {
    const char* name;
    bool emptyFileExists;
  };
  // In both cases the administrator is accepted with LoginKind 1, no connection is opened, and the
  // file is neither created nor written to (its size stays 0).
  for (const Case c : {Case{"missing database", false}, Case{"empty database", true}}) {
    SCOPED_TRACE(c.name);
    const auto file = dm().databasePath();
    std::filesystem::remove(file);
    if (c.emptyFileExists) std::ofstream{file};
    TloginFrm form(session());
    // The padded upper-case name and the lower-case password are still accepted against "admin"
    // and "Gizli7".
    login(form, QStringLiteral("  ADMIN "), QStringLiteral("gizli7"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(session().login.LoginKind, 1);
    EXPECT_FALSE(dm().db().connected());
    EXPECT_EQ(std::filesystem::exists(file), c.emptyFileExists);
    if (c.emptyFileExists) {
      EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(LoginFormTest, BinaIciChoosesTheInsideAddress) {
  createOpenDatabase();
  addStaff(7, "AYSE", "1234", "Ayşe", "Yılmaz");
  struct Case {
    const char* user;
    const char* password;
    bool inside;
    const char* host;
  };
  // Administrator and staff logins both pick ICIP when "Bina İçi" is ticked and IP when it is not.
  const Case cases[] = {{"admin", "Gizli7", true, "10.2.2.2"},
                        {"admin", "Gizli7", false, "10.1.1.1"},
                        {"ayse", "1234", true, "10.2.2.2"},
                        {"ayse", "1234", false, "10.1.1.1"}};
  for (const Case& c : cases) {
    // The host is reset before each case so the assertion sees only the value set by that login.
    dm().setHost("unset");
    TloginFrm form(session());
    login(form, QString::fromUtf8(c.user), QString::fromUtf8(c.password), c.inside);
    EXPECT_EQ(form.result(), QDialog::Accepted) << c.user;
    EXPECT_EQ(dm().server().host, c.host) << c.user << " inside " << c.inside;
  }
}

TEST_F(LoginFormTest, StaffNameInSmallLettersWithBlanksLogsIn) {
  createOpenDatabase();
  // This value must come through to session().login.ProgramType.
  dm().db().execute("INSERT INTO TBLAYARLAR (PROGRAMTIP) VALUES (5)");
  addStaff(7, "AYSE", "1234", "Ayşe", "Yılmaz");
  TloginFrm form(session());
  // Blanks around the name and small letters still match the stored "AYSE".
  login(form, QStringLiteral("  ayse "), QStringLiteral("1234"));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(session().login.LoginKind, 0);
  EXPECT_EQ(session().login.UserDisplayName, "Ayşe Yılmaz");
  EXPECT_EQ(session().login.ProgramType, 5);
  EXPECT_EQ(session().login.UserRights.PERSONELID, 7);
  EXPECT_EQ(session().login.UserRights.DEPOID, 3);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LoginFormTest, WrongPasswordsKeepTheFormOpenWithTheErrorBox) {
  createOpenDatabase();
  addStaff(7, "AYSE", "1234", "Ayşe", "Yılmaz");
  // Staff 8 has their TBLYETKILER rows deleted next. A user without rights is refused with the
  // same message as a wrong password.
  addStaff(8, "NOPERM", "1234", "Ali", "Kaya");
  dm().db().execute("DELETE FROM TBLYETKILER WHERE PERSONELID = 8");
  struct Case {
    const char* user;
    const char* password;
  };
  // Quotes and SQL fragments in the user name or password must be refused like any wrong login.
  // The final count shows TBLPERSONEL still has its 2 rows.
  const Case cases[] = {{"ayse", "12'34"},    {"ayse", "' OR '1'='1"}, {"ayse", "4321"},
                        {"ayse' --", "1234"}, {"nobody", "1234"},      {"noperm", "1234"},
                        {"admin", "wrong"}};
  for (const Case& c : cases) {
    // The boxes are cleared each time so the count of one applies to this attempt only.
    boxes.clear();
    TloginFrm form(session());
    login(form, QString::fromUtf8(c.user), QString::fromUtf8(c.password));
    EXPECT_NE(form.result(), QDialog::Accepted) << c.user << " / " << c.password;
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(session().login.LoginKind, -1);
    ASSERT_EQ(boxes.size(), 1u) << c.user << " / " << c.password;
    EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
    EXPECT_EQ(boxes[0].text, kWrongLogin);
  }
  EXPECT_EQ(dm().db().scalarInteger("SELECT COUNT(*) FROM TBLPERSONEL"), 2);
}

TEST_F(LoginFormTest, MissingDatabaseShowsTheDatabaseErrorAndStaysOpen) {
  // No database is created, so a staff login reaches the database and fails. The box carries the
  // database's own error text.
  ASSERT_FALSE(std::filesystem::exists(dm().databasePath()));
  TloginFrm form(session());
  login(form, QStringLiteral("ayse"), QStringLiteral("1234"));
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("no such table")))
      << boxes[0].text.toStdString();
  EXPECT_EQ(session().login.LoginKind, -1);
}

// Cancel must both reject and hide the form.
TEST_F(LoginFormTest, CancelRejects) {
  TloginFrm form(session());
  form.show();
  form.cancelButton()->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zt::mobile::app::test
