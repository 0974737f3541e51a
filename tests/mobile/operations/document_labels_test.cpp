// Serial labels against the real synchronisation server on the demo ERP: a label is checked out
// for its item's line, released with its line or when the document is given up, and released at
// once when the scan adds no line; a server that is away or silent stops only that scan.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/operations/label_client.h"
#include "support/demo_server.h"
#include "support/scripted_server.h"

namespace zt::mobile::ops::test {
namespace {

using namespace std::chrono_literals;

// The demo company 001, period 01.
constexpr const char* kLabelTable = "ZBS00101TBLETIKET";

class LabelTest : public testing::Test {
 protected:
  LabelTest() : server({.stockCards = 4, .customers = 2}), terminal(server.port()) {
    terminal.addCatalogue();
    terminal.rights.USEBARKODSERINO = 1;
    addLabel("SR-1", "8690000000011");
    addLabel("SR-2", "8690000000035");
    addLabel("SR-3", "8690000000011");
    addLabel("SR-9", "0000000");        // an item the terminal does not know
    addLabel("SR-W", "2712345012347");  // a weighed item
  }

  void addLabel(const std::string& serial, const std::string& barcode) {
    server.erp().execute(std::string("INSERT INTO ") + kLabelTable +
                         " (SERINO, BARKOD, OKUNDU) VALUES (N'" + serial + "', N'" + barcode +
                         "', 0)");
  }
  std::int64_t used(const std::string& serial) {
    return server.erpValue(std::string("SELECT OKUNDU FROM ") + kLabelTable + " WHERE SERINO = N'" +
                           serial + "'");
  }
  // The release is posted by the server after its echo.
  std::int64_t settledUsed(const std::string& serial, std::int64_t expected) {
    return zt::test::settled([&] { return used(serial); }, expected);
  }
  std::vector<std::string> codes(const DocumentEditor& ed) {
    std::vector<std::string> all;
    for (const SerialEntry& e : ed.document().serialEntries()) all.push_back(e.code);
    return all;
  }

  zt::test::DemoServer server;
  DocumentTerminal terminal;
};

TEST_F(LabelTest, ALabelGivesItsItemsLineOnceAndPlainBarcodesAreNoLabels) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  EntryState state = ed->scanBarcode("SR-1", "1", true);
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, 11);
  EXPECT_EQ(used("SR-1"), 1);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"SR-1"});
  EXPECT_TRUE(terminal.feedback().messages().empty());

  // Used already, and a plain barcode that is no label.
  for (const char* scan : {"SR-1", "8690000000011", "BİLİNMEYEN'"}) {
    SCOPED_TRACE(scan);
    state = ed->scanBarcode(scan, "1", true);
    EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", kUsedLabel}}));
    EXPECT_EQ(state.focus, EntryFocus::Barcode);
    EXPECT_EQ(state.barcodeText, "");
    EXPECT_EQ(ed->document().lines().size(), 1u);
    EXPECT_EQ(ed->document().packageCount(), 1);
  }

  // On the quantity path the barcode field shows the item's barcode.
  state = ed->scanBarcode("SR-2", "1", false);
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_EQ(state.barcodeText, "8690000000035");
  ed->enterQuantity(state.barcodeText, "4");
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[1].BirimKartNo, 21);
  EXPECT_EQ(ed->document().lines()[1].Miktar, 4);

  // A weighed item's label: the weight comes from the item's barcode.
  ed->scanBarcode("SR-W", "1", false);
  ASSERT_EQ(ed->document().lines().size(), 3u);
  EXPECT_EQ(ed->document().lines()[2].Miktar, 1.234);
  EXPECT_EQ(codes(*ed), (std::vector<std::string>{"SR-1", "SR-2", "SR-W"}));

  // The saved serial list holds the labels, not the item barcodes.
  ASSERT_TRUE(ed->save({"ET-1", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLFATURASERINODETAY WHERE BARKOD IN "
                             "('SR-1', 'SR-2', 'SR-W')"),
            3);
  EXPECT_EQ(terminal.rows("TBLFATURASERINODETAY"), 3);
}

TEST_F(LabelTest, DeletingALineReleasesOnlyThatLinesLabels) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("SR-1", "1", true);
  ed->scanBarcode("SR-2", "1", true);
  ed->scanBarcode("SR-3", "1", true);  // merges into the first row
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 2);

  ed->deleteLine(0);
  EXPECT_EQ(settledUsed("SR-1", 0), 0);
  EXPECT_EQ(settledUsed("SR-3", 0), 0);
  EXPECT_EQ(used("SR-2"), 1);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"SR-2"});
  EXPECT_TRUE(terminal.feedback().messages().empty());

  // Released labels can be scanned again.
  ed->scanBarcode("SR-1", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(used("SR-1"), 1);
  EXPECT_EQ(codes(*ed), (std::vector<std::string>{"SR-2", "SR-1"}));
}

