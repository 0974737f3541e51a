// The ztmobile program's command line: usage, the administrator account from standard input,
// the screen pictures, and the headless update without a display.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "common/ini_file.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/password_hash.h"
#include "mobile/core/terminal_settings.h"
#include "program_run.h"
#include "support/demo_server.h"
#include "support/test_paths.h"

namespace zt::mobile::app::test {
namespace {

// A terminal home whose settings point at the demo server on loopback.
void pointAtServer(const std::filesystem::path& home, std::uint16_t port) {
  // The program under test reads this file from disk, so the server address and port must be saved
  // here before runProgram starts it; only the SERVER section's IP and Port are written.
  IniFile ini(settingsFilePath(home));
  ini.writeString("SERVER", "IP", "127.0.0.1");
  ini.writeInteger("SERVER", "Port", port);
  ini.save();
}

// Each of these four argument lines must end with exit code 2 and the usage text; streaming `args`
// into each expectation names the case that failed.
TEST(ZtMobileProgram, UnknownArgumentsPrintTheUsage) {
  for (const char* args : {"--bogus", "--home", "--update --upload-once", "--set-admin"}) {
    const ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: ztmobile"), std::string::npos) << args;
  }
}

// The password travels on standard input, never on the command line, and the stored value must not
// contain it in plain text.
TEST(ZtMobileProgram, SetAdminStoresOnlyAHashOfThePasswordFromStandardInput) {
  zt::test::TempDir home;
  const ProgramRun run =
      runProgram("--home " + home.path().string() + " --set-admin yonetici", "Sir-42\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const TerminalSettings settings = readTerminalSettings(settingsFilePath(home.path()));
  EXPECT_EQ(settings.adminUser, "yonetici");
  EXPECT_EQ(settings.adminPasswordHash.find("Sir-42"), std::string::npos);
  // The password was typed as "Sir-42" but is checked as "sir-42", so this expects verifyPassword
  // to ignore letter case.
  EXPECT_TRUE(verifyPassword(settings.adminPasswordHash, "sir-42"));

  // A bare newline is an empty password: the program must exit with 1 and leave the administrator
  // from the first run in place.
  const ProgramRun empty =
      runProgram("--home " + home.path().string() + " --set-admin other", "\n");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(readTerminalSettings(settingsFilePath(home.path())).adminUser, "yonetici");
}

TEST(ZtMobileProgram, ScreenshotsRenderWithoutADisplay) {
  zt::test::TempDir out;
  // The "docs" folder is not created here, so the program has to create it itself.
  const auto folder = out.path() / "docs";
  const ProgramRun run = runProgram("--screenshots " + folder.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* name : {"login.png", "main-menu.png", "admin.png"}) {
    ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
    // Requiring more than 1000 bytes rejects empty or nearly empty picture files.
    EXPECT_GT(std::filesystem::file_size(folder / name), 1000u) << name;
  }
}

// runProgram unsets DISPLAY and empties QT_QPA_PLATFORM. Success means exit code 0 and a
// ZENTARO.DB in the home folder.
TEST(ZtMobileProgram, HeadlessUpdateNeedsNoDisplay) {
  zt::test::DemoServer server;
  zt::test::TempDir home;
  pointAtServer(home.path(), server.port());
  const ProgramRun run = runProgram("--home " + home.path().string() + " --update");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "ZENTARO.DB"));
}

TEST(ZtMobileProgram, HeadlessUpdateOverUnsentDocumentsNeedsDiscardUnsent) {
  zt::test::DemoServer server;
  zt::test::TempDir home;
  pointAtServer(home.path(), server.port());
  // Opens a fresh connection on every call, so each count shows what the child process left in the
  // file.
  const auto unsentInvoices = [&] {
    LocalDatabase db;
    db.open(standardDatabasePath(home.path()));
    return db.scalarInteger("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 0");
  };
  // The schema is built before any update, so one unsent sales invoice (ENTEGRE = 0) can be
  // planted for the update to find.
  CreateDatabase(standardDatabasePath(home.path()));
  {
    LocalDatabase db;
    db.open(standardDatabasePath(home.path()));
    db.execute("INSERT INTO TBLSATFATBASLIK (KARTNO, ENTEGRE) VALUES (1, 0)");
  }
  const std::string update = "--home " + home.path().string() + " --update";

  const ProgramRun refused = runProgram(update);
  // With one unsent invoice the update refuses with exit code 1. Its message gives the count and
  // names the flag that overrides the refusal, and the row is left untouched.
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("1 ADET SATIŞ FATURASI"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("--discard-unsent"), std::string::npos) << refused.output;
  EXPECT_EQ(unsentInvoices(), 1);

  const ProgramRun discarded = runProgram(update + " --discard-unsent");
  EXPECT_EQ(discarded.exitCode, 0) << discarded.output;
  EXPECT_EQ(unsentInvoices(), 0);

  // The flag belongs to the update alone, and the usage says so.
  const ProgramRun alone = runProgram("--discard-unsent");
  // --discard-unsent without --update is a usage error (exit code 2), and the usage line shows it
  // as an option of --update only.
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.output.find("--update [--discard-unsent]"), std::string::npos) << alone.output;
}

}  // namespace
}  // namespace zt::mobile::app::test
