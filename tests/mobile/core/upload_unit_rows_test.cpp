// What the uploads read from the unit table: one wire line per stored line however many barcode
// rows a unit has, and counts that go out only with a barcode the office can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "upload_fixture.h"
#include "upload_server.h"

namespace zt::mobile::upload_test {
namespace {

using namespace std::chrono_literals;

// The text of every count file the server wrote, once `files` of them are there.
std::string countFiles(UploadServer& server, std::size_t files) {
  // The function polls up to 200 times, 50 ms apart, until the folder holds at least `files`
  // entries, then joins their contents in directory order. It returns "" if they never appear.
  const std::filesystem::path folder = server.home() / "SAYIMLAR";
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<std::filesystem::path> found;
    if (std::filesystem::exists(folder)) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path());
      }
    }
    if (found.size() >= files) {
      std::string all;
      for (const auto& path : found) {
        // The files are read in binary mode so line endings stay as written, which lineCount
        // depends on.
        std::ifstream in(path, std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      return all;
    }
    std::this_thread::sleep_for(50ms);
  }
  return "";
}

// Only newline characters are counted, so a final line without one is not counted.
std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

class UploadUnitRowsTest : public testing::Test {
 protected:
  UploadServer server;
  // The terminal is declared after the server because it needs server.port().
  Terminal terminal{server.port()};
};

TEST_F(UploadUnitRowsTest, AUnitWithTwoBarcodeRowsGivesOneWireLinePerStoredLine) {
  insertUnit(terminal, 1, 1, "8690000000011");
  // Unit 1 now has two barcode rows. A read that joined on every row would give two wire lines for
  // each stored line below.
  insertUnit(terminal, 1, 1, "8690000000012");  // a second barcode of the same unit
  for (const std::string stem : {"DEPOHAREKET", "DEPOKABUL", "STOKHAREKET"}) {
    insertDocument(terminal, stem, 1, "U-" + stem);
  }
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF U', 1, 5, 0)");

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // Four items are sent: the three warehouse documents and the one count name.
  EXPECT_EQ(report.sent, 4);
  // The warehouse postings number their documents themselves: the newest one is ours.
  for (const std::string stem : {"DEPOHAREKET", "DEPOKABUL", "STOKHAREKET"}) {
    SCOPED_TRACE(stem);
    const std::string lines = "From TBL" + stem +
                              "HAREKET Where FATURAID = (Select Max(KARTNO) From TBL" + stem +
                              "BASLIK)";
    // One line per document, not two: the second barcode row did not duplicate it.
    EXPECT_EQ(settledErpValue(server, "Select Count(*) " + lines, 1), 1);
    // The line's quantity is not doubled either, which a duplicate merged into one line would
    // show.
    EXPECT_EQ(server.erpValue("Select Sum(MIKTARI) " + lines), 2);
  }
  const std::string counted = countFiles(server, 1);
  // The count file holds a single line, carrying the unit's first barcode.
  EXPECT_EQ(lineCount(counted), 1u) << counted;
  EXPECT_NE(counted.find("8690000000011"), std::string::npos) << counted;
}

TEST_F(UploadUnitRowsTest, ANewStockCardWhoseUnitHasTwoBarcodeRowsIsCreatedOnce) {
  terminal.exec(
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM) VALUES (-5, 'YENI-5', "
      "'Yeni Kahve', 8, -6)");
  terminal.exec(
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1) VALUES "
      "(-6, -5, '2990000000059', 'PAKET', 1, 20), (-6, -5, '2990000000066', 'PAKET', 1, 20)");

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(kindOf(report, "READYENISTOK").sent, 1);
  EXPECT_EQ(settledErpValue(server, "Select Count(*) From TBLSTOKLAR Where STOKKODU = 'YENI-5'", 1),
            1);
  // No unit row keeps a negative KARTNO or STOKID, so both barcode rows were renumbered together
  // with the card.
  EXPECT_EQ(terminal.value("Select Count(*) From TBLBIRIMLEREX Where KARTNO < 0 Or STOKID < 0"), 0);
}

TEST_F(UploadUnitRowsTest, ACountOnANewStockCardGoesOutWithTheCardsBarcode) {
  terminal.exec(
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, ANABIRIM) VALUES (-3, 'YENI-3', "
      "'Yeni Çay', 8, -4)");
  terminal.exec(
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1, "
      "ALISFIYATI1) VALUES (-4, -3, '2990000000035', 'PAKET', 1, 45.5, 30)");
  // The count points at the new unit's negative number -4 and must still go out with that unit's
  // barcode.
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF Y', -4, 7, 0)");

  const UploadReport report = terminal.cycle();

  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(kindOf(report, "READYENISTOK").sent, 1);
  EXPECT_EQ(kindOf(report, "READSAYIM").sent, 1);
  const std::int64_t unit =
      terminal.value("Select KARTNO From TBLBIRIMLEREX Where BARKOD = '2990000000035'");
  ASSERT_GT(unit, 0);
  // After the upload the count row follows the unit's new positive number.
  EXPECT_EQ(terminal.value("Select BIRIMID From TBLSAYIM"), unit);
  const std::string counted = countFiles(server, 1);
  EXPECT_NE(counted.find("2990000000035"), std::string::npos) << counted;
}

TEST_F(UploadUnitRowsTest, CountRowsWithoutABarcodeStayUnsentAndTheUploadSaysWhy) {
  insertUnit(terminal, 1, 1, "8690000000011");
  insertUnit(terminal, 2, 1, "");  // a unit without a barcode
  // Three rows share the name 'RAF K': unit 1 is usable, unit 999 has no unit row, and unit 2 has
  // no barcode. 'RAF BOS' has only the unusable unit 999.
  terminal.exec(
      "INSERT INTO TBLSAYIM (SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES ('RAF K', 1, 3, 0), "
      "('RAF K', 999, 4, 0), ('RAF K', 2, 6, 0), ('RAF BOS', 999, 1, 0)");

  const UploadReport report = terminal.cycle();

  const UploadKindReport& counts = kindOf(report, "READSAYIM");
  // A count name with at least one usable row is sent with only those rows, so 'RAF K' counts as
  // sent even though two of its rows stay behind.
  EXPECT_EQ(counts.sent, 1);     // "RAF K" with its one good row
  EXPECT_EQ(counts.notSent, 1);  // "RAF BOS" has nothing that could go
  EXPECT_FALSE(report.ok());
  std::string errors;
  for (const std::string& e : report.errors) errors += e + "\n";
  // Each name and each reason must appear somewhere in the joined errors.
  for (const char* says : {"'RAF K'", "unit 999", "unit 2", "'RAF BOS'"}) {
    EXPECT_NE(errors.find(says), std::string::npos) << says << " in " << errors;
  }
  EXPECT_EQ(terminal.value("Select ENTEGRE From TBLSAYIM Where BIRIMID = 1"), 1);
  // The three unusable rows stay unmarked, so the next cycle finds them again.
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSAYIM Where ENTEGRE = 0"), 3);
  const std::string counted = countFiles(server, 1);
  EXPECT_EQ(lineCount(counted), 1u) << counted;
  EXPECT_NE(counted.find("8690000000011"), std::string::npos) << counted;

  // The rows left behind stay behind, and say so again, in every later cycle.
  const UploadReport again = terminal.cycle();
  // They are retried but still not sent, and the unsent count stays at 3.
  EXPECT_EQ(kindOf(again, "READSAYIM").sent, 0);
  EXPECT_EQ(terminal.value("Select Count(*) From TBLSAYIM Where ENTEGRE = 0"), 3);
}

}  // namespace
}  // namespace zt::mobile::upload_test
