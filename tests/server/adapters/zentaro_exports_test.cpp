/*
 * Tests the Zentaro adapter's export streams against a test database. Tests fill tables through
 * exec, have the adapter write a stream into a byte block, and decode the block back into wire
 * records to check counts, order and values. Paged streams take the last key received as text.
 * Settings written with writeSettings narrow which customers, stock cards and units are sent.
 * keysOf reduces a decoded block to one integer per record, so paging and filter results compare
 * as plain lists.
 */
#include <string>
#include <vector>

#include "common/master_records.h"
#include "common/picture_block.h"
#include "common/wire_date.h"
#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

// "Insert Into TBLSTOKLAR ..." for cards first..last (code "S" + number), not deleted.
std::string stockCards(int first, int last) {
  // The card number also fills the code, the name and ANABIRIM, so stockCards(1, 2) appends (1,
  // N'S1', N'Ürün 1', 0, 1), (2, N'S2', N'Ürün 2', 0, 2); callers pass first <= last so that at
  // least one row follows Values.
  std::string sql = "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, DELETED, ANABIRIM) Values ";
  for (int card = first; card <= last; ++card) {
    if (card != first) sql += ", ";
    const std::string number = std::to_string(card);
    sql += "(" + number + ", N'S" + number + "', N'Ürün " + number + "', 0, " + number + ")";
  }
  return sql;
}

template <class R>
std::vector<std::int32_t> keysOf(const Bytes& block, std::int32_t R::*key) {
  std::vector<std::int32_t> keys;
  for (const R& record : decodeAll<R>(block)) keys.push_back(record.*key);
  return keys;
}

TEST_F(ZentaroAdapterTest, StockCardsComeInPagesOf128AboveTheKey) {
  // 130 live cards plus deleted card 131 let the second page show both the 128-row limit and that
  // deleted cards are left out.
  exec(stockCards(1, 130));
  exec("Insert Into TBLSTOKLAR (KARTNO, STOKKODU, DELETED) Values (131, N'X', 1)");
  struct Page {
    const char* key;
    std::size_t count;
    std::int32_t first;
  };
  // Each key is the last card already received. Key 0 gives cards 1 to 128, key 128 gives only 129
  // and 130 because 131 is deleted, and key 130 gives nothing. Keys that are not plain numbers,
  // one of them carrying SQL text, give an empty page rather than extra rows.
  for (const Page page : {Page{"0", 128, 1}, Page{"128", 2, 129}, Page{"130", 0, 0},
                          Page{"abc", 0, 0}, Page{"0 Or 1=1", 0, 0}}) {
    Bytes block;
    adapter().CreateStokStream(block, page.key);
    const auto keys = keysOf(block, &wire::TStokRec::KARTNO);
    ASSERT_EQ(keys.size(), page.count) << page.key;
    // An empty page has no first key to compare, so only its count is asserted.
    if (page.count == 0) continue;
    EXPECT_EQ(keys.front(), page.first) << page.key;
    // Each key must be one more than the one before, so a page comes in ascending card order with
    // no gaps.
    for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(keys[i], keys[i - 1] + 1);
  }
}

TEST_F(ZentaroAdapterTest, StockCardColumnsFillTheRecordByName) {
  // DateFormat DMY makes '03.02.2026' read as 3 February, which the date check below expects; the
  // doubled quote inside the name literal is stored as a single quote.
  exec(
      "Set DateFormat DMY;\n"
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, DELETED, KDV, ANABIRIM, GIREN, CIKAN, "
      "GRUPADI, ETKENMADDE, KAYITTARIHI, MALIYET) Values (5, N'Ç-01', N'Şeker 1 kg ''toz''', 0, "
      "10, 50, 12.5, 2.25, N'GIDA', N'Tatlı', '03.02.2026 10:30:00', 19.9);");
  Bytes block;
  adapter().CreateStokStream(block, "0");
  const auto cards = decodeAll<wire::TStokRec>(block);
  ASSERT_EQ(cards.size(), 1u);
  const wire::TStokRec& card = cards[0];
  EXPECT_EQ(card.STOKKODU, "Ç-01");
  EXPECT_EQ(card.CINSI, "Şeker 1 kg 'toz'");
  EXPECT_EQ(card.KDV, 10);
  EXPECT_EQ(card.ANABIRIM, 50);
  EXPECT_DOUBLE_EQ(card.GIREN, 12.5);
  EXPECT_DOUBLE_EQ(card.CIKAN, 2.25);
  EXPECT_EQ(card.GRUPADI, "GIDA");
  EXPECT_EQ(card.ETKENMADDE, "Tatlı");
  EXPECT_DOUBLE_EQ(card.MALIYET, 19.9);
  EXPECT_EQ(wire::fromWireDate(card.KAYITTARIHI), (wire::CivilDateTime{2026, 2, 3, 10, 30, 0, 0}));
}

