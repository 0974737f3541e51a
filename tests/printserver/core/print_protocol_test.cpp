/*
 * Exercises the print protocol over a real loopback connection. `PrintServerRuntime` listens on a
 * free port and feeds received jobs to a dispatcher backed by a recording printer. A raw client
 * sends a command line, optional argument lines and a length line, then the block. The server
 * echoes the length as eight bytes before printing, so printing happens after the echo and the
 * tests poll for it. Together the tests cover partial label blocks, loose command matching,
 * argument code pages, rejected lengths, disconnects mid-block and one slow connection among
 * several.
 */
#include "printserver/core/print_protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "print_fixture.h"
#include "printserver/core/job_data.h"
#include "printserver/core/print_server_runtime.h"
#include "support/test_paths.h"

namespace zt::print::test {
namespace {

// A print server on a free loopback port whose designs exist (empty files: the recording printer
// never reads them) and whose printer only records.
class PrintProtocolTest : public ::testing::Test {
 protected:
  // Designs are written before the server starts, so every command finds its default design.
  void SetUp() override {
    for (const char* design : {"Etiket.Fr3", "DepoHareket.Fr3", "Fatura.Fr3"})
      std::ofstream(home_.path() / design) << "<TfrxReport/>";
    // Port 0 lets the system choose a free port, and `runtime_.port()` reports which one it chose.
    runtime_.start("127.0.0.1", 0);
  }
  void TearDown() override { runtime_.stop(); }

