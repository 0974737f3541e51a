// The demo ZENTARO ERP: barcodes, pictures and names it is built from, and a small generated
// database on the embedded engine.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "server/adapters/zentaro_demo_barcode.h"
#include "server/adapters/zentaro_demo_data.h"
#include "server/adapters/zentaro_demo_picture.h"
#include "server/adapters/zentaro_demo_random.h"
#include "server/adapters/zentaro_demo_words.h"
#include "server/erpdb/embedded_connection.h"
#include "support/test_paths.h"

namespace zt::adapters {
namespace {

// Returns true only for exactly 13 ASCII digits whose last digit equals the check digit computed
// from the first twelve.
bool validEan13(const std::string& code) {
  if (code.size() != 13) return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return ean13CheckDigit(code.substr(0, 12)) == code[12];
}

// The check digit weights the twelve digits 1,3,1,3… from the left and takes (10 - sum mod 10) mod
// 10. For 869000000000 the sum is 8 + 6×3 + 9 = 35, which gives 5. All zeros give sum 0 and check
// 0, not 10.
TEST(ZentaroDemoBarcode, CheckDigitsOfPublishedCodes) {
  const struct {
    const char* twelve;
    char check;
  } cases[] = {
      {"400638133393", '1'},  // 4006381333931
      {"590123412345", '7'},  // 5901234123457
      {"869000000000", '5'},
      {"000000000000", '0'},
  };
  for (const auto& c : cases) EXPECT_EQ(ean13CheckDigit(c.twelve), c.check) << c.twelve;
}

// Input with eleven digits, thirteen digits or a letter must throw. So must a number too wide for
// the nine digits left after a three-digit prefix: 1234567890 has ten.
TEST(ZentaroDemoBarcode, RejectsWhatIsNotTwelveDigits) {
  EXPECT_THROW(ean13CheckDigit("12345678901"), std::invalid_argument);
  EXPECT_THROW(ean13CheckDigit("1234567890123"), std::invalid_argument);
  EXPECT_THROW(ean13CheckDigit("86900000000A"), std::invalid_argument);
  EXPECT_THROW(ean13("869", 1234567890), std::invalid_argument);
}

TEST(ZentaroDemoBarcode, CodesCarryPrefixPaddedNumberAndCheckDigit) {
  // "869" + 42 padded to nine digits gives 869000000042. Its weighted sum is 8 + 18 + 9 + 4 + 2×3
  // = 45, so the check digit is 5.
  EXPECT_EQ(ean13("869", 42), "8690000000425");
  // 999999999 is the largest number that fits the nine digits.
  EXPECT_TRUE(validEan13(ean13("868", 999999999)));
}

TEST(ZentaroDemoPicture, IsAPngWithCorrectChunks) {
  // The first argument is the width and height, 12, as the IHDR checks below confirm.
  const Bytes png = demoPicturePng(12, 200, 100, 50);
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(png.size(), 40U);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // IHDR: width and height 12, 8-bit RGB.
  EXPECT_EQ(png[15], 'R');
  EXPECT_EQ(png[19], 12);
  EXPECT_EQ(png[23], 12);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  // Every PNG ends with the same IEND chunk, CRC included: a check of the CRC code.
  const Bytes iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(iend.begin(), iend.end(), png.end() - 12));
}

TEST(ZentaroDemoWords, LoginsAreAsciiFoldsOfTurkishNames) {
  const struct {
    const char* name;
    const char* login;
  } cases[] = {
      {"Ayşe", "ayse"}, {"İpek Çağlar", "ipekcaglar"}, {"Gülşen", "gulsen"},
      {"IŞIK", "isik"}, {"Öztürk-2", "ozturk2"},       {"Ömer Ünal", "omerunal"},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiLogin(c.name), c.login) << c.name;
}

TEST(ZentaroDemoWords, SameSeedGivesSameProducts) {
  // Two generators with the same seed must give the same 50 products in order. The VAT rate must
  // also always be one of 1, 10 or 20.
  DemoRandom first(7);
  DemoRandom second(7);
  for (int i = 0; i < 50; ++i) {
    const DemoProduct a = demoProduct(first);
    const DemoProduct b = demoProduct(second);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.priceKurus, b.priceKurus);
    EXPECT_TRUE(a.vat == 1 || a.vat == 10 || a.vat == 20) << a.name;
  }
}

