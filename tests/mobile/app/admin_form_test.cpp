// The administrator screen: the settings fields, "Kaydet", and the two database actions.
#include "mobile/app/admin_form.h"

#include <fstream>

#include "common/ini_file.h"
#include "mobile/core/local_schema.h"
#include "screen_fixture.h"
#include "support/demo_server.h"

namespace zt::mobile::app::test {
namespace {

// Tests use session(), home(), dm(), writeSettings, createOpenDatabase, confirmAnswer and boxes
// from ScreenTest; boxes records each message box a form shows, with its title, its text and
// whether it asked a question.
class AdminFormTest : public ScreenTest {};

TEST_F(AdminFormTest, ShowsTheSettingsOnTheServerTab) {
  // The three flags are set 1, 0, 1 so that each checkbox is checked against a different value:
  // btCB checked, snCB unchecked, osnCB checked.
  writeSettings(
      "[SERVER]\nIP=192.168.1.20\nICIP=10.0.0.20\nPORT=1460\nPRINTERIP=192.168.1.30\n"
      "BLUETOOTHPRINTER=1\nUSEBARKODSERINO=0\nONLINESERINO=1\n");
  TadminFrm form(session());
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Admin Panel"));
  EXPECT_EQ(form.pages()->currentIndex(), 0);
  QStringList tabs;
  for (int i = 0; i < form.pages()->count(); ++i) tabs << form.pages()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Server", "Seçenekler", "Database"}));
  EXPECT_EQ(form.ipEdit()->text(), QStringLiteral("192.168.1.20"));
  EXPECT_EQ(form.icipEdit()->text(), QStringLiteral("10.0.0.20"));
  EXPECT_EQ(form.portEdit()->text(), QStringLiteral("1460"));
  EXPECT_EQ(form.printIPEdit()->text(), QStringLiteral("192.168.1.30"));
  EXPECT_TRUE(form.btCB()->isChecked());
  EXPECT_FALSE(form.snCB()->isChecked());
  EXPECT_TRUE(form.osnCB()->isChecked());
  // With no database action running, Save is shown and the status label is hidden; the Create test
  // checks that the two swap while an action runs.
  EXPECT_TRUE(form.saveButton()->isVisible());
  EXPECT_FALSE(form.statusLabel()->isVisible());
}

TEST_F(AdminFormTest, MissingSettingsGiveEmptyFields) {
  // No settings file is written here, so every field reads empty and every checkbox starts
  // unchecked.
  TadminFrm form(session());
  form.show();
  EXPECT_EQ(form.ipEdit()->text(), QString());
  EXPECT_EQ(form.portEdit()->text(), QString());
  EXPECT_FALSE(form.btCB()->isChecked());
}

TEST_F(AdminFormTest, SaveWritesTheKeysAndTakesHostAndPort) {
  // Sections other than SERVER are written first so that the test can check that Save keeps keys
  // it does not set itself.
  writeSettings("[SES]\nError=err.wav\n[ADMIN]\nUSER=admin\n");
  TadminFrm form(session());
  form.show();
  form.ipEdit()->setText(QStringLiteral("192.168.5.5"));
  form.icipEdit()->setText(QStringLiteral("10.5.5.5"));
  form.portEdit()->setText(QStringLiteral("1470"));
  form.printIPEdit()->setText(QStringLiteral("192.168.5.6"));
  form.snCB()->setChecked(true);
  // btCB and osnCB stay unchecked because nothing set them, so Save writes "0" for both and "1"
  // only for snCB.
  form.saveButton()->click();

  EXPECT_TRUE(boxes.empty());
  const IniFile ini(settingsFilePath(home()));
  EXPECT_EQ(ini.readString("SERVER", "IP", ""), "192.168.5.5");
  EXPECT_EQ(ini.readString("SERVER", "ICIP", ""), "10.5.5.5");
  EXPECT_EQ(ini.readString("SERVER", "PORT", ""), "1470");
  EXPECT_EQ(ini.readString("SERVER", "PRINTERIP", ""), "192.168.5.6");
  EXPECT_EQ(ini.readString("SERVER", "BLUETOOTHPRINTER", ""), "0");
  EXPECT_EQ(ini.readString("SERVER", "USEBARKODSERINO", ""), "1");
  EXPECT_EQ(ini.readString("SERVER", "ONLINESERINO", ""), "0");
  EXPECT_EQ(ini.readString("SES", "Error", ""), "err.wav");
  EXPECT_EQ(ini.readString("ADMIN", "USER", ""), "admin");
  // Save passes the host and port to the data module as well as writing them to the file.
  EXPECT_EQ(dm().server().host, "192.168.5.5");
  EXPECT_EQ(dm().server().port, 1470);
}

TEST_F(AdminFormTest, APortThatIsNoPortNumberShowsAnErrorAndKeepsThePort) {
  // Each value must be refused: letters, empty text, an inner space, a number above 65535, zero
  // and a negative number.
  for (const char* port : {"abc", "", "14 53", "70000", "0", "-1"}) {
    // Clearing boxes for each value makes every value show exactly one box of its own.
    boxes.clear();
    TadminFrm form(session());
    form.show();
    form.ipEdit()->setText(QStringLiteral("192.168.7.7"));
    form.portEdit()->setText(QString::fromUtf8(port));
    form.saveButton()->click();
    ASSERT_EQ(boxes.size(), 1u) << port;
    EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
    EXPECT_EQ(dm().server().port, 1453) << port;
    EXPECT_EQ(dm().server().host, "192.168.7.7");
    EXPECT_TRUE(form.isVisible());
  }
}

TEST_F(AdminFormTest, CreateMakesAnEmptyDatabaseAndLeavesTheConnectionClosed) {
  createOpenDatabase();
  // A row put into TBLAYARLAR before Create shows that Create builds a new empty database: the
  // count afterwards is 0.
  dm().db().execute("INSERT INTO TBLAYARLAR (PROGRAMTIP) VALUES (1)");
  TadminFrm form(session());
  form.show();
  bool saveHiddenWhileRunning = false;
  bool statusShownWhileRunning = false;
  {
    // The responder runs while the "Bilgi" box is up, before the Create action has finished, so it
    // records the Save button and the status label at that moment; the braces end the responder
    // before the later checks.
    ScopedMessageResponder watch([&](const QString& title, const QString& text, bool) {
      boxes.push_back({title, text, false});
      saveHiddenWhileRunning = !form.saveButton()->isVisible();
      statusShownWhileRunning = form.statusLabel()->isVisible();
      return true;
    });
    form.createButton()->click();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Bilgi"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Database Oluşturuldu"));
  EXPECT_TRUE(saveHiddenWhileRunning);
  EXPECT_TRUE(statusShownWhileRunning);
  EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Database oluşturuldu"));
  EXPECT_TRUE(form.saveButton()->isVisible());
  EXPECT_FALSE(form.statusLabel()->isVisible());
  // Create leaves the module's connection closed, so the test opens the file with a LocalDatabase
  // of its own.
  EXPECT_FALSE(dm().db().connected());

