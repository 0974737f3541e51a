// Voucher and label jobs read from a real terminal database and sent to a loopback print server
// at PRINTERIP, and what the user is told when that fails.
#include "mobile/printing/warehouse_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/terminal_data_module.h"
#include "print_job_server.h"
#include "support/test_paths.h"

namespace zt::mobile::printing {
namespace {

using test::closedPort;
using test::PrintJobServer;

// The fixed start of each failure message shown to the user; the reason follows it.
constexpr const char* kServerNotFound = "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";

struct Message {
  std::string title;
  std::string text;
};

// Keeps only showMessage calls and drops sounds and status texts. The mutex lets messages be added
// on one thread while messages() copies them on another.
class RecordingFeedback : public UserFeedback {
 public:
  void playSound(const std::string&) override {}
  void showMessage(std::string_view title, std::string_view text) override {
    std::lock_guard lock(mutex_);
    messages_.push_back({std::string(title), std::string(text)});
  }
  void showStatus(std::string_view) override {}
  std::vector<Message> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
};

// A terminal whose settings name the print server; its limits short enough to fail fast.
class PrintTerminal : public testing::Test {
 protected:
  // Default limits, which start then caps, so every test fails fast unless it restarts with its
  // own.
  void SetUp() override { start(ConnectionLimits{}); }

  // A test may call start again to rebuild the data module with other limits; connect and read
  // timeouts are capped at 2 and 5 seconds, and a database is created and opened at the module's
  // path each time.
  void start(ConnectionLimits limits) {
    limits.connectTimeout = std::min(limits.connectTimeout, std::chrono::milliseconds(2000));
    limits.readTimeout = std::min(limits.readTimeout, std::chrono::milliseconds(5000));
    dm_ = std::make_unique<TztDM>(home_.path(), feedback_, limits);
    CreateDatabase(dm_->databasePath());
    dm_->openStandardDatabase();
  }

  void setPrinterIp(const std::string& address) {
    // std::ofstream truncates, so this replaces any earlier settings with a single PRINTERIP
    // entry.
    std::ofstream(settingsFilePath(home_.path())) << "[SERVER]\nPRINTERIP=" << address << "\n";
  }

  void exec(const std::string& sql) { dm_->db().execute(sql); }

  void addStock(std::int64_t kartno, const std::string& code, const std::string& name, int kdv) {
    exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, DELETED) VALUES (" +
         formatInteger(kartno) + ", " + sqlQuote(code) + ", " + sqlQuote(name) + ", " +
         formatInteger(kdv) + ", 0, 0)");
  }
  void addUnit(std::int64_t kartno, std::int64_t stock, const std::string& barcode,
               const std::string& name, double carpan, double price) {
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1) "
        "VALUES (" +
        formatInteger(kartno) + ", " + formatInteger(stock) + ", " + sqlQuote(barcode) + ", " +
        sqlQuote(name) + ", " + formatFixed(carpan, 4) + ", " + formatFixed(price, 4) + ")");
  }
  // The line table is named TBL, then the stem, then HAREKET, so each stem tested below gets its
  // own table.
  void addLine(const std::string& stem, std::int64_t voucher, std::int64_t stock, std::int64_t unit,
               double quantity) {
    exec("INSERT INTO TBL" + stem + "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (" +
         formatInteger(voucher) + ", " + formatInteger(stock) + ", " + formatInteger(unit) + ", " +
         formatFixed(quantity, 3) + ")");
  }

  TztDM& dm() { return *dm_; }

  zt::test::TempDir home_;
  RecordingFeedback feedback_;
  std::unique_ptr<TztDM> dm_;
};

// Matches stock 1 and unit 11 as LabelRecordOfAUnit stores them, so that test only overwrites the
// fields of unit 12.
wire::TPrnEtiketRec sampleLabel() {
  wire::TPrnEtiketRec label;
  label.STOKKODU = "S-1";
  label.CINSI = "Şeker 1 KG";
  label.BARKOD = "8690000000011";
  label.BIRIMADI = "ADET";
  label.KDV = 8;
  label.FIYATI = 32.5f;
  label.CARPAN = 1;
  return label;
}

