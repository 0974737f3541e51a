/*
 * Tests how the ZENTARO adapter posts trade documents (ReadFatura) and warehouse documents
 * (ReadDepoHareket). The shared helpers build wire blocks, and SetUp seeds two stock cards with
 * units and a customer. Each trade kind must land in its own TBL…BASLIK/…HAREKET pair. The tests
 * cover card numbers that respect IDRESERV, exact storage of quotes and Turkish letters, unit
 * conversion under BIRIMDONUSTUR, recomputed stock totals and balances, and rollback with a
 * HATALI.SQL file inside a PostingFrame. For warehouse documents they check B-prefixed document
 * numbers, four-decimal quantities, and which stock total a movement type raises.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "common/document_blocks.h"
#include "common/wire_date.h"
#include "server/adapters/posting_frame.h"
#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

using adapters::TDepoHareketTip;
using adapters::TFaturaTip;

const double kDocumentDate = wire::toWireDate({2026, 3, 14, 0, 0, 0, 0});
const double kRecordedAt = wire::toWireDate({2026, 3, 14, 9, 45, 30, 0});

// Every line gets VAT 10 regardless of the stock card.
wire::TFaturaSatirRec saleLine(std::int32_t stock, std::int32_t unit, double quantity,
                               double price) {
  wire::TFaturaSatirRec line;
  line.STOKID = stock;
  line.BIRIMID = unit;
  line.MIKTARI = quantity;
  line.FIYATI = price;
  line.KDV = 10;
  return line;
}

// The header total is the sum of quantity × price. Lines (3 × 2) and (1 × 9.5) give 15.5, the
// value the kind test expects.
wire::TradeDocumentBlock invoice(std::vector<wire::TFaturaSatirRec> lines) {
  wire::TradeDocumentBlock block;
  block.header.CARIID = 1;
  block.header.BELGENO = "A-1";
  block.header.TARIH = kDocumentDate;
  block.header.VADE = kDocumentDate;
  block.header.KAYITTARIHI = kRecordedAt;
  block.header.DEPOID = 1;
  block.header.PERSONELID = 2;
  block.header.AY = 3;
  block.header.YIL = 2026;
  for (const auto& line : lines) block.header.TUTARI += line.MIKTARI * line.FIYATI;
  block.lines = std::move(lines);
  return block;
}

template <class Block>
Bytes bytesOf(const Block& block) {
  Bytes bytes;
  wire::appendBlock(bytes, block);
  return bytes;
}

class ZentaroDocumentTest : public ZentaroAdapterTest {
 protected:
  // Stock 1 has unit 10 (ADET, factor 1) and unit 11 (KOLİ, factor 12). Stock 2 has only unit 20
  // at sale price 9.5. The MALIYET values 1.5 and 7 are what lines copy as cost.
  void SetUp() override {
    ZentaroAdapterTest::SetUp();
    exec(
        "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, DELETED, KDV, ANABIRIM, MALIYET) Values "
        "(1, N'S1', N'Süt', 0, 10, 10, 1.5), (2, N'S2', N'Çay', 0, 20, 20, 7)");
    exec(
        "Insert Into TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1) "
        "Values (10, 1, N'1', N'ADET', 1, 2), (11, 1, N'2', N'KOLİ', 12, 24), (20, 2, N'3', "
        "N'ADET', 1, 9.5)");
    exec(
        "Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, DELETED, BAKIYE) Values (1, N'C1', "
        "N'Müşteri', 0, 0)");
  }
};

TEST_F(ZentaroDocumentTest, SalesInvoicesGetConsecutiveCardNumbersAboveReservations) {
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 10, 1, 2)})));
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 10, 1, 2)})));
  EXPECT_EQ(rows("Select KARTNO From TBLSATFATBASLIK Order By KARTNO"),
            (std::vector<std::string>{"1", "2"}));
  // Only the module 12 reservation of card 40 applies to sales invoices, so the next card is 41.
  // Module 13's 90 must not raise it.
  exec("Insert Into IDRESERV (MODULID, KARTNO, BELGENO) Values (12, 40, N''), (13, 90, N'')");
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 10, 1, 2)})));
  EXPECT_EQ(integer("Select MAX(KARTNO) From TBLSATFATBASLIK"), 41);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATHAREKET Where FATURAID = 41"), 1);
}

struct KindCase {
  TFaturaTip tip;
  const char* part;
  bool waybill;
};

class ZentaroDocumentKindTest : public ZentaroDocumentTest,
                                public ::testing::WithParamInterface<KindCase> {};

TEST_P(ZentaroDocumentKindTest, PostsIntoTheTablesOfItsKind) {
  const std::string part = GetParam().part;
  adapter().ReadFatura(GetParam().tip,
                       bytesOf(invoice({saleLine(1, 10, 3, 2), saleLine(2, 20, 1, 9.5)})));
  EXPECT_EQ(rows("Select KARTNO, BELGENO, CARIID, DEPOID, PERSONELID, DOVIZID, DELETED From TBL" +
                 part + "BASLIK"),
            (std::vector<std::string>{"1|A-1|1|1|2|0|0"}));
  EXPECT_EQ(number("Select TUTARI From TBL" + part + "BASLIK"), 15.5);
  EXPECT_EQ(number("Select CARIDOVIZTUTARI From TBL" + part + "BASLIK"), 15.5);
  EXPECT_EQ(rows("Select FATURAID, STOKID, BIRIMID, SIRANO, DEPOID, PERSONEL From TBL" + part +
                 "HAREKET Order By SIRANO"),
            (std::vector<std::string>{"1|1|10|0|1|2", "1|2|20|1|1|2"}));
  EXPECT_EQ(number("Select MALIYET From TBL" + part + "HAREKET Where SIRANO = 1"), 7);
  // Only the two waybill kinds are checked to start with FATURALASTI 0.
  if (GetParam().waybill) {
    EXPECT_EQ(integer("Select FATURALASTI From TBL" + part + "BASLIK"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ZentaroAllKinds, ZentaroDocumentKindTest,
                         ::testing::Values(KindCase{TFaturaTip::ftAlis, "ALFAT", false},
                                           KindCase{TFaturaTip::ftSatis, "SATFAT", false},
                                           KindCase{TFaturaTip::ftAlisIade, "ALFATIADE", false},
                                           KindCase{TFaturaTip::ftSatisIade, "SATFATIADE", false},
                                           KindCase{TFaturaTip::ftAlisIrsaliye, "ALIRS", true},
                                           KindCase{TFaturaTip::ftSatisIrsaliye, "SATIRS", true},
                                           KindCase{TFaturaTip::ftAlinanSiparis, "ALSIP", false},
                                           KindCase{TFaturaTip::ftVerilenSiparis, "VERSIP", false}),
                         [](const auto& testCase) { return std::string(testCase.param.part); });

TEST_F(ZentaroDocumentTest, QuotesAndTurkishLettersAreStoredExactly) {
  auto block = invoice({saleLine(1, 10, 1, 2)});
  // The values mix single and double quotes, doubled quotes, a semicolon and "--". All must
  // round-trip unchanged, with dates intact to the second.
  block.header.BELGENO = "Ğ'1\"ş";
  block.header.ACIKLAMA = "Çağrı'nın ''özel'' İşi; --";
  block.header.OZELKOD1 = "ı'İ";
  block.header.OZELKOD2 = "ö'Ö";
  block.header.OZELKOD3 = "ü'Ü";
  block.header.OZELKOD4 = "ş'Ş";
  block.header.OZELKOD5 = "ç'Ç ğ'Ğ";
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(block));
  EXPECT_EQ(
      rows("Select BELGENO, ACIKLAMA, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5 "
           "From TBLSATFATBASLIK"),
      (std::vector<std::string>{"Ğ'1\"ş|Çağrı'nın ''özel'' İşi; --|ı'İ|ö'Ö|ü'Ü|ş'Ş|ç'Ç ğ'Ğ"}));
  EXPECT_EQ(dateTime("Select TARIH From TBLSATFATBASLIK"), kDocumentDate);
  EXPECT_EQ(dateTime("Select KAYITTARIHI From TBLSATFATBASLIK"), kRecordedAt);
}

TEST_F(ZentaroDocumentTest, InvoiceWithAMissingStockCardPostsNothing) {
  // Stock 99 does not exist. Outside a posting frame a failing batch leaves its header behind, so
  // the empty header table shows the missing card is caught before the batch runs.
  const Bytes document = bytesOf(invoice({saleLine(1, 10, 1, 2), saleLine(99, 10, 1, 2)}));
  EXPECT_THROW(adapter().ReadFatura(TFaturaTip::ftSatis, document), erp::ErpError);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATBASLIK"), 0);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATHAREKET"), 0);
}

TEST_F(ZentaroDocumentTest, StreamWithoutALinePostsNothing) {
  Bytes headerOnly;
  // Only a header record is encoded, with no line count to follow, and nothing may be posted.
  wire::appendRecord(headerOnly, invoice({}).header);
  adapter().ReadFatura(TFaturaTip::ftSatis, headerOnly);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATBASLIK"), 0);
}

TEST_F(ZentaroDocumentTest, InvoiceRecomputesStockTotalsAndBalances) {
  // The purchase adds 10 main units. The sale is 2 KOLİ of factor 12, so CIKAN must grow by 24,
  // not 2. The balance is 2 × 24 = 48 debit minus the 10 credit, which is 38.
  adapter().ReadFatura(TFaturaTip::ftAlis, bytesOf(invoice({saleLine(1, 10, 10, 1)})));
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 11, 2, 24)})));
  EXPECT_EQ(number("Select GIREN From TBLSTOKLAR Where KARTNO = 1"), 10);
  EXPECT_EQ(number("Select CIKAN From TBLSTOKLAR Where KARTNO = 1"), 24);
  EXPECT_EQ(number("Select BAKIYE From TBLCARI Where KARTNO = 1"),
            number("Select SUM(CARIBORC - CARIALACAK) From CARIDOKUM Where CARIID = 1"));
  EXPECT_EQ(number("Select BAKIYE From TBLCARI Where KARTNO = 1"), 48 - 10);
}

TEST_F(ZentaroDocumentTest, UnitConversionPostsTheMainUnit) {
  writeSettings("BIRIMDONUSTUR=1\n");
  // With BIRIMDONUSTUR=1, 2 KOLİ at 24 are posted as 24 ADET at 2: quantity × 12 and price ÷ 12,
  // so the line total stays 48.
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 11, 2, 24)})));
  EXPECT_EQ(rows("Select BIRIMID From TBLSATFATHAREKET"), (std::vector<std::string>{"10"}));
  EXPECT_EQ(number("Select MIKTARI From TBLSATFATHAREKET"), 24);
  EXPECT_EQ(number("Select FIYATI From TBLSATFATHAREKET"), 2);
}

TEST_F(ZentaroDocumentTest, WithoutUnitConversionTheLineKeepsItsUnit) {
  adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 11, 2, 24)})));
  EXPECT_EQ(rows("Select BIRIMID From TBLSATFATHAREKET"), (std::vector<std::string>{"11"}));
  EXPECT_EQ(number("Select MIKTARI From TBLSATFATHAREKET"), 2);
}

// The lines fail after the header went in. Run alone, the batch leaves the header behind, as
// SQL Server does outside a transaction; in the posting frame nothing of it stays.
TEST_F(ZentaroDocumentTest, FailingBatchLeavesNothingInsideThePostingFrame) {
  // Dropping the line table makes the lines fail after the header insert. The first run, outside a
  // frame, keeps its header. The header and any old HATALI.SQL are cleared so the frame's own
  // effects can be checked.
  exec("DROP TABLE TBLSATFATHAREKET");
  const Bytes block = bytesOf(invoice({saleLine(1, 10, 1, 2)}));
  adapter().ReadFatura(TFaturaTip::ftSatis, block);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATBASLIK"), 1);
  exec("Delete From TBLSATFATBASLIK");
  std::filesystem::remove(folder() / "HATALI.SQL");

  {
    adapters::PostingFrame frame(adapter());
    EXPECT_THROW(adapter().ReadFatura(TFaturaTip::ftSatis, block), adapters::FailedBatch);
  }
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATBASLIK"), 0);
  EXPECT_TRUE(std::filesystem::exists(folder() / "HATALI.SQL"));
}

// A unit look-up that fails must not post the line in its own unit as if it were the main one.
TEST_F(ZentaroDocumentTest, AFailingUnitConversionReadAbortsThePostingBeforeItsBatch) {
  writeSettings("BIRIMDONUSTUR=1\n");
  exec("DROP TABLE TBLBIRIMLEREX");
  // The view keeps only KARTNO and CARPAN of the unit table, so the conversion read fails.
  // FailedBatch and two empty tables show the adapter stops before sending the batch.
  exec("CREATE VIEW TBLBIRIMLEREX AS SELECT 10 AS KARTNO, 1 AS CARPAN UNION ALL SELECT 11, 12");
  {
    adapters::PostingFrame frame(adapter());
    EXPECT_THROW(adapter().ReadFatura(TFaturaTip::ftSatis, bytesOf(invoice({saleLine(1, 11, 2, 24)}))),
                 adapters::FailedBatch);
  }
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATBASLIK"), 0);
  EXPECT_EQ(integer("Select COUNT(*) From TBLSATFATHAREKET"), 0);
}

// The kind number is carried in the header's CARIID. Each line's unit is stock × 10, matching the
// seeded units 10 and 20. Depot 1 is the source and GIRDEPOID 2 the target.
wire::WarehouseDocumentBlock warehouseDocument(std::int32_t kind,
                                               std::vector<std::pair<int, double>> lines) {
  wire::WarehouseDocumentBlock block;
  block.header.CARIID = kind;
  block.header.DEPOID = 1;
  block.header.GIRDEPOID = 2;
  block.header.TARIH = kDocumentDate;
  block.header.VADE = kDocumentDate;
  block.header.KAYITTARIHI = kRecordedAt;
  block.header.AY = 3;
  block.header.YIL = 2026;
  for (const auto& [stock, quantity] : lines) {
    wire::TDepoSatirRec line;
    line.STOKID = stock;
    line.BIRIMID = stock * 10;
    line.MIKTARI = quantity;
    block.lines.push_back(line);
  }
  return block;
}

TEST_F(ZentaroDocumentTest, FirstWarehouseTransferIsB00000001) {
  adapter().ReadDepoHareket(TDepoHareketTip::dhtDepoHareket,
                            bytesOf(warehouseDocument(0, {{1, 2.5}, {2, 1}})));
  EXPECT_EQ(rows("Select BELGENO, KARTNO, DEPOID, GIRDEPOID From TBLDEPOHAREKETBASLIK"),
            (std::vector<std::string>{"B00000001|1|1|2"}));
  EXPECT_EQ(rows("Select SIRANO, STOKID, BIRIMID From TBLDEPOHAREKETHAREKET Order By SIRANO"),
            (std::vector<std::string>{"0|1|10", "1|2|20"}));
  EXPECT_EQ(number("Select KDV From TBLDEPOHAREKETHAREKET Where SIRANO = 1"), 20);
  EXPECT_EQ(number("Select FIYATI From TBLDEPOHAREKETHAREKET Where SIRANO = 1"), 9.5);
  EXPECT_EQ(number("Select MIKTARI From TBLDEPOHAREKETHAREKET Where SIRANO = 0"), 2.5);
  // Transfers leave the stock totals alone.
  EXPECT_EQ(text("Select ISNULL(GIREN, 0) + ISNULL(CIKAN, 0) From TBLSTOKLAR Where KARTNO = 1"),
            "0");
}

// The terminal counts in steps of 0.0001; the ERP keeps what it was sent, in every kind.
TEST_F(ZentaroDocumentTest, WarehouseQuantitiesKeepTheirFourthDecimal) {
  // Movement definition 4 is marked as an entry, so the stock movement run raises GIREN. Zeroing
  // the totals first makes the final values equal that one run's quantities.
  exec("Insert Into TBLSTOKHAREKETTANIMLAR (ID, ACIKLAMA, GIRIS) Values (4, N'Giriş', 1)");
  exec("Update TBLSTOKLAR Set GIREN = 0, CIKAN = 0");
  const struct {
    TDepoHareketTip kind;
    const char* lines;
  } kinds[] = {
      {TDepoHareketTip::dhtDepoHareket, "TBLDEPOHAREKETHAREKET"},
      {TDepoHareketTip::dhtDepoKabul, "TBLDEPOKABULHAREKET"},
      {TDepoHareketTip::dhtStokHareket, "TBLSTOKHAREKETHAREKET"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.lines);
    adapter().ReadDepoHareket(k.kind, bytesOf(warehouseDocument(4, {{1, 0.0004}, {2, 2.5555}})));
    const std::string table = k.lines;
    EXPECT_DOUBLE_EQ(number("Select MIKTARI From " + table + " Where SIRANO = 0"), 0.0004);
    EXPECT_DOUBLE_EQ(number("Select MIKTARI From " + table + " Where SIRANO = 1"), 2.5555);
  }
  // The stock movement raised the totals by the same quantities.
  EXPECT_DOUBLE_EQ(number("Select GIREN From TBLSTOKLAR Where KARTNO = 1"), 0.0004);
  EXPECT_DOUBLE_EQ(number("Select GIREN From TBLSTOKLAR Where KARTNO = 2"), 2.5555);
}

TEST_F(ZentaroDocumentTest, WarehouseNumbersCountOnlyNumbersStartingWithB) {
  // Among the existing numbers only B00000041 counts. The X prefix, non-digit, decimal, exponent,
  // negative and over-long values are skipped, so the next number is B00000042 and the card is 12,
  // one above the highest KARTNO 11.
  exec(
      "Insert Into TBLDEPOKABULBASLIK (KARTNO, BELGENO, DELETED) Values (5, N'B00000041', 0), "
      "(6, N'X00000900', 0), (7, N'Bozuk', 0), (8, N'B12.5', 0), (9, N'B1e5', 0), "
      "(10, N'B-7', 0), (11, N'B9999999999', 0)");
  adapter().ReadDepoHareket(TDepoHareketTip::dhtDepoKabul, bytesOf(warehouseDocument(0, {{1, 1}})));
  EXPECT_EQ(text("Select BELGENO From TBLDEPOKABULBASLIK Where KARTNO = 12"), "B00000042");
}

struct MovementCase {
  const char* name;
  int giris;
  double giren;
  double cikan;
};

class ZentaroStockMovementTest : public ZentaroDocumentTest,
                                 public ::testing::WithParamInterface<MovementCase> {};

TEST_P(ZentaroStockMovementTest, MovementTypeDecidesWhichTotalGrows) {
  // GIRIS 1 makes the movement raise GIREN and 0 makes it raise CIKAN.
  exec("Insert Into TBLSTOKHAREKETTANIMLAR (ID, ACIKLAMA, GIRIS) Values (4, N'Sayım', " +
       std::to_string(GetParam().giris) + ")");
  // Stock 1 starts with GIREN 1 and a NULL CIKAN. For "In", GIREN becomes 1 + 2.5 = 3.5 and CIKAN
  // 0. For "Out", GIREN stays 1 and CIKAN becomes 2.5.
  exec("Update TBLSTOKLAR Set GIREN = 1, CIKAN = NULL Where KARTNO = 1");
  adapter().ReadDepoHareket(TDepoHareketTip::dhtStokHareket,
                            bytesOf(warehouseDocument(4, {{1, 2.5}, {2, 3}})));
  EXPECT_EQ(number("Select ISNULL(GIREN, 0) From TBLSTOKLAR Where KARTNO = 1"),
            1 + GetParam().giren * 2.5);
  EXPECT_EQ(number("Select ISNULL(CIKAN, 0) From TBLSTOKLAR Where KARTNO = 1"),
            GetParam().cikan * 2.5);
  // Stock 2 starts at zero, so its net is +3 for an entry and -3 for an exit.
  EXPECT_EQ(number("Select ISNULL(GIREN, 0) - ISNULL(CIKAN, 0) From TBLSTOKLAR Where KARTNO = 2"),
            (GetParam().giren - GetParam().cikan) * 3);
  EXPECT_EQ(rows("Select BELGENO, ISLEMTIPI From TBLSTOKHAREKETBASLIK"),
            (std::vector<std::string>{"B00000001|4"}));
}

INSTANTIATE_TEST_SUITE_P(ZentaroDirections, ZentaroStockMovementTest,
                         ::testing::Values(MovementCase{"In", 1, 1, 0},
                                           MovementCase{"Out", 0, 0, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zt::test
