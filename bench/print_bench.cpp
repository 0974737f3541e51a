// The print server under a stream of jobs: one-page invoices sent one after another to
// `ztprint --headless --print-to-pdf`, as terminals send them, with the program's memory read
// after the first hundred jobs and at the end. Baseline: the same design laid out and written
// to PDF in this process, without the server.
//   print_bench [--jobs N]
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "common/number_text.h"
#include "printserver/core/job_data.h"
#include "printserver/core/print_fixture.h"
#include "printserver/design/design.h"
#include "printserver/design/layout.h"
#include "printserver/render/report_output.h"
#include "support/child_process.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident memory of a process in KiB (VmRSS), 0 when it cannot be read.
long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 1000;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--jobs") jobs = static_cast<int>(*zt::parseWholeNumber(argv[++i]));
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);

  zt::test::TempDir home;
  const std::filesystem::path designs = zt::test::sourceDir() / "printserver" / "designs";
  std::filesystem::copy(designs / "Fatura.Fr3", home.path() / "Fatura.Fr3");
  const zt::Bytes block = zt::print::test::invoiceBlock();

  // Baseline: read the design, lay out, write the PDF, all in this process.
  const Clock::time_point baselineStart = Clock::now();
  const int baselineJobs = std::min(jobs, 200);
  for (int i = 0; i < baselineJobs; ++i) {
    zt::print::ReportData data;
    zt::print::invoiceData(block, data);
    auto read = zt::print::readDesignFile(home.path() / "Fatura.Fr3");
    zt::print::Diagnostics diagnostics;
    const auto report = zt::print::layoutReport(*read.design, data, diagnostics);
    zt::print::writePdf(report, (home.path() / "baseline.pdf").string(), "baseline");
  }
  const double baselineRate = baselineJobs / secondsSince(baselineStart);

  const std::uint16_t port = zt::test::freeLoopbackPort();
  zt::test::ChildProcess server;
  if (!server.start(
          {(zt::test::binDir() / "ztprint").string(), "--home", home.path().string(), "--headless",
           "--port", std::to_string(port), "--print-to-pdf", (home.path() / "pdf").string()},
          home.path() / "ztprint.log", "listening on")) {
    std::fprintf(stderr, "ztprint did not start\n");
    return 1;
  }
  // Jobs printed so far: the PDF files in the output folder.
  const auto printed = [&] {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.path() / "pdf"))
      count += entry.path().extension() == ".pdf";
    return count;
  };
  long memoryAfter100 = 0;
  long memoryHalfway = 0;
  const Clock::time_point start = Clock::now();
  for (int i = 1; i <= jobs; ++i) {
    zt::print::test::RawPrintClient terminal(port);
    terminal.sendJob("PRINTFATURA", {}, block);
    if (!terminal.readEcho()) {
      std::fprintf(stderr, "job %d got no echo\n", i);
      return 1;
    }
    // Like a few terminals at once: at most four jobs wait for the printer, so the threads of
    // waiting connections do not pile up (the server would turn away those over its cap).
    while (printed() + 4 < static_cast<std::size_t>(i))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (i == 100) memoryAfter100 = residentKiB(server.pid());
    if (i == jobs / 2) memoryHalfway = residentKiB(server.pid());
  }
  // The echo comes before printing: wait for the last PDF.
  while (printed() < static_cast<std::size_t>(jobs))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double seconds = secondsSince(start);
  const long memoryAtEnd = residentKiB(server.pid());
  server.stop();

  std::printf("one-page invoices through ztprint to PDF: %d in %.2f s, %.1f jobs/s\n", jobs,
              seconds, jobs / seconds);
  std::printf(
      "baseline (design read, laid out, PDF written in one process): %.1f jobs/s; ratio "
      "%.2f\n",
      baselineRate, baselineRate / (jobs / seconds));
  std::printf(
      "ztprint resident memory: %ld KiB after 100 jobs, %ld KiB after %d, %ld KiB after %d\n",
      memoryAfter100, memoryHalfway, jobs / 2, memoryAtEnd, jobs);
  return 0;
}