class VoucherRecordsTest : public PrintTerminal, public testing::WithParamInterface<const char*> {};

TEST_P(VoucherRecordsTest, OneRecordPerUnitWithTheSummedQuantity) {
  const std::string stem = GetParam();
  addStock(1, "S-1", "Çay Bardağı", 18);
  addUnit(11, 1, "869001", "ADET", 1, 4.5);
  addUnit(12, 1, "869002", "KOLİ", 24, 100);
  addUnit(11, 1, "869009", "ADET", 1, 4.5);  // a second barcode of the same unit
  addLine(stem, 5, 1, 11, 2);
  addLine(stem, 5, 1, 12, 1.5);
  addLine(stem, 5, 1, 11, 3.25);
  addLine(stem, 6, 1, 11, 99);  // another voucher

  const auto records = voucherRecords(dm().db(), stem, 5);
  ASSERT_EQ(records.size(), 2u);
  wire::TPrnDepoSatirRec pieces;
  pieces.BIRIMADI = "ADET";
  pieces.CINSI = "Çay Bardağı";
  pieces.STOKKODU = "S-1";
  pieces.CARPAN = 1;
  pieces.MIKTARI = 5.25f;
  pieces.FIYATI = 4.5f;
  wire::TPrnDepoSatirRec boxes = pieces;
  boxes.BIRIMADI = "KOLİ";
  boxes.CARPAN = 24;
  boxes.MIKTARI = 1.5f;
  boxes.FIYATI = 100;
  EXPECT_EQ(records, (std::vector{pieces, boxes}));  // the discounts stay 0

  EXPECT_TRUE(voucherRecords(dm().db(), stem, 7).empty());
}

INSTANTIATE_TEST_SUITE_P(Stems, VoucherRecordsTest,
                         testing::Values("DEPOHAREKET", "DEPOKABUL", "STOKHAREKET"));

// Only the three voucher stems are accepted; any other stem, including one with further SQL text
// after a valid stem, throws invalid_argument.
TEST_F(PrintTerminal, VoucherRecordsRefuseAStemThatIsNoVoucher) {
  EXPECT_THROW(voucherRecords(dm().db(), "SATFAT", 1), std::invalid_argument);
  EXPECT_THROW(voucherRecords(dm().db(), "DEPOHAREKET H; DROP TABLE TBLSTOKLAR; --", 1),
               std::invalid_argument);
}

// The label takes barcode, unit name, multiplier and price from unit 12 and code, name and VAT
// from its stock; an unknown unit throws.
TEST_F(PrintTerminal, LabelRecordOfAUnit) {
  addStock(1, "S-1", "Şeker 1 KG", 8);
  addUnit(11, 1, "8690000000011", "ADET", 1, 32.5);
  addUnit(12, 1, "8690000000028", "KOLİ", 10, 310);
  wire::TPrnEtiketRec expected = sampleLabel();
  expected.STOKKODU = "S-1";
  expected.BARKOD = "8690000000028";
  expected.BIRIMADI = "KOLİ";
  expected.FIYATI = 310;
  expected.CARPAN = 10;
  EXPECT_EQ(labelRecord(dm().db(), 12), expected);
  EXPECT_THROW(labelRecord(dm().db(), 13), std::invalid_argument);
}

TEST_F(PrintTerminal, VoucherGoesWithItsThreeArgumentLines) {
  // The server's first argument matches the argument lines the job carries: three here, none for
  // labels below.
  PrintJobServer server(3);
  addStock(1, "S-1", "Çay", 18);
  addUnit(11, 1, "869001", "ADET", 1, 4.5);
  addLine("DEPOHAREKET", 5, 1, 11, 2);
  const auto records = voucherRecords(dm().db(), "DEPOHAREKET", 5);

  sendWarehouseVoucher(server.address(), {"Şube", "Merkez", "Ayşe Öztürk"}, records, dm().limits());

  const auto job = server.job();
  ASSERT_TRUE(job);
  // The command line comes first, then the three argument lines with their Turkish letters
  // replaced, then the line "420"; the binary block must read back as the same records.
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTDEPOHAREKET\r\n", "Sube\r\n", "Merkez\r\n",
                                                  "Ayse Ozturk\r\n", "420\r\n"}));
  EXPECT_EQ(wire::readRecords<wire::TPrnDepoSatirRec>(job->block), records);
}

