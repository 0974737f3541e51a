// Stored documents sent to a loopback print server: the command of each kind, the block as
// built, orders and unknown documents sending nothing, and the headless command's outcomes.
#include "mobile/printing/document_printing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/invoice_print_job.h"
#include "handheld_fixture.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/printing/invoice_print_job.h"
#include "mobile/printing/trade_document_print.h"
#include "print_job_server.h"
#include "stored_invoice.h"
#include "support/pty_printer.h"

namespace zt::mobile::printing {
namespace {

using test::closedPort;
using test::PrintJobServer;
using test::StoredInvoice;

// Short limits keep the failing cases against a closed port or a wrongly echoing server from
// stalling the test run.
ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.readTimeout = std::chrono::milliseconds(5000);
  return limits;
}

// A document-kind index paired with the command word the print server must receive for it.
struct KindCommand {
  int kind;
  const char* command;
};

// Only the address and the limits are set, and every other field of the target keeps its default.
InvoicePrintTarget printServerAt(const std::string& address) {
  InvoicePrintTarget target;
  target.choice.address = address;
  target.limits = quickLimits();
  return target;
}

class PrintInvoiceOnPrintServer : public testing::TestWithParam<KindCommand> {};

// The expected job is read from the same database the sender uses, and port 0 lets the loopback
// server take a free port. On the wire there are two CR LF lines, the command and then the block's
// byte count, followed by the block itself.
TEST_P(PrintInvoiceOnPrintServer, SendsTheKindsCommandAndTheJobOfItsTables) {
  const DocumentKind& kind = documentKind(GetParam().kind);
  StoredInvoice stored;
  stored.addDocument(kind);
  const wire::InvoicePrintJob expected =
      storedInvoiceJob(stored.db(), kind, StoredInvoice::kKartno);
  PrintJobServer server(0);

  const InvoicePrintOutcome sent =
      printInvoiceJob(stored.db(), expected, kind, printServerAt(server.address()));

  // The same count must appear both in the outcome's blockBytes and in the second header line.
  const std::size_t length = wire::kInvoicePrintJobPrefix + 5 * 556;
  EXPECT_TRUE(sent.ok());
  EXPECT_EQ(sent.route, InvoiceRoute::PrintServer);
  EXPECT_EQ(sent.command, GetParam().command);
  EXPECT_EQ(sent.blockBytes, length);
  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines, (std::vector<std::string>{std::string(GetParam().command) + "\r\n",
                                                  std::to_string(length) + "\r\n"}));
  // The block is decoded back and compared part by part with what was read from the database.
  // BELGENO is pinned so the header is known to come from the stored row.
  const auto received = wire::readInvoicePrintJob(job->block);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->customer, expected.customer);
  EXPECT_EQ(received->header, expected.header);
  EXPECT_EQ(received->header.BELGENO, "A-0007");
  EXPECT_EQ(received->vat, expected.vat);
  EXPECT_EQ(received->lines, expected.lines);
}

// Kinds 0 to 5 each have their own command. The name generator turns the command word into the
// test name, so every word must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintInvoiceOnPrintServer,
    testing::Values(KindCommand{0, "PRINTFATURA"}, KindCommand{1, "PRINTALISFATURA"},
                    KindCommand{2, "PRINTSATISIRSALIYE"}, KindCommand{3, "PRINTALISIRSALIYE"},
                    KindCommand{4, "PRINTSATISIADE"}, KindCommand{5, "PRINTALISIADE"}),
    [](const testing::TestParamInfo<KindCommand>& kindCase) {
      return std::string(kindCase.param.command);
    });

