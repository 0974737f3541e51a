// The hand-held printer end to end: an invoice laid out by its design and written to a serial
// port that is a real pseudo-terminal, read back on the printer's side; and the port's failures,
// one message per page, with the later pages still tried.
#include "mobile/printing/handheld_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "handheld_fixture.h"
#include "mobile/platform/serial_port.h"
#include "stored_invoice.h"
#include "support/pty_printer.h"
#include "support/test_paths.h"

namespace zt::mobile::printing {
namespace {

using namespace std::chrono_literals;
using test::acceptanceDesignRows;
using test::acceptanceJob;
using test::acceptancePages;

// What the printer receives for pages: every line followed by CR LF, nothing else.
std::string onTheWire(const std::vector<std::vector<std::string>>& pages) {
  std::string bytes;
  for (const auto& page : pages) {
    for (const std::string& line : page) bytes += line + "\r\n";
  }
  return bytes;
}

class PageLog : public HandheldPrintProgress {
 public:
  void pageStarted(int page, int pageCount) override {
    pages.push_back(std::to_string(page) + "/" + std::to_string(pageCount));
  }
  std::vector<std::string> pages;
};

TFaturaBluetoothPrinter printerAt(const std::string& port, std::chrono::milliseconds pause = 0ms) {
  TFaturaBluetoothPrinter printer(port, acceptanceJob(), 0, {true, 1});
  printer.setLinePause(pause);
  return printer;
}

TEST(HandheldPrinter, TwoPagesOfTheInvoiceReachThePrinterByteForByte) {
  zt::test::PtyPrinter device;
  // The design as the data update stores it.
  test::StoredInvoice stored;
  stored.exec(test::insertDesignSql(0, acceptanceDesignRows()));
  PageLog log;

  const HandheldPrintResult result = printerAt(device.port()).print(stored.db(), &log);

  EXPECT_TRUE(result.ok()) << result.failures.front();
  EXPECT_EQ(result.pages, 2);
  EXPECT_EQ(log.pages, (std::vector<std::string>{"1/2", "2/2"}));
  const std::string expected = onTheWire(acceptancePages());
  ASSERT_EQ(expected.size(), 2u * 40 * 50);
  const std::string bytes = device.received(expected.size());
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(device.receivedWhenQuiet(), expected);  // nothing after it, no form feed
}

TEST(HandheldPrinter, APortThatCannotBeUsedGivesOneMessagePerPage) {
  zt::test::TempDir folder;
  const std::string regularFile = (folder.path() / "printer.txt").string();
  std::ofstream(regularFile) << "keep";
  struct Case {
    const char* name;
    std::string port;
    const char* message;
  };
  const Case cases[] = {
      {"missing", (folder.path() / "ttyNone").string(), "PORT AÇILAMADI"},
      {"regular file", regularFile, "COM Port açık Değil"},
      {"no name", "", "PORT AÇILAMADI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HandheldPrintResult result =
        printerAt(c.port).print(makePrinterDesign(0, acceptanceDesignRows()));
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(result.failures, (std::vector<std::string>{c.message, c.message}));
  }
  EXPECT_EQ(zt::test::readTextFile(regularFile), "keep");
}

TEST(HandheldPrinter, APortHeldByAnotherProgramIsNotWrittenTo) {
  zt::test::PtyPrinter device;
  platform::SerialPort other(device.port());
  const HandheldPrintResult result =
      printerAt(device.port()).print(makePrinterDesign(0, acceptanceDesignRows()));
  EXPECT_EQ(result.failures, (std::vector<std::string>{"PORT AÇILAMADI", "PORT AÇILAMADI"}));
  EXPECT_EQ(device.receivedWhenQuiet(), "");
}

TEST(HandheldPrinter, APrinterThatGoesAwayMidPageLosesThatPageAndTheNextIsStillTried) {
  zt::test::PtyPrinter device;
  std::thread unplug([&] {
    device.received(500);  // the first page is on its way
    device.unplug();
  });
  const HandheldPrintResult result =
      printerAt(device.port(), 5ms).print(makePrinterDesign(0, acceptanceDesignRows()));
  unplug.join();
  ASSERT_EQ(result.failures.size(), 2u);
  EXPECT_EQ(result.failures[0].rfind("Hata: ", 0), 0u) << result.failures[0];
  EXPECT_EQ(result.failures[1], "PORT AÇILAMADI");
}

TEST(HandheldPrinter, APageTheLineLostBeforeItLeftThePortIsReportedNotCountedPrinted) {
  zt::test::PtyPrinter device;
  TFaturaBluetoothPrinter printer = printerAt(device.port());
  int lines = 0;
  // Every line of the first page was taken by the port; the line hangs up before it drained.
  printer.setLinePause([&] {
    if (++lines == 40) device.unplug();
  });
  const HandheldPrintResult result = printer.print(makePrinterDesign(0, acceptanceDesignRows()));
  ASSERT_EQ(result.failures.size(), 2u) << "a page that never left the port counted as printed";
  EXPECT_EQ(result.failures[0].rfind("Hata: ", 0), 0u) << result.failures[0];
  EXPECT_EQ(result.failures[1], "PORT AÇILAMADI");
}

}  // namespace
}  // namespace zt::mobile::printing
