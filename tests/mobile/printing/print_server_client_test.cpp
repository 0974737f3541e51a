// The print exchange against a loopback print server: what goes over the wire byte for byte, and
// how a wrong echo, a closed port and a silent server end.
#include "mobile/printing/print_server_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/print_records.h"
#include "common/record_layout.h"
#include "print_job_server.h"

namespace zt::mobile::printing {
namespace {

using test::closedPort;
using test::PrintJobServer;

// Waits short enough for tests yet long enough for a loopback server thread to answer.
ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.readTimeout = std::chrono::milliseconds(5000);
  return limits;
}

PrintServerAddress loopback(std::uint16_t port) {
  return PrintServerAddress{"127.0.0.1", port};
}

// The second record shares the first's texts and price and differs in unit, multiplier and
// quantity.
std::vector<wire::TPrnDepoSatirRec> twoVoucherLines() {
  wire::TPrnDepoSatirRec first;
  first.BIRIMADI = "KOLİ";
  first.CINSI = "Çay Bardağı";
  first.STOKKODU = "S-100";
  first.CARPAN = 12;
  first.MIKTARI = 2.5f;
  first.FIYATI = 45.75f;
  wire::TPrnDepoSatirRec second = first;
  second.BIRIMADI = "ADET";
  second.CARPAN = 1;
  second.MIKTARI = 7;
  return {first, second};
}

TEST(SendPrintJob, SendsCommandArgumentsDecimalLengthAndTheRecords) {
  PrintJobServer server(3);
  const auto records = twoVoucherLines();
  Bytes block;
  wire::appendRecords(block, records);
  // Two voucher records of 420 bytes each.
  ASSERT_EQ(block.size(), 840u);

  sendPrintJob(loopback(server.port()), "PRINTDEPOHAREKET",
               {"Şube Deposu", "Merkez Ağır Ürün", "Gülşen Işık"}, block, quickLimits());

  const auto job = server.job();
  ASSERT_TRUE(job);
  // Lines are ASCII: Turkish letters go as their Latin letters, one character each.
  EXPECT_EQ(job->lines,
            (std::vector<std::string>{"PRINTDEPOHAREKET\r\n", "Sube Deposu\r\n",
                                      "Merkez Agir Urun\r\n", "Gulsen Isik\r\n", "840\r\n"}));
  EXPECT_EQ(job->block, block);
  EXPECT_EQ(wire::readRecords<wire::TPrnDepoSatirRec>(job->block), records);
}

TEST(SendPrintJob, OtherNonAsciiCharactersBecomeOneQuestionMarkEach) {
  PrintJobServer server(1);
  const Bytes block(2060, 0);
  sendPrintJob(loopback(server.port()), "PRINTETIKET", {"€ 5 😀 Kâğıt"}, block, quickLimits());
  const auto job = server.job();
  ASSERT_TRUE(job);
  // â, ğ and ı map to Latin letters; € and the emoji each become one '?', though the emoji is four
  // bytes in UTF-8.
  EXPECT_EQ(job->lines.at(1), "? 5 ? Kagit\r\n");
  EXPECT_EQ(job->lines.at(2), "2060\r\n");
}

// The server echoes one less than it received; the error must carry both 2059 and 2060.
TEST(SendPrintJob, AnEchoThatIsNotTheLengthNamesBoth) {
  PrintJobServer server(0, [](std::int64_t length) { return length - 1; });
  const Bytes block(2060, 7);
  try {
    sendPrintJob(loopback(server.port()), "PRINTETIKET", {}, block, quickLimits());
    FAIL() << "a short echo was taken as a confirmation";
  } catch (const PrintError& e) {
    EXPECT_NE(std::string(e.what()).find("2059"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("2060"), std::string::npos) << e.what();
  }
}

// An empty block and an argument holding CR LF are rejected before any connection is opened.
TEST(SendPrintJob, AnEmptyBlockOrALineBreakInALineSendsNothing) {
  PrintJobServer server(0);
  EXPECT_THROW(sendPrintJob(loopback(server.port()), "PRINTETIKET", {}, Bytes{}, quickLimits()),
               PrintError);
  const Bytes block(420, 0);
  EXPECT_THROW(sendPrintJob(loopback(server.port()), "PRINTDEPOHAREKET",
                            {"A\r\nPRINTETIKET", "", ""}, block, quickLimits()),
               PrintError);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(server.connected());
}

TEST(SendPrintJob, AClosedPortFailsWithTheReason) {
  const auto started = std::chrono::steady_clock::now();
  try {
    sendPrintJob(loopback(closedPort()), "PRINTETIKET", {}, Bytes(2060, 0), quickLimits());
    FAIL() << "nothing listens there";
  } catch (const PrintError& e) {
    EXPECT_NE(std::string(e.what()), "");
  }
  // Staying under 2 s, the connect timeout, shows a refused connection fails at once rather than
  // waiting the limit out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// The server takes the whole job but never echoes, so only the 300 ms read timeout ends the
// exchange.
TEST(SendPrintJob, ASilentServerEndsAfterTheReadTimeOut) {
  PrintJobServer server(0, {}, /*answer=*/false);
  ConnectionLimits limits = quickLimits();
  limits.readTimeout = std::chrono::milliseconds(300);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(sendPrintJob(loopback(server.port()), "PRINTETIKET", {}, Bytes(2060, 0), limits),
               PrintError);
  const auto waited = std::chrono::steady_clock::now() - started;
  // The wait lies between just under the read timeout and well below any longer limit.
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::seconds(3));
  ASSERT_TRUE(server.job());  // the job itself arrived whole
  EXPECT_EQ(server.job()->block.size(), 2060u);
}

// From the defaults, 10 s becomes 5 s and 120 s becomes 15 s; limits already shorter than those
// are kept as they are.
TEST(PrintLimits, ShortenTheWaitsButKeepShorterOnes) {
  ConnectionLimits base;  // 10 s and 120 s
  const ConnectionLimits limits = interactiveLimits(base);
  EXPECT_EQ(limits.connectTimeout, std::chrono::milliseconds(5000));
  EXPECT_EQ(limits.readTimeout, std::chrono::milliseconds(15000));
  base.connectTimeout = std::chrono::milliseconds(100);
  base.readTimeout = std::chrono::milliseconds(200);
  EXPECT_EQ(interactiveLimits(base).connectTimeout, std::chrono::milliseconds(100));
  EXPECT_EQ(interactiveLimits(base).readTimeout, std::chrono::milliseconds(200));
}

struct AddressCase {
  const char* text;
  std::optional<std::pair<const char*, std::uint16_t>> expected;
};

class PrintServerAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(PrintServerAddressTest, Parses) {
  const AddressCase& c = GetParam();
  const auto address = parsePrintServerAddress(c.text);
  ASSERT_EQ(address.has_value(), c.expected.has_value()) << "'" << c.text << "'";
  if (!address) return;
  EXPECT_EQ(address->host, c.expected->first);
  EXPECT_EQ(address->port, c.expected->second);
}

// No port gives 1455; spaces around host and port are trimmed; ports run 1 to 65535; an empty or
// blank text, a missing host or port, 0, too large, a sign, letters or a second colon give
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintServerAddressTest,
    testing::Values(AddressCase{"192.168.1.20", std::pair{"192.168.1.20", 1455}},
                    AddressCase{"printsrv:1456", std::pair{"printsrv", 1456}},
                    AddressCase{" 10.0.0.2 : 80 ", std::pair{"10.0.0.2", 80}},
                    AddressCase{"host:1", std::pair{"host", 1}},
                    AddressCase{"host:65535", std::pair{"host", 65535}},
                    AddressCase{"", std::nullopt}, AddressCase{"   ", std::nullopt},
                    AddressCase{"host:", std::nullopt}, AddressCase{":1456", std::nullopt},
                    AddressCase{"host:0", std::nullopt}, AddressCase{"host:65536", std::nullopt},
                    AddressCase{"host:99999999999999999999", std::nullopt},
                    AddressCase{"host:-1", std::nullopt}, AddressCase{"host:+80", std::nullopt},
                    AddressCase{"host:14a5", std::nullopt},
                    AddressCase{"host:1455:1", std::nullopt}));

}  // namespace
}  // namespace zt::mobile::printing
