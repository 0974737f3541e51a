/*
 * Gives each screen test a temporary program folder, a terminal session and a responder that
 * answers and records every message box instead of showing it. The data module and session are
 * built on the first call to session(), which reads the settings file, so writeSettings() must run
 * before anything that calls session(), dm(), createOpenDatabase() or addStaff().
 */
#include "screen_fixture.h"

#include <fstream>

#include "common/sql_text.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/password_hash.h"
#include "support/offscreen_qt.h"

namespace zt::mobile::app::test {

// responder_ is declared last, so it is built after boxes and the other members and removed before
// them.
ScreenTest::ScreenTest()
    : responder_([this](const QString& title, const QString& text, bool asks) {
        // Every box is recorded in order. A question box answers with whatever confirmAnswer holds
        // at that moment, and a plain message always answers true.
        boxes.push_back({title, text, asks});
        return asks ? confirmAnswer : true;
      }) {}

ScreenTest::~ScreenTest() = default;

void ScreenTest::writeSettings(const std::string& text) {
  std::ofstream(settingsFilePath(home())) << text;
}

TerminalSession& ScreenTest::session() {
  if (!session_) {
    ConnectionLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.readTimeout = std::chrono::milliseconds(10000);
    // The short connect timeout and the longer read timeout bound how long a test waits on a
    // server that is gone or stalls.
    dm_ = std::make_unique<TztDM>(home(), feedback_, limits);
    // The session keeps references to the data module, feedback_ and login_, all of which are
    // fixture members that outlive it.
    session_ = std::make_unique<TerminalSession>(TerminalSession{*dm_, feedback_, login_});
  }
  return *session_;
}

void ScreenTest::createOpenDatabase() {
  CreateDatabase(dm().databasePath());
  dm().openStandardDatabase();
}

void ScreenTest::addStaff(int kartno, const std::string& user, const std::string& password,
                          const std::string& firstName, const std::string& lastName) {
  const std::string id = std::to_string(kartno);
  dm().db().execute("INSERT INTO TBLPERSONEL (KARTNO, KULLANICIADI, PASSWORD, AD, SOYAD) VALUES (" +
                    id + ", " + sqlQuote(user) + ", " + sqlQuote(hashPassword(password)) + ", " +
                    sqlQuote(firstName) + ", " + sqlQuote(lastName) + ")");
  // Every staff member added here gets the same single permission row with DEPOID 3.
  dm().db().execute("INSERT INTO TBLYETKILER (PERSONELID, DEPOID) VALUES (" + id + ", 3)");
}

}  // namespace zt::mobile::app::test
