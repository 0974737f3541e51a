// Upload exchanges against a loopback server that answers badly: a wrong echo, a connection
// closed mid-exchange, no answer at all, and new stock card numbers that are no card numbers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/document_blocks.h"
#include "common/document_records.h"
#include "common/record_layout.h"
#include "common/wire_date.h"
#include "script_reads.h"
#include "support/scripted_server.h"
#include "upload_fixture.h"

namespace zt::mobile::upload_test {
namespace {

using test::ScriptedServer;
using test::scriptReadLine;
using test::scriptWriteLength;

// Reads are limited to 200 ms, far less than the two seconds allowed to connect; the scripts below
// leave some reads unanswered.
ConnectionLimits shortReads() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.readTimeout = std::chrono::milliseconds(200);
  return limits;
}

std::int64_t unsentInvoices(Terminal& terminal) {
  return terminal.value("Select Count(*) From TBLSATFATBASLIK Where ENTEGRE = 0");
}

TEST(UploadAgainstABadServer, AWrongEchoLeavesThatInvoiceUnsentAndTheNextOneGoesOn) {
  std::vector<std::string> belgeNos;
  // The script handles two invoices on one connection. For each it reads the command and the
  // block, keeps the decoded document number and echoes the block's length, one byte short for the
  // first and exact for the second.
  auto server = std::make_unique<ScriptedServer>([&](asio::ip::tcp::socket& s) {
    for (const std::int64_t shortBy : {1, 0}) {
      EXPECT_EQ(scriptReadLine(s), "READSATFAT");
      const Bytes block = scriptReadBlock(s);
      belgeNos.push_back(wire::decodeRecord<wire::TFaturaBaslikRec>(block).BELGENO);
      scriptWriteLength(s, static_cast<std::int64_t>(block.size()) - shortBy);
    }
    scriptReadLine(s);  // until the terminal disconnects
  });
  Terminal terminal(server->port(), shortReads());
  insertDocument(terminal, "SATFAT", 2, "W-2");
  insertDocument(terminal, "SATFAT", 1, "W-1");

  const UploadReport report = terminal.cycle();
  server.reset();  // the script has ended: what it saw can be read

  EXPECT_EQ(belgeNos, (std::vector<std::string>{"W-2", "W-1"}));  // ascending ID
  // The short echo fails only W-2; W-1 still goes out over the same connection and is marked.
  EXPECT_EQ(report.sent, 1);
  EXPECT_EQ(report.notSent, 1);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'W-2'"), 0);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSATFATBASLIK Where BELGENO = 'W-1'"), 1);
}

// One way for the server to break the exchange after it has read the first invoice's command and
// block.
struct BrokenExchange {
  const char* name;
  std::function<void(asio::ip::tcp::socket&)> afterBlock;
};

// Lets googletest print a case by its name.
void PrintTo(const BrokenExchange& c, std::ostream* out) {
  *out << c.name;
}

class BrokenExchangeTest : public testing::TestWithParam<BrokenExchange> {};

TEST_P(BrokenExchangeTest, LeavesEveryInvoiceOfTheKindUnsentAndIsReported) {
  auto server = std::make_unique<ScriptedServer>([&](asio::ip::tcp::socket& s) {
    scriptReadLine(s);
    scriptReadBlock(s);
    GetParam().afterBlock(s);
  });
  Terminal terminal(server->port(), shortReads());
  insertDocument(terminal, "SATFAT", 1, "B-1");
  insertDocument(terminal, "SATFAT", 2, "B-2");

  const UploadReport report = terminal.cycle();
  server.reset();  // the script has ended: what it saw can be read

  // The break on the first invoice leaves both invoices of the kind unsent. The cycle reports one
  // error for the kind, which starts with the kind's command.
  EXPECT_EQ(report.sent, 0);
  EXPECT_EQ(report.notSent, 2);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors.front().rfind("READSATFAT: ", 0), 0u) << report.errors.front();
  EXPECT_EQ(unsentInvoices(terminal), 2);
}

// The server closes with no echo, writes four zero bytes and closes, or reads for a line while the
// terminal waits for the echo; each test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, BrokenExchangeTest,
    testing::Values(BrokenExchange{"ClosedBeforeTheEcho", [](auto&) {}},
                    BrokenExchange{"HalfAnEcho",
                                   [](auto& s) { test::scriptWrite(s, std::string(4, '\0')); }},
                    BrokenExchange{"NoAnswer", [](auto& s) { scriptReadLine(s); }}),
    [](const testing::TestParamInfo<BrokenExchange>& param) {
      return std::string(param.param.name);
    });

// The new card and unit numbers that the server answers with, and the numbers the terminal should
// hold afterwards.
struct NumbersCase {
  const char* name;
  std::int64_t card;
  std::int64_t unit;
  std::int64_t expectedCard;  // the terminal's card number afterwards
  std::int64_t expectedUnit;
};