  LocalDatabase check;
  check.open(dm().databasePath());
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                "name LIKE 'TBL%'"),
            52);
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLAYARLAR"), 0);
}

TEST_F(AdminFormTest, UpdateRebuildsFromTheServer) {
  zt::test::DemoServer server;
  // Settings point at a DemoServer on loopback, so Update rebuilds from that server and the local
  // stock card count must match its ERP.
  writeSettings("[SERVER]\nIP=127.0.0.1\nPort=" + std::to_string(server.port()) + "\n");
  TadminFrm form(session());
  form.show();
  form.updateButton()->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Bilgi"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("İşlem Tamamlandı"));
  EXPECT_TRUE(form.saveButton()->isVisible());
  EXPECT_FALSE(form.statusLabel()->isVisible());

  LocalDatabase check;
  check.open(dm().databasePath());
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"),
            server.erpValue("SELECT COUNT(*) FROM TBLSTOKLAR"));
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'  AND "
                                "name NOT LIKE 'sqlite%'"),
            30);
}

TEST_F(AdminFormTest, UpdateWithoutAServerReportsNoSuccess) {
  zt::test::DemoServer server;
  // With the server stopped its port refuses connections, so the first box must be an error and no
  // box may report completion.
  server.stop();
  writeSettings("[SERVER]\nIP=127.0.0.1\nPort=" + std::to_string(server.port()) + "\n");
  TadminFrm form(session());
  form.show();
  form.updateButton()->click();
  ASSERT_FALSE(boxes.empty());
  for (const ShownBox& box : boxes) EXPECT_NE(box.text, QStringLiteral("İşlem Tamamlandı"));
  EXPECT_EQ(boxes.front().title, QStringLiteral("Hata"));
  EXPECT_TRUE(form.saveButton()->isVisible());
  EXPECT_FALSE(form.statusLabel()->isVisible());
}

// The rebuild replaces every table: unsent work goes only when the administrator says so.
TEST_F(AdminFormTest, UpdateOverUnsentDocumentsAsksFirstAndKeepsThemOnCancel) {
  zt::test::DemoServer server;
  writeSettings("[SERVER]\nIP=127.0.0.1\nPort=" + std::to_string(server.port()) + "\n");
  createOpenDatabase();
  // One transfer with ENTEGRE = 0 counts as unsent work, so Update must ask before it replaces the
  // tables.
  dm().db().execute("INSERT INTO TBLDEPOHAREKETBASLIK (KARTNO, ENTEGRE) VALUES (1, 0)");
  dm().db().close();
  TadminFrm form(session());
  form.show();

  // Answering No leaves the file as it was: the transfer is still there and TBLSTOKLAR is still
  // empty.
  confirmAnswer = false;
  form.updateButton()->click();

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].asks);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  // The question names how many unsent documents of each kind would be lost, here one warehouse
  // transfer.
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("1 ADET DEPO HAREKET")))
      << boxes[0].text.toStdString();
  {
    LocalDatabase check;
    check.open(dm().databasePath());
    EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK"), 1);
    EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
  }

  // Answering Yes gives two boxes, the question and then completion; the rebuild drops the unsent
  // transfer and loads the server's stock cards.
  confirmAnswer = true;
  boxes.clear();
  form.updateButton()->click();

  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].asks);
  EXPECT_EQ(boxes[1].text, QStringLiteral("İşlem Tamamlandı"));
  LocalDatabase check;
  check.open(dm().databasePath());
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK"), 0);
  EXPECT_EQ(check.scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"),
            server.erpValue("SELECT COUNT(*) FROM TBLSTOKLAR"));
}

}  // namespace
}  // namespace zt::mobile::app::test