// One small demo for the whole suite: generating it is the slow part.
class ZentaroDemo : public ::testing::Test {
 protected:
  // With 60 stock cards and 25 rows per INSERT, each large table needs three statements, so
  // statement splitting is exercised.
  static DemoSize smallSize() {
    DemoSize size;
    size.stockCards = 60;
    size.customers = 40;
    size.staff = 7;
    size.pictureEvery = 10;
    size.rowsPerInsert = 25;  // several INSERT statements per table
    return size;
  }

  // The demo is built once into a temporary folder. The suite then holds one connection to the
  // catalog database and one to the period database.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    location_ = makeZentaroDemo(dir_->path(), smallSize());
    catalog_ = new erp::EmbeddedConnection;
    catalog_->connect({dir_->path().string(), location_.catalogDatabase, "", ""});
    period_ = new erp::EmbeddedConnection;
    period_->connect({dir_->path().string(), location_.periodDatabase, "", ""});
  }

  // Deleted in reverse order of creation, so both connections close before their folder goes.
  static void TearDownTestSuite() {
    delete period_;
    delete catalog_;
    delete dir_;
  }

  // Returns the first column of the first row as a number. If there is no row, it adds a non-fatal
  // failure and returns 0 so the calling expectation still runs.
  static double value(erp::ErpConnection& connection, const std::string& sql) {
    auto rows = connection.open(sql);
    if (!rows->next()) {
      ADD_FAILURE() << "no row: " << sql;
      return 0;
    }
    return rows->number(rows->columns().at(0).name);
  }
  static double value(const std::string& sql) { return value(*period_, sql); }

  // Collects the first column of every row as text, in the order the query returns them.
  static std::vector<std::string> texts(const std::string& sql) {
    std::vector<std::string> out;
    auto rows = period_->open(sql);
    while (rows->next()) out.push_back(rows->firstText());
    return out;
  }

  static test::TempDir* dir_;
  static DemoLocation location_;
  static erp::EmbeddedConnection* catalog_;
  static erp::EmbeddedConnection* period_;
};

test::TempDir* ZentaroDemo::dir_ = nullptr;
DemoLocation ZentaroDemo::location_;
erp::EmbeddedConnection* ZentaroDemo::catalog_ = nullptr;
erp::EmbeddedConnection* ZentaroDemo::period_ = nullptr;

TEST_F(ZentaroDemo, CatalogPointsTheAdapterAtThePeriodDatabase) {
  // The catalog maps a company code and period name to a database name through TBLFIRMALAR and
  // TBLDONEMLER. That name must be the period database the demo reports.
  auto rows =
      catalog_->open("Select DATABASEADI From TBLDONEMLER Where DONEMADI = '" + location_.donemAdi +
                     "' And FIRMAID = (Select ID From TBLFIRMALAR Where FIRMAKODU = '" +
                     location_.firmaAdi + "')");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->text("DATABASEADI"), location_.periodDatabase);
}

// Stock cards, customers and staff follow smallSize. The depot, cash box, bank and flag tables are
// expected to have fixed counts.
TEST_F(ZentaroDemo, TablesHoldTheRequestedCounts) {
  const struct {
    const char* table;
    double rows;
  } cases[] = {
      {"TBLSTOKLAR", 60}, {"TBLCARI", 40},    {"TBLPERSONEL", 7},      {"TBLDEPOLAR", 3},
      {"TBLKASALAR", 2},  {"TBLBANKALAR", 7}, {"TBLBAYRAKKODLARI", 3},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(value(std::string("SELECT COUNT(*) FROM ") + c.table), c.rows) << c.table;
  }
  // Every card has at least one unit row, so 60 is the lower bound for TBLBIRIMLEREX.
  EXPECT_GE(value("SELECT COUNT(*) FROM TBLBIRIMLEREX"), 60);
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLBIRIMMUADILKOD"), 0);
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLSTOKHAREKETTANIMLAR WHERE GIRIS = 1"), 0);
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLSTOKHAREKETTANIMLAR WHERE GIRIS = 0"), 0);
  EXPECT_GT(value("SELECT COUNT(*) FROM IDRESERV"), 0);
  EXPECT_EQ(texts("SELECT BASLIK FROM TBLBELGEBASLIKLARI WHERE MODULID = 9"),
            std::vector<std::string>{"TH"});
}

