/*
 * Reads stock for display and printing. It gives the warehouse stock of each item in its main
 * unit, and the price card of one scanned code with its VAT-inclusive price and stock in a
 * warehouse. It also gives label rows chosen by barcode, by a picked unit, or by a range of
 * price-change times. LabelList collects label rows without repeats, in the order they were added,
 * and turns them into print records.
 */
#include "mobile/operations/stock_lookups.h"

#include <chrono>
#include <cstdio>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/weighed_barcode.h"

namespace zt::mobile::ops {
namespace {

// The text ends in WHERE, so every caller must append a condition.
std::string labelSelection() {
  return "Select S.KDV, B.KARTNO AS BIRIMID, STOKKODU, CINSI, BIRIMADI, B.BARKOD, "
         "B.SATISFIYATI1, CARPAN  FROM TBLBIRIMLEREX B  LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID "
         "= S.KARTNO  WHERE ";
}

// The rows keep the query's order, and each one is copied into a LabelRow field by field.
std::vector<LabelRow> labelRows(LocalDatabase& db, const std::string& condition) {
  const QueryResult rows = db.query(labelSelection() + condition);
  std::vector<LabelRow> result;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LabelRow row;
    row.unitKartNo = rows.integer(i, "BIRIMID");
    row.stokKodu = rows.text(i, "STOKKODU");
    row.cinsi = rows.text(i, "CINSI");
    row.birimAdi = rows.text(i, "BIRIMADI");
    row.barkod = rows.text(i, "BARKOD");
    row.fiyat = rows.number(i, "SATISFIYATI1");
    row.carpan = rows.number(i, "CARPAN");
    row.kdv = rows.number(i, "KDV");
    result.push_back(std::move(row));
  }
  return result;
}

// "hh:mm" of a typed time; "00:00" for an empty one.
std::string clockTime(std::string_view typed) {
  // Only "h:mm" or "hh:mm" is accepted. "9:05" gives "09:05", while "9:5", "24:00" and "0905"
  // throw InputError.
  const std::string_view text = trimmedInput(typed);
  if (text.empty()) return "00:00";
  const auto colon = text.find(':');
  const auto number = [](std::string_view digits) -> int {
    if (digits.empty() || digits.size() > 2 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return -1;
    }
    // The dereference cannot fail here, since digits holds one or two decimal digits only.
    return static_cast<int>(*parseWholeNumber(digits));
  };
  const int hours = colon == std::string_view::npos ? -1 : number(text.substr(0, colon));
  const int minutes = colon == std::string_view::npos ? -1 : number(text.substr(colon + 1));
  // text.size() - colon != 3 demands exactly two characters after the colon. With no colon, hours
  // is already -1, so this test is never reached.
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || text.size() - colon != 3) {
    throw InputError("'" + std::string(text) + "' geçerli bir saat değil");
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", hours, minutes);
  return buffer;
}

std::string moment(int year, int month, int day, std::string_view time) {
  // Out-of-range parts are allowed while building; ok() below then rejects impossible days. For
  // example, February 29 is accepted only in a leap year.
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (month < 1 || day < 1 || year < 1 || year > 9999 || !date.ok()) {
    throw InputError("geçerli bir tarih değil");
  }
  char buffer[48];  // room for any int, so the compiler sees no truncation
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d ", year, month, day);
  // The result has no seconds, for example '2024-03-05 09:05'.
  return sqlQuote(buffer + clockTime(time));
}

}  // namespace

// The movement columns hold whole numbers as integers (numeric affinity), so every division is
// made on reals: 10 pieces are 2.5 boxes of 4, not 2. A main unit with several barcodes is
// joined once, so that its movements are not summed twice.
std::vector<WarehouseStockRow> warehouseStatus(LocalDatabase& db, std::int64_t depoId) {
  // The main unit is the lowest-ID row of S.ANABIRIM. DEPO is in that unit's CARPAN.
  const QueryResult rows = db.query(
      "SELECT    DEPOID, H.STOKID, STOKKODU, CINSI, SUM(H.GIREN - H.CIKAN) * 1.0 / B.CARPAN AS "
      "DEPO,    B.BIRIMADI  from STOKHAREKET H  LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = "
      "H.STOKID  LEFT OUTER JOIN TBLBIRIMLEREX B ON B.ID = (SELECT MIN(ID) FROM TBLBIRIMLEREX "
      "WHERE "
      "KARTNO = S.ANABIRIM)  WHERE DEPOID = " +
      formatInteger(depoId) + " GROUP BY DEPOID, H.STOKID  ORDER BY CINSI");
  std::vector<WarehouseStockRow> result;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    WarehouseStockRow row;
    row.stokId = rows.integer(i, "STOKID");
    row.stokKodu = rows.text(i, "STOKKODU");
    row.cinsi = rows.text(i, "CINSI");
    row.birimAdi = rows.text(i, "BIRIMADI");
    row.depo = rows.number(i, "DEPO");
    result.push_back(std::move(row));
  }
  return result;
}

