// The built ztmobile with --print-voucher and --print-labels: usage errors, a refused voucher and
// labels that reach a loopback print server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "mobile/core/terminal_settings.h"
#include "mobile/printing/print_job_server.h"
#include "mobile/printing/stored_invoice.h"
#include "program_run.h"
#include "support/test_paths.h"

namespace zt::mobile::app::test {
namespace {

// Each argument set must end with exit code 2 and print the usage text. The sets cover a missing
// or non-numeric value, kinds 4 and -1, a KARTNO of 0, both modes at once, and an option from
// another mode.
TEST(ZtMobileHeadlessPrint, MissingOrWrongArgumentsPrintTheUsage) {
  for (const char* args :
       {"--print-voucher 0", "--print-voucher x 1", "--print-voucher 0 0", "--print-voucher 4 1",
        "--print-voucher -1 1", "--print-labels", "--print-labels --update",
        "--print-labels S-1 --print-voucher 0 1", "--print-voucher 0 1 --design 1"}) {
    const ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    EXPECT_NE(run.output.find("--print-voucher KIND KARTNO"), std::string::npos) << args;
  }
}

// StoredInvoice supplies a terminal home that already has data. The settings point PRINTERIP at a
// loopback print server, so any connection attempt can be seen.
TEST(ZtMobileHeadlessPrint, LabelsReachThePrintServerAndTheCountIsRefused) {
  printing::test::StoredInvoice stored;
  printing::test::PrintJobServer server(0);
  const std::string home = stored.terminal().home().string();
  // The settings are written before either run, so both runs read the same print server address.
  std::ofstream(settingsFilePath(home)) << "[SERVER]\nPRINTERIP=" << server.address() << "\n";

  // A voucher of kind 2 is refused with exit code 1 and "never printed", and the print server is
  // never contacted.
  const ProgramRun count = runProgram("--home " + home + " --print-voucher 2 1");
  EXPECT_EQ(count.exitCode, 1) << count.output;
  EXPECT_NE(count.output.find("never printed"), std::string::npos) << count.output;
  EXPECT_FALSE(server.connected());

  // Both codes become labels, and the program reports the count and the server address.
  const ProgramRun labels = runProgram("--home " + home + " --print-labels S-2 8690000000042");
  ASSERT_EQ(labels.exitCode, 0) << labels.output;
  EXPECT_NE(labels.output.find("printed 2 labels on " + server.address()), std::string::npos)
      << labels.output;
  const auto job = server.job();
  ASSERT_TRUE(job);
  // The second line is 2060 for one label in the price-view test and 4120 here for two, that is
  // 2060 per label.
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTETIKET\r\n", "4120\r\n"}));
}

}  // namespace
}  // namespace zt::mobile::app::test
