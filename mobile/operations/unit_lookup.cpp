/*
 * Finds the unit for a document line, by a scanned code or by a picked unit and stock card. Both
 * lookups share one SELECT prefix that joins the unit table to the stock cards and takes the price
 * column priceColumn gives for the family and group; each caller appends its own WHERE condition.
 * firstUnit reads only the first row of the result, and buildLine turns a found unit into a line
 * whose price goes through basePrice.
 */
#include "mobile/operations/unit_lookup.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/pricing.h"

namespace zt::mobile::ops {
namespace {

// The text ends in WHERE, so a caller must always append a condition; the chosen price column
// comes back as FIYATI.
std::string unitSelection(PriceFamily family, int priceGroup) {
  return "Select \r\n CINSI, BIRIMADI, B.KARTNO AS BKARTNO, S.KARTNO AS SKARTNO, \r\n B.BARKOD, "
         "S.KDV, S.KDVDAHIL, " +
         priceColumn(family, priceGroup) +
         "\r\n AS FIYATI FROM TBLBIRIMLEREX B \r\n"
         " LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO \r\n WHERE";
}

std::optional<UnitRow> firstUnit(const QueryResult& rows) {
  // Rows after the first are ignored.
  if (rows.empty()) return std::nullopt;
  UnitRow unit;
  unit.cinsi = rows.text(0, "CINSI");
  unit.birimAdi = rows.text(0, "BIRIMADI");
  unit.barkod = rows.text(0, "BARKOD");
  unit.unitKartNo = rows.integer(0, "BKARTNO");
  // The LEFT OUTER JOIN gives a null SKARTNO for a unit without a stock card, which stays nullopt.
  if (!rows.isNull(0, "SKARTNO")) unit.stockKartNo = rows.integer(0, "SKARTNO");
  unit.kdv = static_cast<int>(rows.integer(0, "KDV"));
  unit.kdvDahil = rows.integer(0, "KDVDAHIL") != 0;
  unit.listPrice = rows.number(0, "FIYATI");
  return unit;
}

}  // namespace

std::vector<std::string> readFlagCodes(LocalDatabase& db) {
  const QueryResult rows = db.query("Select KOD from TBLBAYRAKKODLARI");
  std::vector<std::string> codes;
  // Codes are kept as read, duplicates included.
  for (std::size_t i = 0; i < rows.size(); ++i) codes.push_back(rows.text(i, "KOD"));
  return codes;
}

std::optional<UnitRow> findScannedUnit(LocalDatabase& db, std::string_view code, PriceFamily family,
                                       int priceGroup) {
  const std::int64_t alternative = db.scalarInteger(
      "Select BIRIMKARTNO FROM TBLBIRIMMUADILKOD WHERE BARKOD = " + sqlQuote(code));
  // An alternative barcode wins over a unit whose own barcode is the same text; a result below 1
  // falls back to the unit barcode.
  const std::string selection = alternative >= 1 ? " B.KARTNO = " + formatInteger(alternative)
                                                 : " B.BARKOD = " + sqlQuote(code);
  return firstUnit(db.query(unitSelection(family, priceGroup) + selection));
}

std::optional<UnitRow> findPickedUnit(LocalDatabase& db, std::int64_t unit, std::int64_t stock,
                                      PriceFamily family, int priceGroup) {
  // Both card numbers must match, so a unit that belongs to another stock card gives no row.
  return firstUnit(db.query(unitSelection(family, priceGroup) + " B.KARTNO = " +
                            formatInteger(unit) + " AND S.KARTNO = " + formatInteger(stock)));
}

TFaturaSatir buildLine(const UnitRow& unit, double quantity) {
  TFaturaSatir line;
  line.Cinsi = unit.cinsi;
  line.BirimAdi = unit.birimAdi;
  line.BirimKartNo = static_cast<std::int32_t>(unit.unitKartNo);
  // The card numbers are narrowed to 32 bits; a missing stock card becomes 0.
  line.StokKartNo = static_cast<std::int32_t>(unit.stockKartNo.value_or(0));
  line.Miktar = quantity;
  line.Kdv = unit.kdv;
  line.Fiyat = basePrice(unit.listPrice, unit.kdv, unit.kdvDahil);
  return line;
}

}  // namespace zt::mobile::ops