TEST_F(ZentaroDemo, EveryStockCardHasItsMainUnitWithFactorOne) {
  // Each card's ANABIRIM must name one of its own unit rows with factor 1. Other units such as
  // KOLİ may carry 12 or 24.
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLSTOKLAR S WHERE NOT EXISTS (SELECT 1 FROM "
                         "TBLBIRIMLEREX B WHERE B.KARTNO = S.ANABIRIM AND B.STOKID = S.KARTNO "
                         "AND B.CARPAN = 1)"),
                   0);
  // Sale prices 1 and 4 must be positive, and the purchase price must be positive and below sale
  // price 1.
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE SATISFIYATI1 <= 0 OR "
                         "SATISFIYATI4 <= 0 OR ALISFIYATI1 <= 0 OR ALISFIYATI1 >= SATISFIYATI1"),
                   0);
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE BIRIMADI = N'KOLİ' AND CARPAN IN "
                  "(12, 24)"),
            0);
}

TEST_F(ZentaroDemo, BarcodesAreValidAndUnique) {
  // Main and alternative barcodes are pooled, so uniqueness holds across both tables, not just
  // within each.
  std::vector<std::string> codes = texts("SELECT BARKOD FROM TBLBIRIMLEREX");
  const std::vector<std::string> alternatives = texts("SELECT BARKOD FROM TBLBIRIMMUADILKOD");
  codes.insert(codes.end(), alternatives.begin(), alternatives.end());
  for (const std::string& code : codes) EXPECT_TRUE(validEan13(code)) << code;
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
}

TEST_F(ZentaroDemo, StaffCanLogInAndHaveAWarehouse) {
  const std::vector<std::string> logins = texts("SELECT KULLANICIADI FROM TBLPERSONEL");
  ASSERT_EQ(logins.size(), 7U);
  for (const std::string& login : logins) {
    EXPECT_FALSE(login.empty());
    // asciiLogin must leave a stored log-in unchanged, which holds only if it is already folded
    // ASCII.
    EXPECT_EQ(login, asciiLogin(login)) << "log-ins are plain ASCII";
  }
  EXPECT_EQ(std::set<std::string>(logins.begin(), logins.end()).size(), logins.size());
  // Every staff member must have a depot of 1 or more that exists in TBLDEPOLAR, with DEPOKARTNO
  // equal to DEPO.
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLPERSONEL P WHERE P.DEPO < 1 OR P.DEPOKARTNO <> "
                         "P.DEPO OR NOT EXISTS (SELECT 1 FROM TBLDEPOLAR D WHERE D.KARTNO = "
                         "P.DEPO)"),
                   0);
  auto first = period_->open(
      "SELECT AD, SOYAD, PASSWORD FROM TBLPERSONEL WHERE KULLANICIADI = "
      "'ayse'");
  ASSERT_TRUE(first->next());
  EXPECT_EQ(first->text("AD"), "Ayşe");
  EXPECT_EQ(first->text("SOYAD"), "Yılmaz");
  EXPECT_EQ(first->text("PASSWORD"), "1234");
}

TEST_F(ZentaroDemo, TurkishLettersAreStoredExactly) {
  EXPECT_EQ(texts("SELECT ACIKLAMA FROM TBLDEPOLAR WHERE KARTNO = 2"),
            std::vector<std::string>{"Şube Depo"});
  EXPECT_EQ(texts("SELECT BANKAADI FROM TBLBANKALAR WHERE KARTNO = 2"),
            std::vector<std::string>{"İş Bankası"});
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLCARI WHERE ULKE = N'TÜRKİYE'"), 0);
}