std::optional<PricedItem> lookUpPrice(LocalDatabase& db, std::string_view code,
                                      std::int64_t depoId) {
  const std::string_view trimmed = trimmedInput(code);
  // An alternative code takes priority. When it names a unit, that unit is selected by KARTNO;
  // otherwise the text is matched against B.BARKOD.
  const std::int64_t alternative = db.scalarInteger(
      "Select BIRIMKARTNO FROM TBLBIRIMMUADILKOD WHERE BARKOD = " + sqlQuote(trimmed));
  const std::string selection = alternative > 0 ? " B.KARTNO = " + formatInteger(alternative)
                                                : " B.BARKOD = " + sqlQuote(trimmed);
  const QueryResult rows = db.query(
      "Select B.KARTNO AS BIRIMID, S.CINSI, S.STOKKODU, S.KDV, S.KDVDAHIL,  COALESCE((SELECT "
      "SUM(GIREN - CIKAN) * 1.0 / B.CARPAN from STOKHAREKET WHERE STOKID = S.KARTNO      AND "
      "DEPOID = " +
      formatInteger(depoId) +
      "), 0) AS DEPO,  B.BIRIMADI, B.SATISFIYATI1, CARPAN From TBLBIRIMLEREX B  LEFT OUTER JOIN "
      "TBLSTOKLAR S ON S.KARTNO = B.STOKID  WHERE " +
      selection);
  // When several units match, only the first row returned is used.
  if (rows.empty()) return std::nullopt;
  PricedItem item;
  item.unitKartNo = rows.integer(0, "BIRIMID");
  item.stokKodu = rows.text(0, "STOKKODU");
  item.cinsi = rows.text(0, "CINSI");
  item.birimAdi = rows.text(0, "BIRIMADI");
  item.satisFiyati = rows.number(0, "SATISFIYATI1");
  item.kdv = rows.number(0, "KDV");
  item.depo = rows.number(0, "DEPO");
  // A price that already holds the VAT is not raised by it a second time.
  const bool kdvDahil = rows.integer(0, "KDVDAHIL") != 0;
  // With a price of 100 and KDV of 18, an exclusive price gives 118, and an inclusive one stays
  // 100.
  item.kdvDahilFiyat =
      kdvDahil ? item.satisFiyati : item.satisFiyati * ((100.0 + item.kdv) / 100.0);
  return item;
}

PriceTexts priceTexts(const PricedItem& item) {
  PriceTexts texts;
  texts.sKodu = item.stokKodu;
  texts.cinsi = item.cinsi;
  texts.birimi = item.birimAdi;
  texts.satisF = formatPattern(item.satisFiyati, ",0.000");
  texts.kdv = formatPattern(item.kdv, ",0");
  texts.kdvDSatF = formatPattern(item.kdvDahilFiyat, ",0.000");
  // The stock is shown in the scanned unit's name, since DEPO was divided by that unit's CARPAN.
  texts.depo = formatPattern(item.depo, ",0.000") + " " + item.birimAdi;
  return texts;
}

std::vector<LabelRow> labelRowsByCode(LocalDatabase& db, std::string_view code,
                                      const std::vector<std::string>& flagCodes) {
  std::string_view itemCode = trimmedInput(code);
  // After a flag prefix, the next five characters are the item code; with flag "27", "2712345…"
  // looks up "12345".
  if (const std::string* flag = matchingFlagCode(itemCode, flagCodes)) {
    itemCode = itemCode.substr(flag->size(), 5);
  }
  return labelRows(db, "B.BARKOD = " + sqlQuote(itemCode));
}

std::vector<LabelRow> labelRowsByPick(LocalDatabase& db, std::int64_t unit, std::int64_t stock) {
  return labelRows(db,
                   "B.KARTNO = " + formatInteger(unit) + " AND S.KARTNO = " + formatInteger(stock));
}

std::string priceChangeCondition(const PriceChangeFilter& filter) {
  // Both ends are inclusive. An invalid date or time throws InputError before any query is run.
  return "SATF1DTARIH >= " +
         moment(filter.firstYear, filter.firstMonth, filter.firstDay, filter.firstTime) +
         " AND SATF1DTARIH <= " +
         moment(filter.lastYear, filter.lastMonth, filter.lastDay, filter.lastTime);
}

std::vector<LabelRow> labelRowsChangedBetween(LocalDatabase& db, const PriceChangeFilter& filter) {
  return labelRows(db, priceChangeCondition(filter));
}

bool LabelList::add(const LabelRow& row) {
  for (const LabelRow& held : rows_) {
    // A row with the same unit KARTNO and stock code is already held, so it is not added again and
    // false is returned.
    if (held.unitKartNo == row.unitKartNo && held.stokKodu == row.stokKodu) return false;
  }
  rows_.push_back(row);
  return true;
}

std::size_t LabelList::addAll(const std::vector<LabelRow>& rows) {
  std::size_t added = 0;
  // Only rows actually added are counted; duplicates, within rows or against held rows, are
  // skipped.
  for (const LabelRow& row : rows) added += add(row) ? 1 : 0;
  return added;
}

void LabelList::remove(std::size_t index) {
  // An index past the list is ignored.
  if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<wire::TPrnEtiketRec> LabelList::labels() const {
  std::vector<wire::TPrnEtiketRec> labels;
  for (const LabelRow& row : rows_) labels.push_back(labelOf(row));
  return labels;
}

wire::TPrnEtiketRec labelOf(const LabelRow& row) {
  wire::TPrnEtiketRec label;
  label.STOKKODU = row.stokKodu;
  label.CINSI = row.cinsi;
  label.BARKOD = row.barkod;
  label.BIRIMADI = row.birimAdi;
  // The print record holds floats, so KDV, price and multiplier are narrowed from double here.
  label.KDV = static_cast<float>(row.kdv);
  label.FIYATI = static_cast<float>(row.fiyat);
  label.CARPAN = static_cast<float>(row.carpan);
  return label;
}

}  // namespace zt::mobile::ops
