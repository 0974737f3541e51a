// The terminal's invoice job through the real print server, printing into PDF files with the
// designs the project ships: what the office sees on paper.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "handheld_fixture.h"
#include "mobile/core/document_kinds.h"
#include "mobile/printing/trade_document_print.h"
#include "stored_invoice.h"
#include "support/child_process.h"
#include "support/command_output.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace zt::mobile::printing {
namespace {

using zt::test::pdfText;

// The PDF files in `folder`, waiting up to ten seconds for the first.
std::vector<std::filesystem::path> pdfsIn(const std::filesystem::path& folder) {
  // Polls every 10 ms up to 1000 times, about ten seconds, and stops at the first poll that finds
  // any PDF, so only files present at that moment are counted.
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 1000 && files.empty(); ++i) {
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    if (files.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return files;
}

// The shipped .Fr3 designs are copied into a fresh home, ztprint starts headless on a free
// loopback port writing PDFs, and the test waits for "listening on" in its log. The stored
// invoice's acceptance job is then printed with a 20-second read timeout, and the PDF text must
// hold item names, the customer and totals with dot-grouped thousands and comma decimals.
TEST(ZtprintInvoice, TheTwentyFiveLineInvoiceShowsItsLinesAndTotalsInThePdf) {
  zt::test::TempDir home;
  for (const auto& entry :
       std::filesystem::directory_iterator(zt::test::sourceDir() / "printserver" / "designs"))
    if (entry.path().extension() == ".Fr3") std::filesystem::copy(entry.path(), home.path());
  const std::filesystem::path pdfs = home.path() / "pdf";
  const std::uint16_t port = zt::test::freeLoopbackPort();
  zt::test::ChildProcess ztprint;
  ASSERT_TRUE(
      ztprint.start({(zt::test::binDir() / "ztprint").string(), "--home", home.path().string(),
                     "--headless", "--port", std::to_string(port), "--print-to-pdf", pdfs.string()},
                    home.path() / "ztprint.log", "listening on"))
      << zt::test::readTextFile(home.path() / "ztprint.log");

  test::StoredInvoice terminal;  // only its database: the job is the terminal's own
  InvoicePrintTarget target;
  target.choice.address = "127.0.0.1:" + std::to_string(port);
  target.limits.readTimeout = std::chrono::seconds(20);
  const InvoicePrintOutcome outcome =
      printInvoiceJob(terminal.db(), test::acceptanceJob(), documentKind(0), target);
  ASSERT_TRUE(outcome.ok()) << outcome.failures.front();

  const std::vector<std::filesystem::path> files = pdfsIn(pdfs);
  // Exactly one PDF is expected; the server's log is printed when there is not.
  ASSERT_EQ(files.size(), 1u) << zt::test::readTextFile(home.path() / "ztprint.log");
  const std::string text = pdfText(files[0]);
  for (const char* expected : {"Çay Şekerli Gözleme İçli Ürün", "Ürün 2", "Ürün 25",
                               "Ak Market Gıda", "4.062,50", "325,00", "4.387,50"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace zt::mobile::printing
