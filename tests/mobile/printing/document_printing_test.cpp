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
#include "mobile/core/terminal_settings.h"
#include "print_job_server.h"
#include "stored_invoice.h"

namespace zt::mobile::printing {
namespace {

using test::closedPort;
using test::PrintJobServer;
using test::StoredInvoice;

ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.readTimeout = std::chrono::milliseconds(5000);
  return limits;
}

PrintServerAddress loopback(std::uint16_t port) {
  return PrintServerAddress{"127.0.0.1", port};
}

struct KindCommand {
  int kind;
  const char* command;
};

class PrintStoredDocument : public testing::TestWithParam<KindCommand> {};

TEST_P(PrintStoredDocument, SendsTheKindsCommandAndTheJobOfItsTables) {
  const DocumentKind& kind = documentKind(GetParam().kind);
  StoredInvoice stored;
  stored.addDocument(kind);
  const wire::InvoicePrintJob expected =
      storedInvoiceJob(stored.db(), kind, StoredInvoice::kKartno);
  PrintJobServer server(0);

  const DocumentPrint sent = printStoredDocument(stored.db(), loopback(server.port()), kind,
                                                 StoredInvoice::kKartno, quickLimits());

  const std::size_t length = wire::kInvoicePrintJobPrefix + 5 * 556;
  EXPECT_EQ(sent.command, GetParam().command);
  EXPECT_EQ(sent.blockBytes, length);
  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines, (std::vector<std::string>{std::string(GetParam().command) + "\r\n",
                                                  std::to_string(length) + "\r\n"}));
  const auto received = wire::readInvoicePrintJob(job->block);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->customer, expected.customer);
  EXPECT_EQ(received->header, expected.header);
  EXPECT_EQ(received->header.BELGENO, "A-0007");
  EXPECT_EQ(received->vat, expected.vat);
  EXPECT_EQ(received->lines, expected.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintStoredDocument,
    testing::Values(KindCommand{0, "PRINTFATURA"}, KindCommand{1, "PRINTALISFATURA"},
                    KindCommand{2, "PRINTSATISIRSALIYE"}, KindCommand{3, "PRINTALISIRSALIYE"},
                    KindCommand{4, "PRINTSATISIADE"}, KindCommand{5, "PRINTALISIADE"}),
    [](const testing::TestParamInfo<KindCommand>& kindCase) {
      return std::string(kindCase.param.command);
    });

TEST(PrintStoredDocumentNothingSent, OrdersAndUnknownDocuments) {
  StoredInvoice stored;
  for (int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    stored.addDocument(documentKind(kind));
    PrintJobServer server(0);
    const DocumentPrint sent =
        printStoredDocument(stored.db(), loopback(server.port()), documentKind(kind),
                            StoredInvoice::kKartno, quickLimits());
    EXPECT_FALSE(sent.sent());
    EXPECT_FALSE(server.connected());
  }
  PrintJobServer server(0);
  EXPECT_THROW(printStoredDocument(stored.db(), loopback(server.port()), documentKind(0),
                                   StoredInvoice::kKartno, quickLimits()),
               UnknownDocument);
  EXPECT_FALSE(server.connected());
}

TEST(PrintStoredDocumentSettings, PrinterIpIsUsedAndItsFaultsAreErrorsBeforeAnythingIsRead) {
  StoredInvoice stored;
  stored.addDocument(documentKind(0));
  PrintJobServer server(0);
  TerminalSettings settings;
  settings.printerIp = " " + server.address() + " ";
  EXPECT_TRUE(printStoredDocument(stored.db(), settings, documentKind(0), StoredInvoice::kKartno,
                                  quickLimits())
                  .sent());
  EXPECT_TRUE(server.job());

  struct Case {
    const char* printerIp;
    bool bluetooth;
    const char* reason;
  };
  for (const Case& c : {Case{"", false, "PRINTERIP"}, Case{"127.0.0.1:99999", false, "PRINTERIP"},
                        Case{"127.0.0.1", true, "hand-held printer"}}) {
    SCOPED_TRACE(c.printerIp);
    settings.printerIp = c.printerIp;
    settings.bluetoothPrinter = c.bluetooth;
    // The document number is unknown: the settings fault must come first.
    try {
      printStoredDocument(stored.db(), settings, documentKind(0), 99, quickLimits());
      ADD_FAILURE() << "no error";
    } catch (const PrintError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// `ztmobile --print-document` on a terminal folder whose settings name the print server.
class HeadlessPrintDocument : public testing::Test {
 protected:
  void settings(const std::string& lines) {
    std::ofstream(settingsFilePath(stored_.terminal().home())) << "[SERVER]\n" << lines;
  }
  int run(int kind, std::int64_t kartno, HandheldPrintOptions options = {}) {
    output_.str("");
    return runHeadlessPrintDocument(stored_.terminal().home(), kind, kartno, options, output_);
  }
  std::string output() const { return output_.str(); }

  StoredInvoice stored_;
  std::ostringstream output_;
};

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
      {"hand-held printer", "PRINTERIP=" + closed + "\nBLUETOOTHPRINTER=1\n", 0,
       StoredInvoice::kKartno, 0, "not available in this build"},
      {"order", "PRINTERIP=" + closed + "\n", 6, StoredInvoice::kKartno, 0, "not printed"},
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
    EXPECT_EQ(output().find("printed "), std::string::npos) << output();
  }
}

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