// Each card's GIREN and CIKAN must equal the sums in STOKDURUMU. Each customer's BAKIYE, rounded
// to 2 places, must equal debit minus credit in CARIDOKUM.
TEST_F(ZentaroDemo, StoredTotalsAgreeWithTheViews) {
  // Recomputing as the adapter does after a posting must change nothing.
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLSTOKLAR S WHERE ISNULL(S.GIREN, 0) <> "
                         "ISNULL((SELECT SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO = S.KARTNO), "
                         "0) OR ISNULL(S.CIKAN, 0) <> ISNULL((SELECT SUM(CIKAN) FROM STOKDURUMU "
                         "WHERE STOKKARTNO = S.KARTNO), 0)"),
                   0);
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLCARI C WHERE ROUND(ISNULL(C.BAKIYE, 0) - "
                         "ISNULL((SELECT SUM(CARIBORC) - SUM(CARIALACAK) FROM CARIDOKUM WHERE "
                         "CARIID = C.KARTNO), 0), 2) <> 0"),
                   0);
  EXPECT_GT(value("SELECT COUNT(*) FROM TBLCARI WHERE BAKIYE <> 0"), 0);
  // The stock in all depots must add up to the total entered across all cards.
  EXPECT_DOUBLE_EQ(value("SELECT SUM(DEPO) FROM DEPOSTOKDURUMU"),
                   value("SELECT SUM(GIREN) FROM TBLSTOKLAR"));
}

TEST_F(ZentaroDemo, SomeCardsCarryAPngPicture) {
  // A picture on every 10th of 60 cards gives 6. Card 1 is expected to have one, so the count
  // starts at the first card.
  EXPECT_DOUBLE_EQ(value("SELECT COUNT(*) FROM TBLSTOKLAR WHERE DATALENGTH(RESIM) > 0"), 6);
  auto rows = period_->open("SELECT RESIM FROM TBLSTOKLAR WHERE KARTNO = 1");
  ASSERT_TRUE(rows->next());
  const Bytes picture = rows->blob("RESIM");
  ASSERT_GT(picture.size(), 8U);
  // Bytes 1–3 of a PNG are the letters of its signature.
  EXPECT_EQ(picture[1], 'P');
  EXPECT_EQ(picture[2], 'N');
  EXPECT_EQ(picture[3], 'G');
}

// A second build of the same size in another folder must give the same names and barcodes in
// KARTNO order.
TEST_F(ZentaroDemo, SameSizeGivesTheSameDatabase) {
  test::TempDir other;
  makeZentaroDemo(other.path(), smallSize());
  erp::EmbeddedConnection again;
  again.connect({other.path().string(), location_.periodDatabase, "", ""});
  for (const char* sql : {"SELECT CINSI FROM TBLSTOKLAR ORDER BY KARTNO",
                          "SELECT BARKOD FROM TBLBIRIMLEREX ORDER BY KARTNO",
                          "SELECT FIRMAADI FROM TBLCARI ORDER BY KARTNO"}) {
    std::vector<std::string> fresh;
    auto rows = again.open(sql);
    while (rows->next()) fresh.push_back(rows->firstText());
    EXPECT_EQ(fresh, texts(sql)) << sql;
  }
}

// The second build into the same folder, with 3 cards, must replace the first build's 5 rather
// than add to them.
TEST_F(ZentaroDemo, MakingItAgainReplacesTheOldDatabases) {
  test::TempDir other;
  DemoSize size = smallSize();
  size.stockCards = 5;
  makeZentaroDemo(other.path(), size);
  size.stockCards = 3;
  const DemoLocation location = makeZentaroDemo(other.path(), size);
  erp::EmbeddedConnection again;
  again.connect({other.path().string(), location.periodDatabase, "", ""});
  EXPECT_DOUBLE_EQ(value(again, "SELECT COUNT(*) FROM TBLSTOKLAR"), 3);
}

}  // namespace
}  // namespace zt::adapters
