// Staff log-in against the local database and the administrator account of the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "mobile/core/local_database.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/login.h"
#include "mobile/core/password_hash.h"
#include "mobile/core/terminal_data_module.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

// A terminal folder with a database holding one staff member "AYSE" / "Gizli'1" (KARTNO 7) with
// permissions, a region of two customers and program type 3.
class LoginTest : public testing::Test {
 protected:
  // The settings file is written here, after dm has been constructed, and the log-in test still
  // expects USEBARKODSERINO 1 and ONLINESERINO 0 in the loaded rights. The settings are therefore
  // read at log-in time, not when dm is built. The password column gets the output of hashPassword
  // rather than the clear text. The single region row is the one whose ID the two detail rows
  // name, so the rights report BOLGEID 1 and CARICOUNT 2.
  void SetUp() override {
    std::ofstream(settingsFilePath(home.path())) << "[SERVER]\nUSEBARKODSERINO=1\n";
    CreateDatabase(dm.databasePath());
    dm.openStandardDatabase();
    dm.db().execute(
        "INSERT INTO TBLAYARLAR(PROGRAMTIP) VALUES(3);"
        "INSERT INTO TBLPERSONEL(KARTNO, AD, SOYAD, KULLANICIADI, PASSWORD) VALUES(7, 'Ayşe', "
        "'Yılmaz', 'AYSE', '" +
        hashPassword("Gizli'1") +
        "');"
        "INSERT INTO TBLYETKILER(PERSONELID, DEPOID, YAZICIPORTU, FATURASIL) VALUES(7, 2, "
        "'BT:00:11', 0);"
        "INSERT INTO TBLBOLGELER(PERSONEL) VALUES(7);"
        "INSERT INTO TBLBOLGELERDETAY(BOLGEID, CARIID) VALUES(1, 100), (1, 101);");
  }

  test::TempDir home;
  SilentFeedback feedback;
  // dm is built from home.path() and feedback in its initializer, so those two members must stay
  // declared above it.
  TztDM dm{home.path(), feedback};
  LoginState state;
};

// "  ayse " matches the stored "AYSE" after trimming and case folding. "gizli'1" verifies against
// the hash of "Gizli'1" because password checks fold ASCII case. The return value is the staff
// member's KARTNO, 7, and the display name is AD and SOYAD joined by one space.
TEST_F(LoginTest, UserNameIgnoresCaseAndBlanksAndLoadsTheRights) {
  EXPECT_EQ(LoginUser(dm, state, "  ayse ", "gizli'1"), 7);
  EXPECT_EQ(state.UserDisplayName, "Ayşe Yılmaz");
  EXPECT_EQ(state.ProgramType, 3);
  const TUserRights& r = state.UserRights;
  EXPECT_EQ(r.PERSONELID, 7);
  EXPECT_EQ(r.DEPOID, 2);
  EXPECT_EQ(r.KASAID, 1);     // column default
  EXPECT_EQ(r.FATURASIL, 0);  // as stored
  EXPECT_EQ(r.BOLGEID, 1);
  EXPECT_EQ(r.CARICOUNT, 2);
  EXPECT_EQ(r.printerPort(), "BT:00:11");
  EXPECT_EQ(r.USEBARKODSERINO, 1);
  EXPECT_EQ(r.ONLINESERINO, 0);
}

// Each refused attempt returns -1 and leaves the display name empty and PERSONELID at 0. The user
// name carrying a quote and a comment marker is refused too. The staff table still holding one row
// afterwards shows that none of these texts ran as SQL.
TEST_F(LoginTest, WrongOrHostilePasswordsFailCleanly) {
  for (const char* password : {"gizli'2", "", "' OR '1'='1", "x'); DROP TABLE TBLPERSONEL; --"}) {
    EXPECT_EQ(LoginUser(dm, state, "ayse", password), -1) << password;
    EXPECT_TRUE(state.UserDisplayName.empty());
    EXPECT_EQ(state.UserRights.PERSONELID, 0);
  }
  EXPECT_EQ(LoginUser(dm, state, "ayse' --", "gizli'1"), -1);
  EXPECT_EQ(dm.db().scalarInteger("SELECT COUNT(*) FROM TBLPERSONEL"), 1);
}

// A matching user with no TBLYETKILER row gives 0, not -1, so callers can tell a refused password
// apart from missing permissions.
TEST_F(LoginTest, StaffMemberWithoutPermissionsCannotLogIn) {
  dm.db().execute("DELETE FROM TBLYETKILER");
  EXPECT_EQ(LoginUser(dm, state, "ayse", "gizli'1"), 0);
}

// A closed connection makes LoginUser return -1. An empty database file, in the next test, throws
// DatabaseError instead.
TEST_F(LoginTest, DisconnectedDatabaseGivesMinusOne) {
  dm.db().close();
  EXPECT_EQ(LoginUser(dm, state, "ayse", "gizli'1"), -1);
}

TEST(Login, MissingDatabaseFileFailsWithTheDatabaseError) {
  test::TempDir home;
  SilentFeedback feedback;
  TztDM dm(home.path(), feedback);
  dm.openStandardDatabase();  // creates an empty file
  LoginState state;
  EXPECT_THROW(LoginUser(dm, state, "ayse", "1234"), DatabaseError);
}

// Only a user name and password hash from the settings make an administrator; empty settings
// refuse even empty input. The name is trimmed and matched without regard to case, and the
// password is checked against the stored hash.
TEST(Login, AdministratorAccountComesOnlyFromTheSettings) {
  TerminalSettings settings;
  EXPECT_FALSE(isAdministrator(settings, "", ""));  // nothing built in
  settings.adminUser = "Admin";
  settings.adminPasswordHash = hashPassword("ZenTr1");
  EXPECT_TRUE(isAdministrator(settings, " admin ", "zentr1"));
  EXPECT_FALSE(isAdministrator(settings, "admin", "zentr2"));
  EXPECT_FALSE(isAdministrator(settings, "root", "zentr1"));
}

}  // namespace
}  // namespace zt::mobile