// For kinds 6 and 7 the route is Nothing and the outcome still counts as ok, yet the server is
// never connected. Only these two kinds were stored, so asking afterwards for kind 0 throws
// UnknownDocument.
TEST(PrintInvoiceOnPrintServerNothingSent, OrdersAndUnknownDocuments) {
  StoredInvoice stored;
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    stored.addDocument(documentKind(kind));
    PrintJobServer server(0);
    const InvoicePrintOutcome sent = printInvoiceJob(
        stored.db(), storedInvoiceJob(stored.db(), documentKind(kind), StoredInvoice::kKartno),
        documentKind(kind), printServerAt(server.address()));
    EXPECT_EQ(sent.route, InvoiceRoute::Nothing);
    EXPECT_TRUE(sent.ok());
    EXPECT_FALSE(server.connected());
  }
  EXPECT_THROW(storedInvoiceJob(stored.db(), documentKind(0), StoredInvoice::kKartno),
               UnknownDocument);
}

// Every failure ends up as exactly one message starting with kPrintServerNotFound, never as a
// throw. The cases are a refused connection, a port above 65535, an empty address, and a server
// whose echoed length is wrong. An empty reason always matches find, so for those cases only the
// prefix is checked.
TEST(PrintInvoiceOnPrintServerFailures, AreMessagesNeverExceptions) {
  StoredInvoice stored;
  stored.addDocument(documentKind(0));
  const wire::InvoicePrintJob job =
      storedInvoiceJob(stored.db(), documentKind(0), StoredInvoice::kKartno);
  // The callback's result is what this server echoes back: one less than the length it was sent.
  PrintJobServer wrongEcho(0, [](std::int64_t length) { return length - 1; });
  struct Case {
    std::string address;
    const char* reason;
  };
  const Case cases[] = {
      {"127.0.0.1:" + std::to_string(closedPort()), ""},
      {"127.0.0.1:99999", "not a print server address"},
      {"", "not a print server address"},
      {wrongEcho.address(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const InvoicePrintOutcome sent =
        printInvoiceJob(stored.db(), job, documentKind(0), printServerAt(c.address));
    ASSERT_EQ(sent.failures.size(), 1u);
    EXPECT_EQ(sent.failures[0].rfind(kPrintServerNotFound, 0), 0u) << sent.failures[0];
    EXPECT_NE(sent.failures[0].find(c.reason), std::string::npos) << sent.failures[0];
  }
}

// `ztmobile --print-document` on a terminal folder whose settings name the print server.
class HeadlessPrintDocument : public testing::Test {
 protected:
  // Rewrites the whole settings file under a [SERVER] section, so no line from a previous loop
  // case survives.
  void settings(const std::string& lines) {
    std::ofstream(settingsFilePath(stored_.terminal().home())) << "[SERVER]\n" << lines;
  }
  // The output is cleared first, so each search sees only this run's text.
  int run(int kind, std::int64_t kartno, HandheldPrintOptions options = {}) {
    output_.str("");
    return runHeadlessPrintDocument(stored_.terminal().home(), kind, kartno, options, output_);
  }
  std::string output() const { return output_.str(); }

  StoredInvoice stored_;
  std::ostringstream output_;
};

// With PRINTERIP naming a print server, kind 4 goes out as PRINTSATISIADE and the run exits 0. The
// user name in the header comes from the stored document.
TEST_F(HeadlessPrintDocument, PrintsTheStoredDocumentOnPrinterIp) {
  stored_.addDocument(documentKind(4));
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");

  ASSERT_EQ(run(4, StoredInvoice::kKartno, {4, false}), 0) << output();
  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines.front(), "PRINTSATISIADE\r\n");
  const auto received = wire::readInvoicePrintJob(job->block);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->header.KULLANICI, "Ayşe Öztürk");
  EXPECT_NE(output().find("PRINTSATISIADE"), std::string::npos) << output();
}

