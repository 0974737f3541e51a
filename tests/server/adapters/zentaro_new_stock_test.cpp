/*
 * Tests how ReadYeniStok turns one new-stock record from the terminal into a stock card and its
 * unit. newCard supplies a record with quotes, Turkish letters and an over-long name, and each
 * test appends it to a block. The call returns the new card and unit numbers through its two out
 * parameters, and the tests read the stored rows back with SQL.
 */
#include <string>
#include <vector>

#include "common/document_records.h"
#include "zentaro_test_fixture.h"

namespace zt::test {
namespace {

wire::TYeniStokRec newCard() {
  wire::TYeniStokRec card;
  card.KDV = 20;
  card.ALISFIYATI1 = 3.5;
  card.SATISFIYATI1 = 4.75;
  card.STOKKODU = "YENİ-'1'";
  card.CINSI = "Çok uzun bir ürün adı: ğüşiöç ĞÜŞİÖÇ 1234567890 abcdefghij klmnop";
  card.BARKOD = "8690000000017";
  card.BIRIMADI = "ADET";
  card.GRUPADI = "İÇECEK";
  card.ALTGRUPADI = "SOĞUK";
  card.KOD1 = "K'1";
  return card;
}

TEST_F(ZentaroAdapterTest, NewStockCardOnAnEmptyTableIsNumberOne) {
  // Unit 41 already exists and two departments have KDV 20. So the card becomes number 1 and its
  // unit 42, and KDVGRUBU takes department 2, the lower of the two. The name is cut to its first
  // 50 characters, and GRUPADI and ALTGRUPADI land in ETKENMADDE and GRUPADI.
  exec("Insert Into TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI) Values (41, 0, N'x', N'y')");
  exec("Insert Into TBLYAZARKASAKDVDEPARTMANLAR (ID, KDV) Values (1, 10), (2, 20), (3, 20)");
  Bytes block;
  wire::appendRecord(block, newCard());
  std::int64_t stock = 0;
  std::int64_t unit = 0;
  adapter().ReadYeniStok(block, stock, unit);
  EXPECT_EQ(stock, 1);
  EXPECT_EQ(unit, 42);
  EXPECT_EQ(rows("Select CINSI, STOKKODU, KOD1, KDV, ANABIRIM, ETKENMADDE, GRUPADI, KDVGRUBU, "
                 "DELETED From TBLSTOKLAR"),
            (std::vector<std::string>{
                "Çok uzun bir ürün adı: ğüşiöç ĞÜŞİÖÇ 1234567890 ab|YENİ-'1'|K'1|20|42|İÇECEK|"
                "SOĞUK|2|0"}));
  EXPECT_EQ(rows("Select KARTNO, STOKID, BARKOD, BIRIMADI From TBLBIRIMLEREX Where STOKID = 1"),
            (std::vector<std::string>{"42|1|8690000000017|ADET"}));
  EXPECT_EQ(number("Select SATISFIYATI1 From TBLBIRIMLEREX Where KARTNO = 42"), 4.75);
  EXPECT_EQ(number("Select ALISFIYATI1 From TBLBIRIMLEREX Where KARTNO = 42"), 3.5);
  EXPECT_EQ(number("Select CARPAN From TBLBIRIMLEREX Where KARTNO = 42"), 1);
}

// The terminal sends net prices; the card keeps them so (KDVDAHIL 0) and in every price list,
// so that a customer of any price group buys it at that price until the office prices it.
TEST_F(ZentaroAdapterTest, NewStockCardSellsAtItsPriceInEveryList) {
  Bytes block;
  wire::appendRecord(block, newCard());
  std::int64_t stock = 0;
  std::int64_t unit = 0;
  adapter().ReadYeniStok(block, stock, unit);
  EXPECT_EQ(integer("Select KDVDAHIL From TBLSTOKLAR Where KARTNO = " + std::to_string(stock)), 0);
  // Lists 1 to 4 must each carry the same sale and purchase prices as the record.
  for (int list = 1; list <= 4; ++list) {
    const std::string where =
        std::to_string(list) + " From TBLBIRIMLEREX Where KARTNO = " + std::to_string(unit);
    EXPECT_EQ(number("Select SATISFIYATI" + where), 4.75) << list;
    EXPECT_EQ(number("Select ALISFIYATI" + where), 3.5) << list;
  }
}

TEST_F(ZentaroAdapterTest, NewStockCardFollowsTheHighestCard) {
  exec("Insert Into TBLSTOKLAR (KARTNO, STOKKODU, DELETED) Values (7, N'A', 0)");
  Bytes block;
  wire::appendRecord(block, newCard());
  std::int64_t stock = 0;
  std::int64_t unit = 0;
  adapter().ReadYeniStok(block, stock, unit);
  // Card 8 follows card 7, while the unit is 1 because the unit table is empty: the two numbers
  // are counted separately.
  EXPECT_EQ(stock, 8);
  EXPECT_EQ(unit, 1);
}

}  // namespace
}  // namespace zt::test