TEST_F(LabelTest, ALineOnACardMadeOnTheTerminalReleasesItsLabelsToo) {
  // Cards made on the terminal have negative numbers until the office numbers them.
  terminal.addStock(-3, "Yeni Çay", 8, false);
  terminal.addUnit(-4, -3, "2990000000035", "PAKET", 45, 30);
  addLabel("SR-N", "2990000000035");
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("SR-N", "1", true);
  ed->scanBarcode("SR-1", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, -4);
  EXPECT_EQ(used("SR-N"), 1);
  ed->deleteLine(0);
  EXPECT_EQ(settledUsed("SR-N", 0), 0);
  EXPECT_EQ(used("SR-1"), 1);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"SR-1"});
}

TEST_F(LabelTest, TheSameLabelScannedAgainWhileItWaitsForItsQuantityIsKept) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  EntryState state = ed->scanBarcode("SR-1", "1", false);
  ASSERT_EQ(state.focus, EntryFocus::Quantity);
  state = ed->scanBarcode("SR-1", "1", false);
  EXPECT_TRUE(terminal.feedback().messages().empty());
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_EQ(state.barcodeText, "8690000000011");
  ed->enterQuantity(state.barcodeText, "2");
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"SR-1"});
  EXPECT_EQ(used("SR-1"), 1);
}

TEST_F(LabelTest, ALabelStillWaitingForItsQuantityWhenTheDocumentIsSavedIsReleased) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("SR-1", "1", true);
  ASSERT_EQ(ed->scanBarcode("SR-2", "1", false).focus, EntryFocus::Quantity);
  ASSERT_TRUE(ed->save({"ET-2", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(settledUsed("SR-2", 0), 0);
  EXPECT_EQ(used("SR-1"), 1);
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(BARKOD) FROM TBLFATURASERINODETAY"), "SR-1");
}

TEST_F(LabelTest, CancelReleasesEveryLabelAlsoOneWaitingForItsQuantity) {
  auto ed = terminal.editor(2, DocumentTerminal::ozGida());
  ed->scanBarcode("SR-1", "1", true);
  const EntryState state = ed->scanBarcode("SR-2", "1", false);
  ASSERT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_EQ(used("SR-2"), 1);
  ed->cancel();
  EXPECT_EQ(settledUsed("SR-1", 0), 0);
  EXPECT_EQ(settledUsed("SR-2", 0), 0);
  EXPECT_TRUE(ed->document().serialEntries().empty());
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

TEST_F(LabelTest, AScanThatAddsNoLineReleasesItsLabelAtOnce) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("SR-1", "1", true);

  // The label's item is unknown on the terminal.
  ed->scanBarcode("SR-9", "1", true);
  EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", kNotFound}}));
  EXPECT_EQ(settledUsed("SR-9", 0), 0);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"SR-1"});

  // A label waiting for its quantity gives way to the next scan.
  EntryState state = ed->scanBarcode("SR-2", "1", false);
  state = ed->enterQuantity(state.barcodeText, "0");  // refused: still waiting
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_EQ(terminal.feedback().take().size(), 1u);
  EXPECT_EQ(used("SR-2"), 1);
  ed->scanBarcode("SR-3", "1", true);
  EXPECT_EQ(settledUsed("SR-2", 0), 0);
  EXPECT_EQ(used("SR-3"), 1);
  EXPECT_EQ(codes(*ed), (std::vector<std::string>{"SR-1", "SR-3"}));

  // Nothing of SR-9 or SR-2 is left waiting: someone else takes them, and giving up this document
  // (which releases its own labels) must not free theirs.
  server.erp().execute(std::string("UPDATE ") + kLabelTable +
                       " SET OKUNDU = 1 WHERE SERINO IN (N'SR-9', N'SR-2')");
  ed->cancel();
  EXPECT_EQ(settledUsed("SR-1", 0), 0);
  EXPECT_EQ(settledUsed("SR-3", 0), 0);
  EXPECT_EQ(used("SR-9"), 1);
  EXPECT_EQ(used("SR-2"), 1);
}