// One record serves every row of a page: nothing of a row may reach the next one.
TEST_F(ZentaroAdapterTest, EachCardCarriesOnlyItsOwnValues) {
  // Card 1 fills many columns while card 2 sets only its code, so any value of card 1 left in the
  // shared record would surface in card 2's empty or zero fields.
  exec(
      "Set DateFormat DMY;\n"
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, DELETED, KDV, GIREN, GRUPADI, "
      "KAYITTARIHI) Values (1, N'UZUN-KOD-1234567890', N'Uzun bir stok adı, kırk harften de "
      "uzun olsun', 0, 18, 3.5, N'GIDA', '03.02.2026 10:30:00');\n"
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, DELETED) Values (2, N'K', 0);");
  Bytes block;
  adapter().CreateStokStream(block, "0");
  const auto cards = decodeAll<wire::TStokRec>(block);
  ASSERT_EQ(cards.size(), 2u);
  // The 45-character name must arrive whole.
  EXPECT_EQ(cards[0].CINSI, "Uzun bir stok adı, kırk harften de uzun olsun");
  EXPECT_EQ(cards[1].STOKKODU, "K");
  EXPECT_EQ(cards[1].CINSI, "");
  EXPECT_EQ(cards[1].GRUPADI, "");
  EXPECT_EQ(cards[1].KDV, 0);
  EXPECT_DOUBLE_EQ(cards[1].GIREN, 0);
  EXPECT_DOUBLE_EQ(cards[1].KAYITTARIHI, 0);
}

TEST_F(ZentaroAdapterTest, TableWithoutAColumnOfTheRecordFailsTheExport) {
  // The rebuilt table lacks columns of the depot record, so the export must throw erp::ErpError
  // instead of sending records.
  exec("DROP TABLE TBLDEPOLAR");
  exec(
      "CREATE TABLE TBLDEPOLAR (KARTNO INT NOT NULL, KOD NVARCHAR(64), ACIKLAMA NVARCHAR(255), "
      "DELETED INT)");
  exec("Insert Into TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) Values (1, N'M', N'Merkez', 0)");
  Bytes block;
  EXPECT_THROW(adapter().CreateDepoStream(block), erp::ErpError);
}

TEST_F(ZentaroAdapterTest, UnitsArePagedByTheirOwnNumberAndFollowLiveStockCards) {
  exec(stockCards(1, 2));
  exec("Insert Into TBLSTOKLAR (KARTNO, STOKKODU, DELETED) Values (3, N'S3', 1)");
  // Units 10 and 11 belong to card 1, 12 to card 2 and 13 to deleted card 3, so the first page
  // keeps three units and drops 13.
  exec(
      "Insert Into TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1) Values "
      "(10, 1, N'111', N'ADET', 1, 2.5), (11, 1, N'112', N'KOLİ', 12, 30), (12, 2, N'121', "
      "N'ADET', 1, 4), (13, 3, N'131', N'ADET', 1, 9)");
  Bytes first;
  adapter().CreateBirimStream(first, "0");
  const auto units = decodeAll<wire::TBirimRec>(first);
  ASSERT_EQ(units.size(), 3u);
  // units[1] is unit 11: its EXTERNALDBIND, the paging key, equals its own KARTNO.
  EXPECT_EQ(units[1].EXTERNALDBIND, 11);
  EXPECT_EQ(units[1].KARTNO, 11);
  EXPECT_EQ(units[1].STOKID, 1);
  EXPECT_EQ(units[1].BIRIMADI, "KOLİ");
  EXPECT_DOUBLE_EQ(units[1].CARPAN, 12);
  EXPECT_DOUBLE_EQ(units[1].SATISFIYATI1, 30);
  Bytes next;
  adapter().CreateBirimStream(next, "11");
  EXPECT_EQ(keysOf(next, &wire::TBirimRec::EXTERNALDBIND), std::vector<std::int32_t>{12});
}