  // Waits until `count` prints arrived (the echo comes before printing).
  std::vector<PrintCall> printsAfter(std::size_t count) {
    // Polls for up to 500 × 10 ms = 5 s, returning as soon as enough calls have arrived.
    for (int i = 0; i < 500 && printer_.calls().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return printer_.calls();
  }

  zt::test::TempDir home_;
  RecordingPrinter printer_;
  PrintDispatcher dispatcher_{home_.path(), printer_};
  // The last argument is 64 × 1024 = 65536. The bad-length test below shows that 65537 is refused.
  PrintServerRuntime runtime_{dispatcher_, {}, 64 * 1024};
};

TEST_F(PrintProtocolTest, LabelsAreEchoedThenPrintedOneJobPerWholeRecord) {
  struct Case {
    std::size_t bytes;
    std::size_t labels;
  };
  // Two labels make 4120 bytes, so one label record is 2060 bytes. A 4000-byte block holds one
  // whole record plus 1940 leftover bytes and prints one label. The echo always equals the bytes
  // sent, whole records or not.
  for (const Case c : {Case{4120, 2}, Case{4000, 1}, Case{2060, 1}}) {
    const std::size_t before = printer_.calls().size();
    Bytes block = labelBlock(2);
    block.resize(c.bytes);
    RawPrintClient client(runtime_.port());
    client.sendJob("PRINTETIKET", {}, block);
    EXPECT_EQ(client.readEcho(), static_cast<std::int64_t>(c.bytes));
    // The server and printer persist across iterations, so the expected count builds on the calls
    // already made.
    const std::vector<PrintCall> calls = printsAfter(before + c.labels);
    ASSERT_EQ(calls.size(), before + c.labels) << c.bytes;
    EXPECT_EQ(calls.back().design, home_.path() / "Etiket.Fr3");
    EXPECT_EQ(std::get<std::string>(calls.back().data.findVariable("STOKKODU")->value), "ST001");
  }
}

// The unknown "HELLO" line is skipped, and "printFatura" matches the PRINTFATURA command
// regardless of case.
TEST_F(PrintProtocolTest, CommandsAreMatchedWithoutCaseAndOtherLinesAreIgnored) {
  RawPrintClient client(runtime_.port());
  client.send("HELLO\r\nprintFatura\r\n");
  const Bytes block = invoiceBlock();
  client.send(std::to_string(block.size()) + "\r\n");
  client.send(block);
  EXPECT_EQ(client.readEcho(), static_cast<std::int64_t>(block.size()));
  const std::vector<PrintCall> calls = printsAfter(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].design, home_.path() / "Fatura.Fr3");
  ASSERT_NE(calls[0].data.findDataSet(kInvoiceLineSet), nullptr);
}

// The warehouse command takes three argument lines, target, source and staff, before the length.
TEST_F(PrintProtocolTest, WarehouseArgumentsArriveInUtf8OrTheTurkishCodePage) {
  Bytes line;
  wire::appendRecord(line, wire::TPrnDepoSatirRec{"ADET", "Süt", "S-1", 1, 0, 0, 0, 0, 2, 5});
  RawPrintClient client(runtime_.port());
  // Target in UTF-8, source in Windows-1254 ("Şube" with 0xDE for Ş), staff in plain ASCII.
  client.sendJob("PRINTDEPOHAREKET",
                 {"Ana Depo Çıkış",
                  "\xDE"
                  "ube",
                  "Ali"},
                 line);
  // The block is a single warehouse line record, so the echo of 420 is that record's size.
  EXPECT_EQ(client.readEcho(), 420);
  const std::vector<PrintCall> calls = printsAfter(1);
  ASSERT_EQ(calls.size(), 1u);
  const DataSet* header = calls[0].data.findDataSet(kWarehouseHeaderSet);
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->rows.size(), 1u);
  // The header row keeps the argument order. The source's Windows-1254 byte 0xDE arrives decoded
  // as "Ş".
  EXPECT_EQ(std::get<std::string>(header->rows[0][0]), "Ana Depo Çıkış");
  EXPECT_EQ(std::get<std::string>(header->rows[0][1]), "Şube");
  EXPECT_EQ(std::get<std::string>(header->rows[0][2]), "Ali");
  EXPECT_EQ(calls[0].data.findDataSet(kWarehouseLineSet)->rows.size(), 1u);
}

// After half-closing, the server sees end of stream and closes its side. `readEcho` then returns
// nullopt instead of waiting forever.
TEST_F(PrintProtocolTest, AZeroOrNegativeLengthEndsTheCommandWithoutEcho) {
  for (const char* length : {"0", "-5"}) {
    RawPrintClient client(runtime_.port());
    client.send(std::string("PRINTDEPOHAREKET\r\nA\r\nB\r\nC\r\n") + length + "\r\n");
    client.finishSending();
    EXPECT_EQ(client.readEcho(), std::nullopt) << length;
  }
  EXPECT_TRUE(printer_.calls().empty());
}

TEST_F(PrintProtocolTest, BadLengthLinesCloseTheConnectionAndPrintNothing) {
  // These cases cover a non-number, trailing junk, an empty line, a value beyond 64 bits, one byte
  // over the 65536 limit and exponent notation. None of them is accepted as a length.
  for (const char* length : {"abc", "12x", "", "99999999999999999999999", "65537", "1e3"}) {
    RawPrintClient client(runtime_.port());
    client.send(std::string("PRINTETIKET\r\n") + length + "\r\n");
    EXPECT_TRUE(client.closedByServer()) << '"' << length << '"';
  }
  EXPECT_TRUE(printer_.calls().empty());
}

// Only 3000 of the declared 4120 bytes arrive. That already contains one whole label, yet the next
// terminal's single print is the only one recorded.
TEST_F(PrintProtocolTest, ABlockCutShortByADisconnectPrintsNothing) {
  {
    RawPrintClient client(runtime_.port());
    const Bytes block = labelBlock(2);
    client.send("PRINTETIKET\r\n4120\r\n");
    client.send(Bytes(block.begin(), block.begin() + 3000));
    client.finishSending();
    EXPECT_EQ(client.readEcho(), std::nullopt);
  }
  // The server still serves the next terminal.
  RawPrintClient next(runtime_.port());
  next.sendJob("PRINTETIKET", {}, labelBlock(1));
  EXPECT_EQ(next.readEcho(), 2060);
  EXPECT_EQ(printsAfter(1).size(), 1u);
}

// One connection declares 60000 bytes and stalls after 100, and another declares the largest
// 64-bit value. The third connection is still echoed and printed, and the oversized declaration
// gets its connection closed.
TEST_F(PrintProtocolTest, ASlowSenderDoesNotHoldUpAnotherTerminal) {
  RawPrintClient slow(runtime_.port());
  slow.send("PRINTFATURA\r\n60000\r\n");
  slow.send(Bytes(100, 0));  // and then nothing for a while
  RawPrintClient hostile(runtime_.port());
  hostile.send("PRINTFATURA\r\n9223372036854775807\r\n");
  RawPrintClient other(runtime_.port());
  other.sendJob("PRINTETIKET", {}, labelBlock(1));
  EXPECT_EQ(other.readEcho(), 2060);
  EXPECT_EQ(printsAfter(1).size(), 1u);
  EXPECT_TRUE(hostile.closedByServer());
}

}  // namespace
}  // namespace zt::print::test
