/*
 * Fills the stock tables of a demo period. Each card gets a product, one to three sale units with
 * prices and barcodes, sometimes an alternative barcode, and opening quantities per warehouse.
 * Rows for four tables collect in writers inside one transaction, and pictures follow in a
 * transaction of their own. Every value comes from the shared DemoRandom in a fixed order of
 * calls, so moving any draw changes all data after it.
 */
#include <string>
#include <vector>

#include "common/number_text.h"
#include "server/adapters/zentaro_demo_barcode.h"
#include "server/adapters/zentaro_demo_parts.h"
#include "server/adapters/zentaro_demo_picture.h"
#include "server/adapters/zentaro_demo_sql.h"
#include "server/adapters/zentaro_demo_words.h"

namespace zt::adapters {

namespace {

struct DemoUnit {
  const char* name;
  int factor;  // pieces (main units) in this unit
};

// `value` with leading zeros up to `width` digits.
std::string zeroPadded(int value, std::size_t width) {
  // 42 with width 6 gives "000042"; a value already that wide or wider is returned unchanged.
  std::string digits = formatInteger(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Kuruş to lira: 1250 gives 12.5.
double tl(long long kurus) {
  return static_cast<double>(kurus) / 100.0;
}

// `kurus` scaled by `percent`, rounded to whole kuruş.
long long scaled(long long kurus, int percent) {
  // Adding 50 before the integer division rounds halves up for non-negative amounts: scaled(1995,
  // 97) is (193515 + 50) / 100 = 1935.
  return (kurus * percent + 50) / 100;
}

std::vector<DemoUnit> unitsOf(const DemoProduct& product, DemoRandom& random) {
  std::vector<DemoUnit> units{{"ADET", 1}};
  // Rolls 1-30 keep only ADET, 31-75 add KOLİ, and 76-100 add PAKET of 6 and KOLİ. ADET with
  // factor 1 always comes first, which the caller relies on for the card's main unit.
  const int roll = random.between(1, 100);
  if (roll > 30 && roll <= 75) {
    units.push_back({"KOLİ", product.boxOf});
  } else if (roll > 75) {
    units.push_back({"PAKET", 6});
    units.push_back({"KOLİ", product.boxOf});
  }
  return units;
}

void writePictures(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random) {
  if (size.pictureEvery <= 0) return;
  DemoTransaction transaction(period);
  std::string batch;
  int statements = 0;
  // Only cards 1, 1 + pictureEvery, 1 + 2 x pictureEvery and so on get a picture; UPDATEs reach
  // the server 100 per call, and the rest after the loop.
  for (int card = 1; card <= size.stockCards; card += size.pictureEvery) {
    const Bytes png = demoPicturePng(12, static_cast<std::uint8_t>(random.between(40, 255)),
                                     static_cast<std::uint8_t>(random.between(40, 255)),
                                     static_cast<std::uint8_t>(random.between(40, 255)));
    batch += "UPDATE TBLSTOKLAR SET RESIM = " + sqlBinary(png) +
             " WHERE KARTNO = " + formatInteger(card) + ";\n";
    if (++statements == 100) {
      period.execute(batch);
      batch.clear();
      statements = 0;
    }
  }
  if (!batch.empty()) period.execute(batch);
  transaction.commit();
}

}  // namespace

void writeDemoStock(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random) {
  const double opened = demoPeriodStart();
  DemoTransaction transaction(period);
  DemoTableWriter cards(
      period, "TBLSTOKLAR",
      "KARTNO, STOKKODU, CINSI, GRUPADI, ETKENMADDE, KOD1, KOD2, KOD3, KOD4, KOD5, KDV, KDVDAHIL, "
      "KDVGRUBU, STOKTIPI, ANABIRIM, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, MALIYET, KARORANI, "
      "TEDARIKCI, IKRAM, DELETED, KAYITTARIHI, SATF1DTARIH, SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, "
      "ISLEMUYARISI, UYARIACIKLAMA",
      size.rowsPerInsert);
  DemoTableWriter units(
      period, "TBLBIRIMLEREX",
      "KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, CARPAN, SATISFIYATI1, SATISFIYATI2, "
      "SATISFIYATI3, SATISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, SATISFIYATIPB3, "
      "SATISFIYATIPB4, ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATI4, ALISFIYATIPB1, "
      "ALISFIYATIPB2, ALISFIYATIPB3, ALISFIYATIPB4, EN, BOY, YUKSEKLIK, PLUNO, MINUMUMFIYAT, "
      "MINUMUMFIYATPB, MAXIMUMFIYAT, MAXIMUMFIYATPB",
      size.rowsPerInsert);
  DemoTableWriter alternatives(period, "TBLBIRIMMUADILKOD", "BIRIMKARTNO, BARKOD",
                               size.rowsPerInsert);
  DemoTableWriter openingStock(period, "TBLSTOKDEVIR", "DEPOID, STOKID, MIKTAR",
                               size.rowsPerInsert);

  // Unit numbers run across all cards, so each unit row gets its own KARTNO; mainUnit is the
  // number the card's first unit (ADET) is about to take.
  int unitNo = 0;
  for (int card = 1; card <= size.stockCards; ++card) {
    const DemoProduct product = demoProduct(random);
    const int mainUnit = unitNo + 1;
    for (const DemoUnit& unit : unitsOf(product, random)) {
      ++unitNo;
      // Larger packs sell a little cheaper per piece.
      const int packDiscount = unit.factor == 1 ? 100 : 97;
      // For a 12.50 TL piece in a KOLİ of 12: 1250 x 12 = 15000, at 97 % gives 14550 kuruş, and
      // the purchase price at 78 % of that is 11349.
      const long long sale =
          scaled(static_cast<long long>(product.priceKurus) * unit.factor, packDiscount);
      const long long purchase = scaled(sale, 78);
      DemoRow row;
      row.integer(unitNo)
          .integer(card)
          .dateTime(opened)
          .text(ean13("869", static_cast<std::uint64_t>(123400000 + unitNo)))
          .text(unit.name)
          .integer(unit.factor);
      // The four sale price levels; the four zeros after them fill the SATISFIYATIPB columns, and
      // the purchase levels follow the same pattern.
      for (int percent : {100, 97, 94, 90}) row.number(tl(scaled(sale, percent)));
      for (int i = 0; i < 4; ++i) row.integer(0);
      for (int percent : {100, 98, 96, 95}) row.number(tl(scaled(purchase, percent)));
      for (int i = 0; i < 4; ++i) row.integer(0);
      row.integer(0).integer(0).integer(0).integer(0);
      row.number(tl(purchase)).integer(0).integer(0).integer(0);
      units.add(row);
      // Every seventh unit number gets one extra barcode, drawn from a different prefix and number
      // range than the unit's own.
      if (unitNo % 7 == 0) {
        alternatives.add(DemoRow().integer(unitNo).text(
            ean13("868", static_cast<std::uint64_t>(500000000 + unitNo))));
      }
    }

    // Warehouse 1 always gets an opening quantity; every third card also gets one in warehouse 2
    // when there are two or more warehouses, and GIREN holds the sum.
    long long inStock = random.between(20, 400);
    openingStock.add(DemoRow().integer(1).integer(card).integer(inStock));
    if (size.warehouses >= 2 && card % 3 == 0) {
      const int second = random.between(10, 100);
      openingStock.add(DemoRow().integer(2).integer(card).integer(second));
      inStock += second;
    }

    // VAT 1 maps to department 1, 10 to 2, and any other rate to 3.
    const int vatDepartment = product.vat == 1 ? 1 : product.vat == 10 ? 2 : 3;
    const double changed = opened + random.between(0, 40);
    // Values match the writer's 31 columns one for one; GRUPADI and ETKENMADDE both take the
    // group, KOD1 the brand, and all four price-change dates share one day.
    cards.add(DemoRow()
                  .integer(card)
                  .text("ST" + zeroPadded(card, 6))
                  .text(product.name)
                  .text(product.group)
                  .text(product.group)
                  .text(product.brand)
                  .text("")
                  .text("")
                  .text("")
                  .text("")
                  .integer(product.vat)
                  .integer(1)
                  .integer(vatDepartment)
                  .integer(0)
                  .integer(mainUnit)
                  .integer(10)
                  .integer(500)
                  .integer(inStock)
                  .integer(0)
                  .number(tl(scaled(product.priceKurus, 78)))
                  .integer(22)
                  .integer(0)
                  .integer(0)
                  .integer(0)
                  .dateTime(opened)
                  .date(changed)
                  .date(changed)
                  .date(changed)
                  .date(changed)
                  .text("")
                  .text(""));
  }
  // Each writer must be finished before the commit, since rows still pending are dropped when the
  // writers go away.
  cards.finish();
  units.finish();
  alternatives.finish();
  openingStock.finish();
  transaction.commit();

  // Runs after the commit and after every other draw, so the pictures never shift the random
  // values used for the stock rows.
  writePictures(period, size, random);
}

}  // namespace zt::adapters