// Every case must exit 1 and name its cause. Those causes are an unknown terminal number, no
// PRINTERIP, hand-held mode with no port, a port that cannot be opened, an order, design 5 and
// kind 8. The output must never begin with "printed ".
TEST_F(HeadlessPrintDocument, FailuresExitWithOneAndSayWhy) {
  stored_.addDocument(documentKind(0));
  stored_.addDocument(documentKind(6));
  const std::string closed = "127.0.0.1:" + std::to_string(closedPort());
  struct Case {
    const char* name;
    std::string settings;
    int kind;
    std::int64_t kartno;
    int design;
    const char* says;
  };
  const Case cases[] = {
      {"unreachable print server", "PRINTERIP=" + closed + "\n", 0, StoredInvoice::kKartno, 0,
       "Server Bulunamadı\nKontrol Edip Tekrar Deneyin\n"},
      {"unknown document", "PRINTERIP=" + closed + "\n", 0, 99, 0, "terminal number 99"},
      {"no PRINTERIP", "IP=127.0.0.1\n", 0, StoredInvoice::kKartno, 0, "PRINTERIP"},
      {"no hand-held port", "BLUETOOTHPRINTER=1\n", 0, StoredInvoice::kKartno, 0,
       "no hand-held printer port"},
      {"hand-held port missing", "PRINTERIP=/dev/zt-no-such-port\nBLUETOOTHPRINTER=1\n", 0,
       StoredInvoice::kKartno, 0, "PORT AÇILAMADI"},
      {"order", "PRINTERIP=" + closed + "\n", 6, StoredInvoice::kKartno, 0,
       "not printed on the print server"},
      {"design out of range", "PRINTERIP=" + closed + "\n", 0, StoredInvoice::kKartno, 5,
       "design 5"},
      {"kind out of range", "PRINTERIP=" + closed + "\n", 8, StoredInvoice::kKartno, 0,
       "no document kind 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings(c.settings);
    EXPECT_EQ(run(c.kind, c.kartno, {c.design, true}), 1);
    EXPECT_NE(output().find(c.says), std::string::npos) << output();
    EXPECT_NE(output().rfind("printed ", 0), 0u) << output();
  }
}

// With BLUETOOTHPRINTER=1, PRINTERIP is taken as a device path rather than a server, and the order
// is printed with the design inserted as number 3. Each row arrives as 30 characters plus CR LF,
// so 8 rows make 256 bytes. Row 0 is "C-5" padded with 27 spaces.
TEST_F(HeadlessPrintDocument, WithTheHandheldPrinterTheDesignGoesToThePortNamedByPrinterIp) {
  stored_.addDocument(documentKind(6));  // orders print there too, with their own design
  stored_.exec(test::insertDesignSql(
      3, {{0, "(8)"}, {1, "(30)"}, {2, "(6)"}, {3, "(1,0,10,0)"}, {13, "(1,1,10,0)"}}));
  zt::test::PtyPrinter device;
  settings("PRINTERIP=" + device.port() + "\nBLUETOOTHPRINTER=1\n");

  HandheldPrintOptions options{3, true, std::chrono::milliseconds(0)};
  ASSERT_EQ(run(6, StoredInvoice::kKartno, options), 0) << output();
  EXPECT_NE(output().find("hand-held printer " + device.port() + " (design Sipariş, 1 pages)"),
            std::string::npos)
      << output();
  const std::string bytes = device.received(8 * 32);
  ASSERT_EQ(bytes.size(), 8u * 32);
  EXPECT_EQ(bytes.substr(0, 32), "C-5" + std::string(27, ' ') + "\r\n");
  EXPECT_EQ(bytes.substr(32, 3), "S-1");  // the first line's stock code on row 1
}

// A home folder without a database exits 1 and reports it. It neither creates the database file
// nor contacts the print server.
TEST(HeadlessPrintDocumentHome, WithoutADatabaseNothingIsCreated) {
  zt::test::TempDir home;
  PrintJobServer server(0);
  std::ofstream(settingsFilePath(home.path()))
      << "[SERVER]\nPRINTERIP=" << server.address() << "\n";
  std::ostringstream out;
  EXPECT_EQ(runHeadlessPrintDocument(home.path(), 0, 1, {}, out), 1);
  EXPECT_NE(out.str().find("no database"), std::string::npos) << out.str();
  EXPECT_FALSE(std::filesystem::exists(standardDatabasePath(home.path())));
  EXPECT_FALSE(server.connected());
}

}  // namespace
}  // namespace zt::mobile::printing