// An ERP whose unit table has a column of the key's name: the terminal still pages by the unit's
// own number, or it would repeat and skip units.
TEST_F(ZentaroAdapterTest, UnitsArePagedByTheirOwnNumberAlsoWhenTheTableHasTheKeyColumn) {
  exec(stockCards(1, 2));
  exec("ALTER TABLE TBLBIRIMLEREX ADD EXTERNALDBIND INT");
  // If the column's values 500, 5 and NULL were the keys, asking after 10 would return only the
  // unit holding 500, repeating unit 10 and skipping 11 and 12.
  exec(
      "Insert Into TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN, EXTERNALDBIND) Values "
      "(10, 1, N'111', N'ADET', 1, 500), (11, 1, N'112', N'KOLİ', 12, 5), (12, 2, N'121', "
      "N'ADET', 1, NULL)");
  Bytes first;
  adapter().CreateBirimStream(first, "0");
  EXPECT_EQ(keysOf(first, &wire::TBirimRec::EXTERNALDBIND),
            (std::vector<std::int32_t>{10, 11, 12}));
  Bytes next;
  adapter().CreateBirimStream(next, "10");
  EXPECT_EQ(keysOf(next, &wire::TBirimRec::EXTERNALDBIND), (std::vector<std::int32_t>{11, 12}));
}

TEST_F(ZentaroAdapterTest, CustomersAreSentAsNoEInvoiceCustomers) {
  // Customer 2 is deleted and must be left out, while customer 1's balance passes through
  // unchanged.
  exec(
      "Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, DELETED, BAKIYE) Values (1, N'C1', N'Öz "
      "Gıda', 0, 150.75), (2, N'C2', N'Silinmiş', 1, 0)");
  Bytes block;
  adapter().CreateCariStream(block, "0");
  const auto customers = decodeAll<wire::TCariRec>(block);
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers[0].FIRMAADI, "Öz Gıda");
  EXPECT_DOUBLE_EQ(customers[0].BAKIYE, 150.75);
  EXPECT_EQ(customers[0].EFATURACARI, 0);
}

// In each scenario, name becomes the test name and settings is the text written before the export.
// keys are the KARTNO values expected, in stream order.
struct FilterCase {
  const char* name;
  const char* settings;
  bool customers;  // else stock cards
  std::vector<std::int32_t> keys;
};

class ZentaroFilterTest : public ZentaroAdapterTest,
                          public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ZentaroFilterTest, DownloadsOnlyTheRowsThatPassTheFilterColumn) {
  writeSettings(GetParam().settings);
  // Every case inserts the same three customers and three cards, so the settings alone decide
  // which keys come back.
  exec(
      "Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, GRUPADI, SEHIR, KOD3, "
      "DELETED) Values (1, N'M1', N'Ay', N'Ay Ltd', N'MARKET', N'İZMİR', N'K', 0), (2, N'B1', "
      "N'Su', N'Su AŞ', N'BAKKAL', N'ANKARA', N'X', 0), (3, N'M2', N'Ok', N'Ok''s', N'MARKET', "
      "N'ANKARA', N'K', 0)");
  exec(
      "Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI, ETKENMADDE, GRUPADI, KOD5, DELETED) "
      "Values (1, N'A-1', N'Çay', N'İÇECEK', N'SICAK', N'Z', 0), (2, N'B-1', N'Kahve', N'İÇECEK', "
      "N'SICAK', N'Y', 0), (3, N'A-2', N'Su', N'SU', N'SOĞUK', N'Z', 0)");
  Bytes block;
  if (GetParam().customers) {
    adapter().CreateCariStream(block, "0");
    EXPECT_EQ(keysOf(block, &wire::TCariRec::KARTNO), GetParam().keys);
  } else {
    adapter().CreateStokStream(block, "0");
    EXPECT_EQ(keysOf(block, &wire::TStokRec::KARTNO), GetParam().keys);
  }
}

