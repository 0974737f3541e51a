// `ztmobile --print-voucher` and `--print-labels` on a terminal folder with a real database and a
// loopback print server at PRINTERIP: what goes out, in which order, and every refusal.
#include "mobile/printing/headless_warehouse_print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/record_layout.h"
#include "mobile/core/local_database.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/operations/warehouse_voucher.h"
#include "mobile/operations/warehouse_voucher_save.h"
#include "print_job_server.h"
#include "stored_invoice.h"

namespace zt::mobile::printing {
namespace {

using test::closedPort;
using test::PrintJobServer;
using test::StoredInvoice;

// The console text a failed headless run prints straight after "print: "; the server test expects
// a reason to follow it on the same output, with no CR anywhere.
constexpr const char* kServerNotFoundOnConsole = "Server Bulunamadı\nKontrol Edip Tekrar Deneyin\n";

// Lines of a voucher as the form keeps them: stock card, unit, quantity.
ops::TStok voucherLine(std::int32_t stock, std::int32_t unit, double quantity) {
  // Only the three fields the voucher form fills are set, so every other TStok field keeps its
  // default.
  ops::TStok line;
  line.StokKartNo = stock;
  line.BirimKartNo = unit;
  line.Miktar = quantity;
  return line;
}

// Expected record for one unit of a voucher: CARPAN is fixed at 1 and FIYATI keeps its default, so
// expected records differ only in unit, item name, stock code and quantity.
wire::TPrnDepoSatirRec voucherRecord(const char* unit, const char* item, const char* code,
                                     float quantity) {
  wire::TPrnDepoSatirRec record;
  record.BIRIMADI = unit;
  record.CINSI = item;
  record.STOKKODU = code;
  record.CARPAN = 1;
  record.MIKTARI = quantity;
  return record;
}

// The terminal folder of StoredInvoice (warehouses 3 "Merkez Depo" and 4 "Araç 1", staff 3
// "Mehmet Kaya" and 4 "Ayşe Öztürk", items S-1 to S-3) with its settings file.
class HeadlessWarehousePrint : public testing::Test {
 protected:
  const std::filesystem::path& home() { return stored_.terminal().home(); }

  // Rewrites the whole settings file on each call, always under a [SERVER] section, so a case sees
  // only the keys it passes and nothing left over from the case before.
  void settings(const std::string& lines) {
    std::ofstream(settingsFilePath(home())) << "[SERVER]\n" << lines;
  }

  // Saved as the voucher form saves it: stock leaves `depo` and enters `girDepo`.
  std::int64_t saveVoucher(int kind, std::int64_t depo, std::int64_t girDepo, std::int64_t staff,
                           const std::vector<ops::TStok>& lines) {
    // The voucher's kind picks the stem of its tables; the fixed timestamp keeps the saved rows
    // independent of the clock.
    ops::VoucherHeader header;
    header.stem = std::string(ops::voucherKind(kind).stem);
    header.depoId = depo;
    header.girDepoId = girDepo;
    header.personelId = staff;
    return ops::saveVoucherRows(stored_.db(), header, lines, {2026, 3, 14, 9, 30, 0, 0});
  }

  // Two lines of unit 11 and one of unit 21.
  std::int64_t saveSampleVoucher(int kind, std::int64_t staff = 4) {
    // Stock 1 appears twice with unit 11 (2 and 1.5) and stock 2 once with unit 21 (4), so a print
    // that merges by unit should send 3.5 of S-1 and 4 of S-2.
    return saveVoucher(kind, 3, 4, staff,
                       {voucherLine(1, 11, 2), voucherLine(2, 21, 4), voucherLine(1, 11, 1.5)});
  }

  // The stream is cleared before each run so output() holds only this run's text; printLabels does
  // the same.
  int printVoucher(int kind, std::int64_t kartno) {
    output_.str("");
    return runHeadlessPrintVoucher(home(), kind, kartno, output_);
  }
  int printLabels(const std::vector<std::string>& codes) {
    output_.str("");
    return runHeadlessPrintLabels(home(), codes, output_);
  }
  std::string output() const { return output_.str(); }

  StoredInvoice stored_;
  std::ostringstream output_;
};

struct VoucherCase {
  int kind;
  const char* name;
  std::vector<std::string> arguments;  // as sent: Turkish letters become Latin ones

