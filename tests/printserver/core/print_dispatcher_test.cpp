/*
 * Checks `PrintDispatcher` end to end without a network. A `ReceivedJob` carries a command, a
 * block and a peer. The dispatcher rereads the settings file in the home folder, resolves the
 * design there and hands the decoded data to the printer. Any failure is passed to the callback as
 * a `JobReport`. The fixture owns a temporary home folder, a recording printer, and a failure list
 * that the dispatcher's callback fills. The last test shows that a `DesignerOpen` guard holds back
 * printing until it is destroyed.
 */
#include "printserver/core/print_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "print_fixture.h"
#include "support/test_paths.h"

namespace zt::print::test {
namespace {

class PrintDispatcherTest : public ::testing::Test {
 protected:
  // Builds a job as the network side would deliver it. The command is looked up by name, and the
  // peer text is what failure reports echo back.
  ReceivedJob job(const char* command, Bytes block) {
    ReceivedJob received;
    received.command = findPrintCommand(command);
    received.block = std::move(block);
    received.peer = "10.0.0.9:5000";
    return received;
  }
  void writeSettings(const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, so the next `print`
    // reads the complete file.
    std::ofstream(home_.path() / "ZENTARO.DAT") << text;
  }
  void writeDesign(const std::string& name) {
    // Only the file's presence matters, because `RecordingPrinter` never opens the design.
    std::ofstream(home_.path() / name) << "<TfrxReport/>";
  }

  zt::test::TempDir home_;
  RecordingPrinter printer_;
  std::vector<JobReport> failures_;
  // Declared last because members are built in declaration order, so `home_`, `printer_` and
  // `failures_` already exist when the dispatcher takes them.
  PrintDispatcher dispatcher_{home_.path(), printer_,
                              [this](const JobReport& report) { failures_.push_back(report); }};
};

// No design file exists, so this purchase-return job falls back to Fatura.Fr3. The report names
// that design joined to the home folder, plus the command and the peer.
TEST_F(PrintDispatcherTest, AMissingDesignPrintsNothingAndIsReportedByItsFullPath) {
  dispatcher_.print(job("PRINTALISIADE", invoiceBlock()));
  EXPECT_TRUE(printer_.calls().empty());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].design, (home_.path() / "Fatura.Fr3").string());
  EXPECT_EQ(failures_[0].command, "PRINTALISIADE");
  EXPECT_EQ(failures_[0].peer, "10.0.0.9:5000");
  EXPECT_NE(failures_[0].outcome.find("design not found"), std::string::npos);
}

// The first job runs with no settings file and gets the default design and an empty printer name.
// The second job picks up the file written in between, so the settings are not cached between
// jobs.
TEST_F(PrintDispatcherTest, EveryJobReadsTheSettingsAgain) {
  writeDesign("Fatura.Fr3");
  writeDesign("Satis.Fr3");
  dispatcher_.print(job("PRINTFATURA", invoiceBlock()));
  writeSettings("[FATURA]\nSATISDIZAYN=Satis\nSATISYAZICI=Ofis\n");
  dispatcher_.print(job("PRINTFATURA", invoiceBlock()));
  const std::vector<PrintCall> calls = printer_.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].design, home_.path() / "Fatura.Fr3");
  EXPECT_EQ(calls[0].printer, "");
  EXPECT_EQ(calls[1].design, home_.path() / "Satis.Fr3");
  EXPECT_EQ(calls[1].printer, "Ofis");
  EXPECT_TRUE(failures_.empty());
}

// A block cut to 100 bytes is reported as too short before anything prints. With `failWith` set,
// the label job's outcome includes both the count of labels printed and the printer's own message.
TEST_F(PrintDispatcherTest, FailuresOfThePrinterAndOfTheBlockAreReported) {
  writeDesign("Fatura.Fr3");
  writeDesign("Etiket.Fr3");
  Bytes shortBlock = invoiceBlock();
  shortBlock.resize(100);
  dispatcher_.print(job("PRINTFATURA", shortBlock));
  printer_.failWith = "printer \"Ofis\" is not installed";
  dispatcher_.print(job("PRINTETIKET", labelBlock(2)));
  ASSERT_EQ(failures_.size(), 2u);
  EXPECT_NE(failures_[0].outcome.find("shorter"), std::string::npos);
  EXPECT_NE(failures_[1].outcome.find("0 of 2 labels printed"), std::string::npos);
  EXPECT_NE(failures_[1].outcome.find("not installed"), std::string::npos);
}

// While the `DesignerOpen` guard is alive, a job from another thread waits. The 100 ms sleep gives
// that job a chance to run if it were not held back.
TEST_F(PrintDispatcherTest, NoJobRunsWhileADesignerIsOpen) {
  writeDesign("Etiket.Fr3");
  std::atomic<bool> done{false};
  std::thread terminal;
  {
    PrintDispatcher::DesignerOpen designer(dispatcher_);
    terminal = std::thread([&] {
      dispatcher_.print(job("PRINTETIKET", labelBlock(1)));
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done);
    EXPECT_TRUE(printer_.calls().empty());
  }
  // The join must come after the guard's scope ends. Inside the scope, the terminal thread would
  // still be blocked and the join would never return.
  terminal.join();
  EXPECT_EQ(printer_.calls().size(), 1u);
}

}  // namespace
}  // namespace zt::print::test
