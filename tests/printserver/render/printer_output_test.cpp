// Printing through Qt's CUPS support: printer selection, and real jobs on a private CUPS
// scheduler (scripts/cups-test-queue, started by the test environment) whose queue writes what
// it receives to a file.
#include <QFile>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

#include "printserver/render/report_output.h"
#include "render_test_support.h"

namespace zt::print {
namespace {

using test::page;
using test::PrivateCups;
using test::runCommand;
using test::shellQuote;
using test::textItem;

// A 60 x 40 mm landscape page and a 100 x 150 mm portrait page, so each page's own size can be
// told apart in the output.
LaidOutReport twoPageReport() {
  LaidOutReport report;
  report.pages.push_back(page(
      60, 40,
      {textItem({2, 2, 56, 10}, "Müşteri Öztürk İĞDIR"), textItem({2, 20, 56, 8}, "Sayfa BİR")}));
  report.pages.push_back(page(100, 150, {textItem({2, 2, 56, 10}, "Sayfa İKİ çğış")}));
  return report;
}

TEST(PrinterSelection, NamedPrinterThatIsNotInstalledFailsNamingIt) {
  const OutputResult result = printReport(twoPageReport(), "zt-no-such-printer", "job");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("\"zt-no-such-printer\" is not installed"), std::string::npos)
      << result.error;
}

TEST(PrinterSelection, ReportWithoutPagesIsRefusedBeforeAnyPrinterIsAsked) {
  // The printer name is also unknown, yet the error must be about the pages, so the page check
  // comes before any printer lookup.
  const OutputResult result = printReport(LaidOutReport{}, "zt-no-such-printer", "job");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no pages"), std::string::npos) << result.error;
}

class CupsQueue : public testing::Test {
 protected:
  void SetUp() override {
    // Skips with the reason PrivateCups recorded, for example when the scheduler failed to start.
    if (!PrivateCups::instance().running()) GTEST_SKIP() << PrivateCups::instance().problem();
    if (!test::haveTool("pdftotext") || !test::haveTool("lpstat")) {
      GTEST_SKIP() << "pdftotext or lpstat not installed";
    }
    // Clears the queue's output so waitForOutput only succeeds on this test's job.
    QFile::remove(output());
  }

  static const std::string& queue() { return PrivateCups::instance().queue(); }
  static QString output() { return QString::fromStdString(PrivateCups::instance().output()); }

  static int completedJobs() {
    // lpstat lists one line per job, so newlines count jobs; a failed lpstat counts as 0.
    const auto out = runCommand("lpstat -W completed -o " + shellQuote(queue())).value_or("");
    return int(std::count(out.begin(), out.end(), '\n'));
  }

  // Waits until the scheduler has no unfinished job left and the output file is there.
  static bool waitForOutput() {
    using namespace std::chrono;
    // Polls every 100 ms for at most 30 seconds.
    const auto deadline = steady_clock::now() + seconds(30);
    while (steady_clock::now() < deadline) {
      const auto pending = runCommand("lpstat -W not-completed -o " + shellQuote(queue()));
      // lpstat must succeed and print nothing, meaning no unfinished jobs. A failed lpstat
      // (nullopt) keeps the loop waiting rather than passing.
      if (pending && pending->empty() && QFile::exists(output())) return true;
      std::this_thread::sleep_for(milliseconds(100));
    }
    return false;
  }

  static std::string printedText(int pageNumber) {
    const std::string n = std::to_string(pageNumber);
    return runCommand("pdftotext -f " + n + " -l " + n + " " + shellQuote(output().toStdString()) +
                      " -")
        .value_or("");
  }
};

TEST_F(CupsQueue, PrintsThroughARealQueue) {
  // The scheduler is shared by the whole run, so the count is taken relative to earlier jobs.
  const int before = completedJobs();
  const OutputResult result = printReport(twoPageReport(), queue(), "Sevk etiketi");
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_TRUE(waitForOutput());
  EXPECT_EQ(completedJobs(), before + 1);

  const std::string info =
      runCommand("pdfinfo -f 1 -l 2 " + shellQuote(output().toStdString())).value_or("");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  // Each page at the report's size, not the queue's default paper.
  EXPECT_TRUE(std::regex_search(info, std::regex("Page +1 size: +170(\\.[0-9]+)? x 113"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page +2 size: +283(\\.[0-9]+)? x 425"))) << info;
  const std::string first = printedText(1), second = printedText(2);
  EXPECT_NE(first.find("Müşteri Öztürk İĞDIR"), std::string::npos) << first;
  EXPECT_NE(first.find("Sayfa BİR"), std::string::npos) << first;
  EXPECT_NE(second.find("Sayfa İKİ çğış"), std::string::npos) << second;
  // The job's name travels with it (Qt puts it in the document's title).
  EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Sevk etiketi\n"))) << info;
}

TEST_F(CupsQueue, EmptyPrinterNameUsesTheSystemDefault) {
  // An empty name selects the default, which here is the private queue: the environment set
  // CUPS_SERVER and removed PRINTER and LPDEST.
  const OutputResult result = printReport(twoPageReport(), "", "job");
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_TRUE(waitForOutput());
  EXPECT_NE(printedText(2).find("Sayfa İKİ"), std::string::npos);
}

TEST_F(CupsQueue, UnknownPrinterNeverFallsBackToTheDefault) {
  const int before = completedJobs();
  const OutputResult result = printReport(twoPageReport(), "Muhasebe-HP", "job");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Muhasebe-HP"), std::string::npos) << result.error;
  // Every job the queue holds, finished or not, must still equal the earlier completed count. The
  // output of wc -l is compared as text, including its newline.
  EXPECT_EQ(runCommand("lpstat -W all -o " + shellQuote(queue()) + " | wc -l").value_or("?"),
            std::to_string(before) + "\n");
  EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(CupsQueue, ListsTheInstalledPrintersAndTheDefault) {
  const auto names = installedPrinters();
  EXPECT_NE(std::find(names.begin(), names.end(), queue()), names.end());
  // The private scheduler's only default must be the test queue.
  EXPECT_EQ(defaultPrinterName(), queue());
}

// libcups reads CUPS_SERVER once per thread, so a fresh thread pointed at a scheduler that does
// not exist sees a system without printers.
TEST_F(CupsQueue, NoDefaultPrinterIsAnErrorNotAGuess) {
  // Saved so CUPS_SERVER can be restored for the later tests.
  const std::string saved = PrivateCups::instance().server();
  setenv("CUPS_SERVER", "/nonexistent/zt-cups.sock", 1);
  OutputResult result;
  std::string defaultName = "?";
  // The lambda captures by reference; join() ends the thread before either result is read.
  std::thread worker([&] {
    defaultName = defaultPrinterName();
    result = printReport(twoPageReport(), "", "job");
  });
  worker.join();
  setenv("CUPS_SERVER", saved.c_str(), 1);
  // With no reachable scheduler, the default name is "" rather than a guessed printer.
  EXPECT_EQ(defaultName, "");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no default printer"), std::string::npos) << result.error;
  EXPECT_FALSE(QFile::exists(output()));
}

}  // namespace
}  // namespace zt::print