void PrintTo(const NumbersCase& c, std::ostream* out) {
  *out << c.name;
}

class NewStockNumbersTest : public testing::TestWithParam<NumbersCase> {};

TEST_P(NewStockNumbersTest, OnlyTwoPositiveNumbersReplaceTheTemporaryOnes) {
  const NumbersCase& c = GetParam();
  Bytes received;
  // The server echoes the block's length, then sends the card number and then the unit number.
  auto server = std::make_unique<ScriptedServer>([&](asio::ip::tcp::socket& s) {
    EXPECT_EQ(scriptReadLine(s), "READYENISTOK");
    received = scriptReadBlock(s);
    scriptWriteLength(s, static_cast<std::int64_t>(received.size()));
    scriptWriteLength(s, c.card);
    scriptWriteLength(s, c.unit);
    scriptReadLine(s);
  });
  Terminal terminal(server->port(), shortReads());
  const std::string longName(65, 'X');  // fills the 65-character field without a zero
  // Card -1 with main unit -2, its unit row, and a warehouse receipt line on both.
  terminal.exec(
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM, ETKENMADDE, GRUPADI) "
      "VALUES (-1, 'N-1', '" +
      longName + "', 18, -2, 'Grup', 'Alt')");
  terminal.exec(
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, ALISFIYATI1) "
      "VALUES (-2, -1, '2990000000011', 'ADET', 12.5, 9.75)");
  terminal.exec(
      "INSERT INTO TBLDEPOKABULHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (1, -1, -2, 1)");

  const UploadReport report = terminal.cycle();
  server.reset();  // the script has ended: what it saw can be read

  // The block is exactly one new stock record.
  ASSERT_EQ(received.size(), wire::recordSize<wire::TYeniStokRec>);
  const auto record = wire::decodeRecord<wire::TYeniStokRec>(received);
  EXPECT_EQ(record.CINSI, longName);
  EXPECT_EQ(record.STOKKODU, "N-1");
  EXPECT_EQ(record.GRUPADI, "Grup");
  EXPECT_EQ(record.ALTGRUPADI, "Alt");
  EXPECT_EQ(record.KDV, 18);
  EXPECT_DOUBLE_EQ(record.SATISFIYATI1, 12.5);
  EXPECT_DOUBLE_EQ(record.ALISFIYATI1, 9.75);
  EXPECT_EQ(record.BIRIMADI, "ADET");

  // A positive expected card means the pair was taken. Otherwise nothing counts as sent, and every
  // table keeps -1 and -2.
  const bool renumbered = c.expectedCard > 0;
  EXPECT_EQ(report.sent, renumbered ? 1 : 0);
  EXPECT_EQ(terminal.value("Select KARTNO From TBLSTOKLAR"), c.expectedCard);
  EXPECT_EQ(terminal.value("Select ANABIRIM From TBLSTOKLAR"), c.expectedUnit);
  EXPECT_EQ(terminal.value("Select KARTNO From TBLBIRIMLEREX"), c.expectedUnit);
  EXPECT_EQ(terminal.value("Select STOKID From TBLBIRIMLEREX"), c.expectedCard);
  EXPECT_EQ(terminal.value("Select STOKID From TBLDEPOKABULHAREKET"), c.expectedCard);
  EXPECT_EQ(terminal.value("Select BIRIMID From TBLDEPOKABULHAREKET"), c.expectedUnit);
}

// Only the low 32 bits count: 2^32 + 41 gives 41 and 3 * 2^32 + 97 gives 97. In the low bits
// 0xFFFFFFFF is -1 as a signed 32-bit value, so it is turned down like a zero card or a negative
// unit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NewStockNumbersTest,
    testing::Values(NumbersCase{"Positive", 41, 97, 41, 97},
                    NumbersCase{"LowThirtyTwoBits", (std::int64_t{1} << 32) + 41,
                                (std::int64_t{3} << 32) + 97, 41, 97},
                    NumbersCase{"ZeroCard", 0, 97, -1, -2},
                    NumbersCase{"NegativeUnit", 41, -1, -1, -2},
                    NumbersCase{"NegativeInLowBits", 0xFFFFFFFF, 97, -1, -2}),
    [](const testing::TestParamInfo<NumbersCase>& param) { return std::string(param.param.name); });