TEST_F(LabelTest, OnlySalesInvoicesAndWaybillsAskTheServer) {
  server.stop();
  for (int kind : {1, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto ed = terminal.editor(kind, DocumentTerminal::ozGida());
    ed->scanBarcode("8690000000011", "1", true);
    EXPECT_EQ(ed->document().lines().size(), 1u);
    EXPECT_TRUE(terminal.feedback().messages().empty());
  }
  // Without the setting a sales invoice does not ask either.
  terminal.rights.USEBARKODSERINO = 0;
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  EXPECT_EQ(ed->document().lines().size(), 1u);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

TEST_F(LabelTest, AServerThatCannotBeReachedStopsTheScanWithTheReason) {
  server.stop();
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  const EntryState state = ed->scanBarcode("SR-1", "1", true);
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(state.barcodeText, "");
  EXPECT_TRUE(ed->document().empty());
  const std::vector<Message> shown = terminal.feedback().take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Hata");
  EXPECT_TRUE(shown[0].text.starts_with(kServerNotFound)) << shown[0].text;
  EXPECT_GT(shown[0].text.size(), std::string(kServerNotFound).size());  // and why

  // Back again: the label was never checked out.
  server.start();
  terminal.dm().setPort(server.port());
  ed->scanBarcode("SR-1", "1", true);
  EXPECT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(used("SR-1"), 1);
}

// A server that accepts and never answers: the scanner waits only for the short limits.
TEST(LabelTimeouts, ASilentServerIsGivenUpWithinTheReadLimit) {
  const auto silent = [](asio::ip::tcp::socket& socket) {
    try {
      for (;;) zt::test::scriptReadLine(socket);
    } catch (const std::exception&) {
      // the terminal went away
    }
  };
  ConnectionLimits tiny;
  tiny.connectTimeout = 500ms;
  tiny.readTimeout = 300ms;

  {
    zt::test::ScriptedServer server(silent);
    DocumentTerminal terminal(server.port(), tiny);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(checkOutLabel(terminal.dm(), "SR-1").has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    const std::vector<Message> shown = terminal.feedback().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hata");
    EXPECT_TRUE(shown[0].text.starts_with(kServerNotFound)) << shown[0].text;
  }
  for (bool showErrors : {false, true}) {
    SCOPED_TRACE(showErrors ? "shown" : "silent");
    zt::test::ScriptedServer server(silent);
    DocumentTerminal terminal(server.port(), tiny);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(releaseLabels(terminal.dm(), {"SR-1", "SR-2"}, showErrors));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(terminal.feedback().take().size(), showErrors ? 1u : 0u);
  }
}

TEST(LabelReplies, EachRefusalHasItsMessageAndAnyOtherLineIsTheItemBarcode) {
  struct Case {
    const char* reply;
    const char* message;  // nullptr: the reply is the item's barcode
  } const cases[] = {
      {"-1", kUsedLabel},
      {"-1 kullanıldı", kUsedLabel},
      {"-2", "Seri No Yok\rVeya\rHatalı Seri Nosu"},
      {"", "Seri No Yok\rVeya\rHatalı Seri Nosu"},
      {"8690000000011", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    std::string command;
    std::string serial;
    {
      zt::test::ScriptedServer server([&](asio::ip::tcp::socket& socket) {
        command = zt::test::scriptReadLine(socket);
        serial = zt::test::scriptReadLine(socket);
        zt::test::scriptWrite(socket, std::string(c.reply) + "\r\n");
      });
      DocumentTerminal terminal(server.port());
      const std::optional<std::string> item = checkOutLabel(terminal.dm(), "SR-1");
      if (c.message == nullptr) {
        EXPECT_EQ(item, std::optional<std::string>(c.reply));
        EXPECT_TRUE(terminal.feedback().messages().empty());
      } else {
        EXPECT_FALSE(item.has_value());
        EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", c.message}}));
      }
    }
    EXPECT_EQ(command, "ADDETIKETSERINO");
    EXPECT_EQ(serial, "SR-1");
  }
}

TEST(LabelTimeouts, TheInteractiveLimitsAreShortButNeverLongerThanTheModules) {
  const ConnectionLimits standard;
  const ConnectionLimits interactive = interactiveLimits(standard);
  EXPECT_EQ(interactive.connectTimeout, 5000ms);
  EXPECT_EQ(interactive.readTimeout, 15000ms);
  ConnectionLimits tiny;
  tiny.connectTimeout = 100ms;
  tiny.readTimeout = 200ms;
  EXPECT_EQ(interactiveLimits(tiny).connectTimeout, 100ms);
  EXPECT_EQ(interactiveLimits(tiny).readTimeout, 200ms);
}

}  // namespace
}  // namespace zt::mobile::ops::test
