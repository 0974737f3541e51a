#pragma once
// The look-ups of the warehouse menu: the stock of the user's warehouse ("Depo Durumu"), the
// price of one scanned item ("FiyatGör") and the shelf-label list ("Etiket Yazdır") with its
// filter of the items whose price changed ("Fiyatı Değişenler").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/print_records.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// One stock card on hand in a warehouse, in its main unit.
struct WarehouseStockRow {
  std::int64_t stokId = 0;
  std::string stokKodu;
  std::string cinsi;
  std::string birimAdi;  // the main unit
  double depo = 0;       // movements of the view STOKHAREKET, in main units
};

// Every stock card the warehouse has movements of, by name.
std::vector<WarehouseStockRow> warehouseStatus(LocalDatabase& db, std::int64_t depoId);

// The item of a scanned code as the price view shows it.
struct PricedItem {
  std::int64_t unitKartNo = 0;
  std::string stokKodu;
  std::string cinsi;
  std::string birimAdi;
  double satisFiyati = 0;  // SATISFIYATI1 of the unit
  double kdv = 0;          // rate in percent
  double kdvDahilFiyat = 0;
  double depo = 0;  // on hand in the user's warehouse, in this unit
};

// The unit of an alternative barcode (above 0), else the unit whose barcode is the code
// (trimmed); no weighed-barcode parse. The price with VAT is SATISFIYATI1 itself when the stock
// card's prices already include VAT (KDVDAHIL). nullopt when nothing matches.
std::optional<PricedItem> lookUpPrice(LocalDatabase& db, std::string_view code,
                                      std::int64_t depoId);

// The texts of the price view's fields.
struct PriceTexts {
  std::string sKodu, cinsi, birimi, satisF, kdv, kdvDSatF, depo;
};
PriceTexts priceTexts(const PricedItem& item);

// One row of the label list.
struct LabelRow {
  std::int64_t unitKartNo = 0;
  std::string stokKodu;
  std::string cinsi;
  std::string birimAdi;
  std::string barkod;
  double fiyat = 0;  // SATISFIYATI1
  double carpan = 0;
  double kdv = 0;
};

// The rows for a scanned code: a weighed barcode (one of `flagCodes` first) keeps only its
// five-character item code; no alternative barcodes. Empty when nothing matches.
std::vector<LabelRow> labelRowsByCode(LocalDatabase& db, std::string_view code,
                                      const std::vector<std::string>& flagCodes);
// The unit and stock card picked from the stock list.
std::vector<LabelRow> labelRowsByPick(LocalDatabase& db, std::int64_t unit, std::int64_t stock);

// "Fiyatı Değişenler": the first sales price changed between the two moments. Times are typed
// "hh:mm" (an empty one is "00:00").
struct PriceChangeFilter {
  int firstYear = 0, firstMonth = 0, firstDay = 0;
  std::string firstTime;
  int lastYear = 0, lastMonth = 0, lastDay = 0;
  std::string lastTime;
};
// The condition on SATF1DTARIH; throws InputError (typed_number.h) for a time that is not
// "h:mm" / "hh:mm" on a 24-hour clock or a date that does not exist.
std::string priceChangeCondition(const PriceChangeFilter& filter);
std::vector<LabelRow> labelRowsChangedBetween(LocalDatabase& db, const PriceChangeFilter& filter);

// The labels to print, at most one row per unit card and stock code, in the order added.
class LabelList {
 public:
  // False when the list already holds the row's unit and stock code.
  bool add(const LabelRow& row);
  // The count of rows added.
  std::size_t addAll(const std::vector<LabelRow>& rows);
  void remove(std::size_t index);
  void clear() { rows_.clear(); }
  const std::vector<LabelRow>& rows() const { return rows_; }
  std::vector<wire::TPrnEtiketRec> labels() const;

 private:
  std::vector<LabelRow> rows_;
};

wire::TPrnEtiketRec labelOf(const LabelRow& row);

}  // namespace zt::mobile::ops