// The expected keys follow from the rows above. VALUE M passes codes M1 and M2, and ahv matches
// inside Kahve. 's matches the title Ok's without breaking the query. K under CustomerCode3 leaves
// only customer 2, whose KOD3 is X. FIELD 40, which has no column, filters nothing.
INSTANTIATE_TEST_SUITE_P(
    ZentaroColumns, ZentaroFilterTest,
    ::testing::Values(
        FilterCase{"CustomerCode", "[CARIFILTRE]\nOP=0\nFIELD=0\nVALUE=M\n", true, {1, 3}},
        FilterCase{"CustomerGroup", "[CARIFILTRE]\nOP=4\nFIELD=3\nVALUE=BAKKAL\n", true, {2}},
        FilterCase{"CustomerCode3", "[CARIFILTRE]\nOP=5\nFIELD=6\nVALUE=K\n", true, {2}},
        FilterCase{"CustomerCity", "[CARIFILTRE]\nOP=4\nFIELD=12\nVALUE=ANKARA\n", true, {2, 3}},
        FilterCase{"CustomerTitleWithQuote", "[CARIFILTRE]\nOP=2\nFIELD=2\nVALUE='s\n", true, {3}},
        FilterCase{"CustomerFieldWithoutColumn",
                   "[CARIFILTRE]\nOP=4\nFIELD=40\nVALUE=X\n",
                   true,
                   {1, 2, 3}},
        FilterCase{"StockCode", "[STOKFILTRE]\nOP=0\nFIELD=0\nVALUE=A-\n", false, {1, 3}},
        FilterCase{"StockName", "[STOKFILTRE]\nOP=2\nFIELD=1\nVALUE=ahv\n", false, {2}},
        FilterCase{"StockIngredient", "[STOKFILTRE]\nOP=4\nFIELD=2\nVALUE=İÇECEK\n", false, {1, 2}},
        FilterCase{"StockGroup", "[STOKFILTRE]\nOP=4\nFIELD=3\nVALUE=SOĞUK\n", false, {3}},
        FilterCase{"StockCode5", "[STOKFILTRE]\nOP=4\nFIELD=8\nVALUE=Z\n", false, {1, 3}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ZentaroAdapterTest, UnitsFollowTheStockFilter) {
  // Only card 1's code matches A, so only its unit 10 is sent and unit 20 drops out with card 2.
  writeSettings("[STOKFILTRE]\nOP=0\nFIELD=0\nVALUE=A\n");
  exec("Insert Into TBLSTOKLAR (KARTNO, STOKKODU, DELETED) Values (1, N'A1', 0), (2, N'B1', 0)");
  exec(
      "Insert Into TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI) Values (10, 1, N'1', N'AD'), "
      "(20, 2, N'2', N'AD')");
  Bytes block;
  adapter().CreateBirimStream(block, "0");
  EXPECT_EQ(keysOf(block, &wire::TBirimRec::EXTERNALDBIND), std::vector<std::int32_t>{10});
}

TEST_F(ZentaroAdapterTest, StaffWarehouseColumnsFillEachOther) {
  // Where one of DEPOKARTNO and DEPO is 0, the other fills it: card 1's 0 and 5 become 5 and 5,
  // and card 2's 3 and 0 become 3 and 3. Card 3 keeps 3 and 4, card 4 stays 0 and 0, and deleted
  // card 5 is not sent.
  exec(
      "Insert Into TBLPERSONEL (KARTNO, AD, SOYAD, DELETED, DEPOKARTNO, DEPO, KULLANICIADI) "
      "Values (1, N'Ayşe', N'Öztürk', 0, 0, 5, N'ayse'), (2, N'Can', N'Er', 0, 3, 0, N'can'), "
      "(3, N'Ece', N'Su', 0, 3, 4, N'ece'), (4, N'Ali', N'Ak', 0, 0, 0, N'ali'), (5, N'Bo', "
      "N'Yok', 1, 1, 1, N'bo')");
  Bytes block;
  adapter().CreatePersonelStream(block);
  const auto staff = decodeAll<wire::TPersonelRec>(block);
  ASSERT_EQ(staff.size(), 4u);
  struct Expected {
    std::int32_t depoKartNo, depo;
  };
  const Expected expected[] = {{5, 5}, {3, 3}, {3, 4}, {0, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(staff[i].DEPOKARTNO, expected[i].depoKartNo) << staff[i].AD;
    EXPECT_EQ(staff[i].DEPO, expected[i].depo) << staff[i].AD;
  }
  EXPECT_EQ(staff[0].AD, "Ayşe");
  EXPECT_EQ(staff[0].KULLANICIADI, "ayse");
}

TEST_F(ZentaroAdapterTest, PicturesComeOneCardAtATime) {
  exec(stockCards(1, 5));
  exec("Update TBLSTOKLAR Set RESIM = CAST('PNG-2' AS IMAGE) Where KARTNO = 2");
  exec("Update TBLSTOKLAR Set RESIM = CAST('PNG-3' AS IMAGE), DELETED = 1 Where KARTNO = 3");
  exec("Update TBLSTOKLAR Set RESIM = CAST('JPG-4' AS IMAGE) Where KARTNO = 4");
  struct Step {
    const char* key;
    std::int32_t card;  // 0: no picture
    const char* bytes;
  };
  // Each key is the card of the previous picture. Key 0 gives card 2, and key 2 skips deleted card
  // 3 to give card 4. Key 4 finds no picture, which leaves the block empty.
  for (const Step step : {Step{"0", 2, "PNG-2"}, Step{"2", 4, "JPG-4"}, Step{"4", 0, ""}}) {
    Bytes block;
    adapter().CreatePictureStream(block, step.key);
    if (step.card == 0) {
      EXPECT_TRUE(block.empty()) << step.key;
      continue;
    }
    const auto picture = wire::readPicture(block);
    ASSERT_TRUE(picture) << step.key;
    EXPECT_EQ(picture->KARTNO, step.card);
    // The picture must arrive as exactly the bytes stored in RESIM.
    EXPECT_EQ(std::string(picture->picture.begin(), picture->picture.end()), step.bytes);
  }
}

TEST_F(ZentaroAdapterTest, AccountStatementIsOrderedByDate) {
  // Customer 1's lines are inserted out of date order and customer 2 has one line. Three lines
  // sorted January, February, March therefore show both the ordering and the filter on CARIID.
  exec(
      "Set DateFormat DMY;\n"
      "Insert Into TBLCARIDEVIR (CARIID, TARIH, BORC, ALACAK) Values (1, '05.03.2026', 100, 0), "
      "(1, '01.01.2026', 40, 0), (2, '02.01.2026', 7, 0), (1, '10.02.2026', 0, 25);");
  Bytes block;
  adapter().CreateEkstreStream(1, block);
  const auto lines = decodeAll<wire::TEkstreRec>(block);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(wire::fromWireDate(lines[0].TARIH).month, 1);
  EXPECT_EQ(wire::fromWireDate(lines[1].TARIH).month, 2);
  EXPECT_EQ(wire::fromWireDate(lines[2].TARIH).month, 3);
  EXPECT_FLOAT_EQ(lines[0].BORC, 40);
  EXPECT_FLOAT_EQ(lines[1].ALACAK, 25);
  EXPECT_EQ(lines[0].ISLEM, "Devir");
}

TEST_F(ZentaroAdapterTest, DefinitionListsComeFromTheirTables) {
  exec(stockCards(1, 1));
  exec(
      "Insert Into TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) Values (1, N'M', N'Merkez', 0), "
      "(2, N'E', N'Eski', 1)");
  exec("Insert Into TBLBAYRAKKODLARI (KOD, BIRIMADI) Values (27, N'KG')");
  exec("Insert Into TBLSTOKHAREKETTANIMLAR (ID, ACIKLAMA, GIRIS) Values (4, N'Fire Çıkışı', 0)");
  exec("Insert Into TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) Values (1, N'869')");
  exec("Insert Into TBLSTOKDEVIR (DEPOID, STOKID, MIKTAR) Values (1, 1, 17.5)");
  Bytes depots, flags, kinds, barcodes, stock;
  adapter().CreateDepoStream(depots);
  adapter().CreateBayrakKodStream(flags);
  adapter().CreateStokHareketTanimStream(kinds);
  adapter().CreateMuadilKodStream(barcodes);
  adapter().CreateEnvanterStream(stock);
  const auto depotRecords = decodeAll<wire::TDepoRec>(depots);
  // Depot 2 is deleted, so only Merkez comes back.
  ASSERT_EQ(depotRecords.size(), 1u);
  EXPECT_EQ(depotRecords[0].ACIKLAMA, "Merkez");
  // Each list is compared whole, so its records hold exactly the inserted values.
  EXPECT_EQ(decodeAll<wire::TBayrakKodRec>(flags), (std::vector<wire::TBayrakKodRec>{{27, "KG"}}));
  EXPECT_EQ(decodeAll<wire::TStokHareketTanimRec>(kinds),
            (std::vector<wire::TStokHareketTanimRec>{{4, "Fire Çıkışı", 0}}));
  EXPECT_EQ(decodeAll<wire::TMuadilKodRec>(barcodes),
            (std::vector<wire::TMuadilKodRec>{{1, "869"}}));
  EXPECT_EQ(decodeAll<wire::TEnvanterRec>(stock), (std::vector<wire::TEnvanterRec>{{1, 1, 17.5}}));
}

}  // namespace
}  // namespace zt::test
