// The upload thread's loop and the headless one-cycle run.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "mobile/core/headless_upload.h"
#include "upload_fixture.h"
#include "upload_server.h"

namespace zt::mobile::upload_test {
namespace {

using namespace std::chrono_literals;

TEST(UploadThread, SendsInTheBackgroundAndTerminationCutsItsWaitShort) {
  UploadServer server;
  Terminal terminal(server.port());
  insertDocument(terminal, "SATFAT", 1, "BG-1");
  // Between cycles it would wait an hour: only a wake-up on termination lets the test end.
  TSendThread upload(terminal.dm(), {0ms, std::chrono::hours(1), 0ms});
  // Pausing first makes the test also check that start() clears the pause, since otherwise nothing
  // would be sent.
  upload.setPaused(true);
  upload.start();  // starting clears Paused

  std::int64_t sent = 0;
  // The test polls up to 400 times, 50 ms apart, so it gives the background thread about 20
  // seconds to mark the invoice.
  for (int attempt = 0; attempt < 400 && sent == 0; ++attempt) {
    sent = terminal.value("Select Count(*) From TBLSATFATBASLIK Where ENTEGRE = 1");
    if (sent == 0) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(sent, 1);
  // This must return although the thread is in its hour-long wait, and it can only do so if
  // termination wakes that wait.
  upload.terminateAndWait();
  EXPECT_TRUE(upload.terminated());
}

class HeadlessUpload : public testing::Test {
 protected:
  UploadServer server;
  // The terminal is declared after the server because its constructor reads server.port().
  Terminal terminal{server.port()};
  std::ostringstream out;
};

TEST_F(HeadlessUpload, PrintsWhatWasSentAndSucceedsWhenNothingIsLeft) {
  insertDocument(terminal, "SATFAT", 1, "H-1");
  insertDocument(terminal, "SATFAT", 2, "H-2");
  // The database is closed so the headless run opens the terminal's home by itself.
  terminal.db().close();

  // The run returns 0 when every pending item went out, and prints one summary line per kind with
  // its sent and not-sent counts.
  EXPECT_EQ(runHeadlessUploadOnce(terminal.dm().home(), out, kNoWaits), 0);
  EXPECT_NE(out.str().find("READSATFAT: sent 2, not sent 0\n"), std::string::npos) << out.str();
  // The database is reopened to check that both invoices were marked on disk.
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSATFATBASLIK Where ENTEGRE = 1"), 2);
}

TEST_F(HeadlessUpload, FailsAndNamesTheKindWhenTheServerCannotBeReached) {
  insertDocument(terminal, "ALFAT", 1, "H-3");
  terminal.db().close();
  // The server is stopped after the invoice is written, so the one pending kind fails, the run
  // returns 1, and the error names READALFAT.
  server.stop();

  EXPECT_EQ(runHeadlessUploadOnce(terminal.dm().home(), out, kNoWaits), 1);
  EXPECT_NE(out.str().find("error: READALFAT: server not reachable"), std::string::npos)
      << out.str();
}

TEST_F(HeadlessUpload, FailsWithoutCreatingADatabaseWhereThereIsNone) {
  terminal.db().close();
  // The file is removed, and the run must fail without leaving a new empty database behind.
  std::filesystem::remove(terminal.dm().databasePath());

  EXPECT_EQ(runHeadlessUploadOnce(terminal.dm().home(), out, kNoWaits), 1);
  EXPECT_FALSE(std::filesystem::exists(terminal.dm().databasePath()));
}

}  // namespace
}  // namespace zt::mobile::upload_test