TEST_F(PrintTerminal, LabelsGoWithoutArgumentLinesToTheTypedAddress) {
  PrintJobServer server(0);
  // PRINTERIP names a port where nothing listens, so the job only succeeds if the address given to
  // printLabels is used.
  setPrinterIp("127.0.0.1:" + std::to_string(closedPort()));  // not used: the typed one wins
  wire::TPrnEtiketRec second = sampleLabel();
  second.BARKOD = "8690000000028";
  const std::vector labels{sampleLabel(), second};

  EXPECT_TRUE(printLabels(dm(), server.address(), labels));

  const auto job = server.job();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTETIKET\r\n", "4120\r\n"}));
  EXPECT_EQ(wire::readRecords<wire::TPrnEtiketRec>(job->block), labels);
  EXPECT_TRUE(feedback_.messages().empty());
}

TEST_F(PrintTerminal, NothingIsSentForNoRecords) {
  PrintJobServer server(0);
  // An empty list still counts as success, and no connection may be made; the sleep gives a stray
  // connection time to show up.
  EXPECT_TRUE(printLabels(dm(), server.address(), {}));
  sendWarehouseVoucher(server.address(), {"A", "B", "C"}, {}, dm().limits());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(server.connected());
  EXPECT_TRUE(feedback_.messages().empty());
}

// Each failure: false, and one message titled "Hata" that starts with the standard text and
// goes on with the reason.
void expectServerNotFound(const RecordingFeedback& feedback, std::string_view reasonPart = "") {
  const auto messages = feedback.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Hata");
  EXPECT_TRUE(messages[0].text.starts_with(kServerNotFound)) << messages[0].text;
  // The message must go on past the standard text with a reason.
  EXPECT_GT(messages[0].text.size(), std::string_view(kServerNotFound).size()) << "no reason";
  // The default empty reasonPart is found in any text, so only callers that pass one check the
  // reason's content.
  EXPECT_NE(messages[0].text.find(reasonPart), std::string::npos) << messages[0].text;
}

TEST_F(PrintTerminal, AnUnreachableServerIsReported) {
  // Nothing listens on closedPort, so the connection is refused, and printLabels returns false
  // with exactly one message.
  EXPECT_FALSE(printLabels(dm(), "127.0.0.1:" + std::to_string(closedPort()), {sampleLabel()}));
  expectServerNotFound(feedback_);
}

TEST_F(PrintTerminal, AnAddressThatIsNoneIsReportedWithoutConnecting) {
  // Port 99999 is outside the port range; the message must name the address as typed.
  EXPECT_FALSE(printLabels(dm(), "printsrv:99999", {sampleLabel()}));
  expectServerNotFound(feedback_, "printsrv:99999");
}

// The server's echo answers 0 in place of the expected value; sendWarehouseVoucher takes no
// feedback object and throws PrintError, whose text must name 420.
TEST_F(PrintTerminal, AWrongEchoIsAnError) {
  PrintJobServer server(3, [](std::int64_t) { return 0; });
  wire::TPrnDepoSatirRec line;
  line.CINSI = "Çay";
  try {
    sendWarehouseVoucher(server.address(), {"A", "B", "C"}, {line}, dm().limits());
    ADD_FAILURE() << "no error";
  } catch (const PrintError& e) {
    EXPECT_NE(std::string(e.what()).find("420"), std::string::npos) << e.what();
  }
}

// The server accepts but never answers; with a 300 ms read timeout the failure must come well
// within 3 seconds, which holds only if printLabels uses the data module's limits rather than the
// defaults.
TEST_F(PrintTerminal, ASilentServerIsReportedAfterTheDataModulesReadTimeOut) {
  ConnectionLimits tiny;
  tiny.readTimeout = std::chrono::milliseconds(300);
  start(tiny);
  PrintJobServer server(0, {}, /*answer=*/false);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(printLabels(dm(), server.address(), {sampleLabel()}));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  expectServerNotFound(feedback_);
}

}  // namespace
}  // namespace zt::mobile::printing