  // Lets gtest name a parameter by its case name instead of dumping the struct's bytes.
  friend void PrintTo(const VoucherCase& c, std::ostream* os) { *os << c.name; }
};

class HeadlessVoucherKinds : public HeadlessWarehousePrint,
                             public testing::WithParamInterface<VoucherCase> {};

// The server reads three argument lines before the length line; a second voucher of the same kind,
// saved first by staff 3, checks that only the requested kartno is printed.
TEST_P(HeadlessVoucherKinds, SendsTheWarehousesTheStaffMemberAndOneRecordPerUnit) {
  const VoucherCase& c = GetParam();
  PrintJobServer server(3);
  settings("PRINTERIP=" + server.address() + "\n");
  saveSampleVoucher(c.kind, 3);  // another voucher of the kind, not printed
  const std::int64_t kartno = saveSampleVoucher(c.kind);

  ASSERT_EQ(printVoucher(c.kind, kartno), 0) << output();

  const auto job = server.job();
  ASSERT_TRUE(job);
  // The two unit-11 lines become one record of 2 + 1.5 = 3.5 of S-1; the unit-21 line stays 4 of
  // S-2.
  const std::vector<wire::TPrnDepoSatirRec> expected{
      voucherRecord("ADET", "Çay 1000 g", "S-1", 3.5f), voucherRecord("ADET", "Şeker", "S-2", 4)};
  std::vector<std::string> lines{"PRINTDEPOHAREKET\r\n"};
  for (const std::string& argument : c.arguments) lines.push_back(argument + "\r\n");
  // The length line is the block size in decimal: two records times the record size of
  // TPrnDepoSatirRec, followed by CR LF like every line.
  lines.push_back(std::to_string(expected.size() * wire::recordSize<wire::TPrnDepoSatirRec>) +
                  "\r\n");
  EXPECT_EQ(job->lines, lines);
  EXPECT_EQ(wire::readRecords<wire::TPrnDepoSatirRec>(job->block), expected);
  // Success output names the kind's caption, the kartno, the server address and port, the command
  // and the block size actually received.
  EXPECT_EQ(output(), "printed " + std::string(ops::voucherKind(c.kind).caption) + " " +
                          std::to_string(kartno) +
                          " on 127.0.0.1:" + std::to_string(server.port()) +
                          " (PRINTDEPOHAREKET, " + std::to_string(job->block.size()) + " bytes)\n");
}

// Kinds 0 and 1 name the receiving warehouse first; a stock movement has no warehouses to name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeadlessVoucherKinds,
    testing::Values(VoucherCase{0, "Transfer", {"Arac 1", "Merkez Depo", "Ayse Ozturk"}},
                    VoucherCase{1, "Receipt", {"Arac 1", "Merkez Depo", "Ayse Ozturk"}},
                    VoucherCase{3, "StockMovement", {"", "", "Ayse Ozturk"}}),
    [](const testing::TestParamInfo<VoucherCase>& c) { return std::string(c.param.name); });

// BLUETOOTHPRINTER=1 does not divert a headless voucher: the job still reaches the print server.
TEST_F(HeadlessWarehousePrint, VouchersGoToThePrintServerEvenWhenTheHandHeldPrinterIsChosen) {
  PrintJobServer server(3);
  settings("PRINTERIP=" + server.address() + "\nBLUETOOTHPRINTER=1\n");
  const std::int64_t kartno = saveSampleVoucher(0);
  ASSERT_EQ(printVoucher(0, kartno), 0) << output();
  EXPECT_TRUE(server.job());
}

// Every case must exit 1, name its reason and print no "printed " line; the server must never be
// contacted by any of them.
TEST_F(HeadlessWarehousePrint, VoucherRefusalsExitWithOneAndSendNothing) {
  PrintJobServer server(3);
  const std::string atServer = "PRINTERIP=" + server.address() + "\n";
  const std::int64_t transfer = saveSampleVoucher(0);
  // A stock movement (kind 3) from warehouse 3 to 3 saved with no lines at all.
  const std::int64_t empty = saveVoucher(3, 3, 3, 4, {});
  struct Case {
    const char* name;
    std::string settings;
    int kind;
    std::int64_t kartno;
    const char* says;
  };
  // Kind 2 is refused by name, 4 is past the known kinds, 99 was never saved, the transfer's
  // number asked as a receipt is not found, the empty movement has no lines, settings without
  // PRINTERIP give no address and port 99999 is out of range.
  const Case cases[] = {
      {"the count", atServer, 2, transfer, "Sayım (kind 2) is never printed"},
      {"kind out of range", atServer, 4, transfer, "no voucher kind 4"},
      {"unknown voucher", atServer, 0, 99,
       "no Depo Gönderim Fişi with terminal number 99 in TBLDEPOHAREKETBASLIK"},
      {"voucher of another kind", atServer, 1, transfer, "no Depo Kabul Fişi"},
      {"voucher without lines", atServer, 3, empty, "has no lines"},
      {"no PRINTERIP", "IP=127.0.0.1\n", 0, transfer, "no print server address (PRINTERIP)"},
      {"PRINTERIP no address", "PRINTERIP=printsrv:99999\n", 0, transfer,
       "'printsrv:99999' is not a print server address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings(c.settings);
    EXPECT_EQ(printVoucher(c.kind, c.kartno), 1);
    EXPECT_NE(output().find(c.says), std::string::npos) << output();
    EXPECT_EQ(output().find("printed "), std::string::npos) << output();
  }
  // The pause gives any connection a refused run might have opened time to reach the server thread
  // before connected() is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(server.connected());
}

struct LabelExpectation {
  const char* stockCode;
  const char* barcode;
  const char* unit;
};

TEST_F(HeadlessWarehousePrint, LabelsByBarcodeAndByStockCodeInTheOrderGiven) {
  // S-4's first unit by KARTNO (41) is written after its second.
  stored_.addStock(4, "S-4", "Un");
  stored_.addUnit(42, 4, "8690000000066", "KOLİ");
  stored_.addUnit(41, 4, "8690000000059", "PAKET");
  // A stock code that is also a unit's barcode: the barcode wins.
  stored_.addStock(5, "8690000000042", "Tuz");
  stored_.addUnit(51, 5, "8690000000073", "ADET");
  // The 12.5 price on unit 21 should come out as the FIYATI of the S-2 label.
  stored_.exec("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = 12.5 WHERE KARTNO = 21");
  // Labels carry no argument lines, so the server reads only the command line and the length line.
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\nBLUETOOTHPRINTER=1\n");

  // Resolution traced: S-4 by stock code gives unit 41 PAKET; ...097 is a barcode of S-1's ADET
  // unit; S-2 by stock code; ...042 is stock 5's code and S-3's barcode, and the barcode wins;
  // ...028 is S-1's KOLİ.
  ASSERT_EQ(printLabels({"S-4", "8690000000097", "S-2", "8690000000042", "8690000000028"}), 0)
      << output();

  const auto job = server.job();
  ASSERT_TRUE(job);
  // 10300 is five labels of 2060 bytes each, the size the one-label echo case reports.
  EXPECT_EQ(job->lines, (std::vector<std::string>{"PRINTETIKET\r\n", "10300\r\n"}));
  const auto labels = wire::readRecords<wire::TPrnEtiketRec>(job->block);
  const LabelExpectation expected[] = {
      {"S-4", "8690000000059", "PAKET"},
      {"S-1", "8690000000097", "ADET"},  // the unit's second barcode, as asked
      {"S-2", "8690000000035", "ADET"},
      {"S-3", "8690000000042", "ADET"},
      {"S-1", "8690000000028", "KOLİ"},
  };
  ASSERT_EQ(labels.size(), std::size(expected));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i].STOKKODU, expected[i].stockCode);
    EXPECT_EQ(labels[i].BARKOD, expected[i].barcode);
    EXPECT_EQ(labels[i].BIRIMADI, expected[i].unit);
    EXPECT_EQ(labels[i].KDV, 18);
  }
  // Text and price of the S-2 label come from its stock and unit rows.
  EXPECT_EQ(labels[2].CINSI, "Şeker");
  EXPECT_EQ(labels[2].FIYATI, 12.5f);
  EXPECT_NE(
      output().find("printed 5 labels on " + server.address() + " (PRINTETIKET, 10300 bytes)"),
      std::string::npos)
      << output();
}