TEST(UploadAgainstABadServer, ACountSendsItsNameLineAndFullLengthBarcodes) {
  std::vector<std::string> lines;
  Bytes received;
  auto server = std::make_unique<ScriptedServer>([&](asio::ip::tcp::socket& s) {
    // First the command, then the count's name on a line of its own, then the block of counted
    // rows.
    lines.push_back(scriptReadLine(s));
    lines.push_back(scriptReadLine(s));
    received = scriptReadBlock(s);
    scriptWriteLength(s, static_cast<std::int64_t>(received.size()));
    scriptReadLine(s);
  });
  Terminal terminal(server->port(), shortReads());
  const std::string longBarcode(256, '7');  // fills the 256-character field without a zero
  terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD) VALUES (5, 1, '" + longBarcode +
                "')");
  // The count name holds a carriage return and a line feed. Each of the two became a space, which
  // gives the expected line "Raf  GETSTOK".
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('Raf\r\nGETSTOK', 5, "
      "2.5, 0)");

  const UploadReport report = terminal.cycle();
  server.reset();  // the script has ended: what it saw can be read

  EXPECT_EQ(report.sent, 1);
  // A line break inside the name would have made a command of its own.
  EXPECT_EQ(lines, (std::vector<std::string>{"READSAYIM", "Raf  GETSTOK"}));
  const auto counted = wire::readRecords<wire::TSayimRec>(received);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].BIRIMID, 5);
  EXPECT_EQ(counted[0].BARKOD, longBarcode);
  EXPECT_DOUBLE_EQ(counted[0].MIKTAR, 2.5);
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSAYIM"), 1);
}

// The block the only item of `write` reaches the server with.
Bytes receivedBlock(const std::function<void(Terminal&)>& write) {
  // Runs one exchange that echoes the exact length, checks that one item was sent, and returns the
  // block once the server is gone.
  Bytes block;
  auto server = std::make_unique<ScriptedServer>([&](asio::ip::tcp::socket& s) {
    scriptReadLine(s);
    block = scriptReadBlock(s);
    scriptWriteLength(s, static_cast<std::int64_t>(block.size()));
    scriptReadLine(s);
  });
  Terminal terminal(server->port(), shortReads());
  write(terminal);
  EXPECT_EQ(terminal.cycle().sent, 1);
  server.reset();
  return block;
}

// Gives unit 1 of card 1 the name KOLİ; insertDocument's default line uses that unit.
void insertUnitKoli(Terminal& terminal) {
  terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI) VALUES (1, 1, 'KOLİ')");
}

TEST(UploadedDocuments, AWarehouseReceiptCarriesItsRowsAndTheUnitNameOfItsLine) {
  const auto receipt = wire::readWarehouseDocument(receivedBlock([](Terminal& t) {
    insertUnitKoli(t);
    insertDocument(t, "DEPOKABUL", 3, "DK-3");
  }));
  ASSERT_TRUE(receipt.has_value());
  EXPECT_EQ(receipt->header.BELGENO, "DK-3");
  EXPECT_EQ(receipt->header.KARTNO, 3);
  // insertDocument gives warehouse stems GIRDEPOID 2, and TARIH is its document time in wire form.
  EXPECT_EQ(receipt->header.GIRDEPOID, 2);
  EXPECT_DOUBLE_EQ(receipt->header.TARIH, wire::toWireDate({2026, 3, 2, 10, 15, 0, 0}));
  ASSERT_EQ(receipt->lines.size(), 1u);
  EXPECT_EQ(receipt->lines[0].FATURAID, 3);
  EXPECT_DOUBLE_EQ(receipt->lines[0].MIKTARI, 2);
  EXPECT_EQ(receipt->lines[0].BIRIMADI, "KOLİ");
}

TEST(UploadedDocuments, ASalesInvoiceCarriesItsRowsWithTextsCutBeforeTheirLastUnit) {
  const auto invoice = wire::readTradeDocument(receivedBlock([](Terminal& t) {
    insertUnitKoli(t);
    insertDocument(t, "SATFAT", 4, "SF-4");
    // A note of 300 characters arrives as 254 characters.
    t.exec("UPDATE TBLSATFATBASLIK SET ACIKLAMA = '" + std::string(300, 'a') + "'");
    t.exec("UPDATE TBLSATFATHAREKET SET KOD2 = 'K2', ACIKLAMA = 'satır'");
  }));
  ASSERT_TRUE(invoice.has_value());
  EXPECT_EQ(invoice->header.BELGENO, "SF-4");
  EXPECT_EQ(invoice->header.ACIKLAMA, std::string(254, 'a'));
  // The totals 12.5 and 2.25, the line tax 18 and the price 6.25 are the values that
  // insertDocument writes.
  EXPECT_DOUBLE_EQ(invoice->header.TUTARI, 12.5);
  EXPECT_DOUBLE_EQ(invoice->header.KDV, 2.25);
  EXPECT_DOUBLE_EQ(invoice->header.VADE, wire::toWireDate({2026, 4, 1, 0, 0, 0, 0}));
  ASSERT_EQ(invoice->lines.size(), 1u);
  EXPECT_EQ(invoice->lines[0].KDV, 18);
  EXPECT_DOUBLE_EQ(invoice->lines[0].FIYATI, 6.25);
  EXPECT_EQ(invoice->lines[0].KOD2, "K2");
  EXPECT_EQ(invoice->lines[0].ACIKLAMA, "satır");
  EXPECT_EQ(invoice->lines[0].BIRIMADI, "KOLİ");
}

}  // namespace
}  // namespace zt::mobile::upload_test