// A run with any unresolved code fails as a whole: nothing is sent even when other codes are
// known.
TEST_F(HeadlessWarehousePrint, AnUnknownCodeIsNamedAndNothingIsSent) {
  // A unit without a barcode must not answer the empty code.
  stored_.addUnit(13, 1, "", "PAKET");
  PrintJobServer server(0);
  settings("PRINTERIP=" + server.address() + "\n");
  struct Case {
    std::vector<std::string> codes;
    const char* says;
  };
  // A known barcode before the unknown S-9 still fails the run; codes holding quotes and "--" are
  // looked up as plain text and named back in quotes as unknown.
  const Case cases[] = {
      {{"8690000000011", "S-9"}, "'S-9'"},
      {{"S-1", ""}, "empty code"},
      {{"x' OR '1'='1"}, "'x' OR '1'='1'"},
      {{"S-1' --"}, "'S-1' --'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(printLabels(c.codes), 1);
    EXPECT_NE(output().find(c.says), std::string::npos) << output();
  }
  // An empty list of codes is refused as well.
  EXPECT_EQ(printLabels({}), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(server.connected());
}

// Both a closed port and an echo of 7 must exit 1 with the console prefix, a reason after it, and
// no CR.
TEST_F(HeadlessWarehousePrint, APrintServerThatDoesNotTakeTheJobIsReported) {
  const std::int64_t kartno = saveSampleVoucher(0);
  struct Case {
    const char* name;
    bool voucher;
    bool serverUp;
    const char* reason;
  };
  // The down cases carry an empty reason, which find always matches, so only the prefix and length
  // checks apply; 840 is the two-record sample voucher, 2060 the single S-3 label.
  for (const Case& c : {Case{"voucher, server down", true, false, ""},
                        Case{"voucher, wrong echo", true, true, "confirmed 7 bytes of 840"},
                        Case{"labels, server down", false, false, ""},
                        Case{"labels, wrong echo", false, true, "confirmed 7 bytes of 2060"}}) {
    SCOPED_TRACE(c.name);
    // Every case's server echoes 7; in the down cases the settings point at closedPort() instead,
    // so this server is never reached.
    PrintJobServer server(c.voucher ? 3 : 0, [](std::int64_t) { return 7; });
    settings("PRINTERIP=127.0.0.1:" + std::to_string(c.serverUp ? server.port() : closedPort()) +
             "\n");
    EXPECT_EQ(c.voucher ? printVoucher(0, kartno) : printLabels({"S-3"}), 1);
    const std::string expectedStart = std::string("print: ") + kServerNotFoundOnConsole;
    EXPECT_TRUE(output().starts_with(expectedStart)) << output();
    // More than one character past the prefix proves a reason follows the fixed text.
    EXPECT_GT(output().size(), expectedStart.size() + 1) << "no reason: " << output();
    EXPECT_NE(output().find(c.reason), std::string::npos) << output();
    EXPECT_EQ(output().find('\r'), std::string::npos) << output();
  }
}

// Settings name a live server but there is no database: both commands exit 1 with the hint, create
// no database file and never connect.
TEST(HeadlessWarehousePrintHome, WithoutADatabaseNothingIsCreatedOrSent) {
  zt::test::TempDir home;
  PrintJobServer server(0);
  std::ofstream(settingsFilePath(home.path()))
      << "[SERVER]\nPRINTERIP=" << server.address() << "\n";
  std::ostringstream voucherOut;
  EXPECT_EQ(runHeadlessPrintVoucher(home.path(), 0, 1, voucherOut), 1);
  EXPECT_NE(voucherOut.str().find("(run --update first)"), std::string::npos) << voucherOut.str();
  std::ostringstream labelsOut;
  EXPECT_EQ(runHeadlessPrintLabels(home.path(), {"S-1"}, labelsOut), 1);
  EXPECT_NE(labelsOut.str().find("(run --update first)"), std::string::npos) << labelsOut.str();
  EXPECT_FALSE(std::filesystem::exists(standardDatabasePath(home.path())));
  EXPECT_FALSE(server.connected());
}

}  // namespace
}  // namespace zt::mobile::printing
