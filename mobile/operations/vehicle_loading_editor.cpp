/*
 * Keeps the lines of a fetched delivery document that still have something to load, and matches
 * scanned or chosen units against them. The constructor reads the flag codes and each line's
 * already-loaded amount. enterQuantity and addChosen find units through findUnits and pass them to
 * load, which adds the quantity both to a delivery line's Yuklenen and to that line's row in the
 * shipment. save then writes the shipment rows in one transaction. Every quantity is compared and
 * summed as whole ten-thousandths, so repeated additions of decimals do not drift.
 */
#include "mobile/operations/vehicle_loading_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/own_transaction.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/scan_input.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/unit_lookup.h"
#include "mobile/operations/vehicle_loading.h"

namespace zt::mobile::ops {
namespace {

// Far above any quantity a loading can hold, and still exact in ten-thousandths.
constexpr double kQuantityBound = 1e14;

// The text ends in WHERE so callers append their condition. The outer join matches a stock only
// when this unit is that stock's ANABIRIM; for any other unit STOKKODU comes back null.
constexpr const char* kUnitQuery =
    "Select    STOKKODU, CINSI, BIRIMADI, BARKOD  From TBLBIRIMLEREX B  LEFT OUTER JOIN "
    "TBLSTOKLAR S ON S.ANABIRIM = B.KARTNO  WHERE ";

// Inverse of tenThousandths: 12345 becomes 1.2345.
double fromTenThousandths(std::int64_t units) {
  return static_cast<double>(units) / 10000.0;
}

bool sameGoods(const TSevkFaturaSatir& line, const std::string& stokKodu, const std::string& cinsi,
               const std::string& birimAdi, const std::string& barkod) {
  // The ERP pads some texts with blanks; the terminal's copy may not.
  return trimmedInput(line.StokKodu) == trimmedInput(stokKodu) &&
         trimmedInput(line.Cinsi) == trimmedInput(cinsi) &&
         trimmedInput(line.BirimAdi) == trimmedInput(birimAdi) &&
         trimmedInput(line.Barkod) == trimmedInput(barkod);
}

}  // namespace

// NaN and infinities count as 0. The clamp keeps the product near 1e18, inside the int64 range.
// Rounding is to the nearest unit: 2.50004 becomes 25000.4, rounded to 25000.
std::int64_t tenThousandths(double quantity) {
  if (!std::isfinite(quantity)) return 0;
  return std::llround(std::clamp(quantity, -kQuantityBound, kQuantityBound) * 10000.0);
}

// The subtraction is done on integers: Kalan 3.0 and Yuklenen 1.2 give 30000 - 12000 = 18000,
// returned as 1.8.
double VehicleLoadingEditor::leftToLoad(const TSevkFaturaSatir& line) {
  return fromTenThousandths(tenThousandths(line.Kalan) - tenThousandths(line.Yuklenen));
}

VehicleLoadingEditor::VehicleLoadingEditor(TztDM& dm, std::int64_t loadingId,
                                           const DeliveryDocument& document)
    : dm_(dm), loadingId_(loadingId), customer_(document.customer) {
  LocalDatabase& db = dm_.db();
  // The guard lives to the end of the constructor, so the flag codes and every line's loaded
  // amount are read under one lock.
  auto guard = db.lock();
  flagCodes_ = readFlagCodes(db);
  // Each line is a copy, so the document is not changed. Kalan becomes what other loadings left,
  // and Yuklenen restarts at 0 to count only this editor's scans. For example, Kalan 5 with 2
  // already loaded enters as 3, and a fully loaded line is dropped.
  for (TSevkFaturaSatir line : document.lines) {
    const std::int64_t left =
        tenThousandths(line.Kalan) - tenThousandths(loadedOfLine(db, line.SatirId));
    if (left <= 0) continue;
    line.Kalan = fromTenThousandths(left);
    line.Yuklenen = 0;
    deliveryList_.push_back(std::move(line));
  }
}

void VehicleLoadingEditor::refuse(std::string_view text) {
  dm_.playErrorSound();
  dm_.feedback().showMessage("Hata", text);
}

// Nothing is checked here. Focus moves to the quantity only when the code has more than blanks,
// and both texts are kept as typed.
EntryState VehicleLoadingEditor::enterBarcode(std::string_view barcodeText,
                                              std::string_view quantityText) const {
  if (trimmedInput(barcodeText).empty()) {
    return {EntryFocus::Barcode, std::string(barcodeText), std::string(quantityText)};
  }
  return {EntryFocus::Quantity, std::string(barcodeText), std::string(quantityText)};
}

// The checks run in order. An empty quantity keeps focus. An empty code sends focus back with the
// quantity kept. A refused quantity keeps both texts for correction. From resolveScan onward,
// every outcome (a scan problem, an unknown code, an error or a load) clears the code and resets
// the quantity to 1.
EntryState VehicleLoadingEditor::enterQuantity(std::string_view barcodeText,
                                               std::string_view quantityText) {
  const EntryState stay{EntryFocus::Quantity, std::string(barcodeText), std::string(quantityText)};
  const EntryState next{EntryFocus::Barcode, "", "1"};
  if (trimmedInput(quantityText).empty()) return stay;
  if (trimmedInput(barcodeText).empty())
    return {EntryFocus::Barcode, "", std::string(quantityText)};
  if (const std::optional<std::string> refusal = typedQuantityRefusal(quantityText)) {
    refuse(*refusal);
    return stay;
  }
  const ScannedItem item = resolveScan(barcodeText, quantityText, flagCodes_);
  if (item.problem != nullptr) {
    refuse(item.problem);
    return next;
  }
  try {
    // The code is quoted into the SQL condition, and one barcode may return several units.
    const std::vector<ScannedUnit> found = findUnits("B.BARKOD = " + sqlQuote(item.code));
    if (found.empty()) {
      dm_.playErrorSound();  // an unknown code: nothing to tell beyond the sound
      return next;
    }
    load(found, item.quantity);
  } catch (const std::exception& e) {
    refuse(e.what());
  }
  return next;
}

// The unit is looked up by its KARTNO, and exactly one is loaded. The result is load's own, or
// false after an error message.
bool VehicleLoadingEditor::addChosen(std::int64_t unit) {
  try {
    return load(findUnits("B.KARTNO = " + formatInteger(unit)), 1);
  } catch (const std::exception& e) {
    refuse(e.what());
    return false;
  }
}

std::vector<VehicleLoadingEditor::ScannedUnit> VehicleLoadingEditor::findUnits(
    const std::string& condition) {
  const QueryResult rows = dm_.db().query(kUnitQuery + condition);
  std::vector<ScannedUnit> found;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    // isMainUnit is true only when the join found a stock, that is, STOKKODU is not null.
    found.push_back({rows.text(n, "STOKKODU"), rows.text(n, "CINSI"), rows.text(n, "BIRIMADI"),
                     rows.text(n, "BARKOD"), !rows.isNull(n, "STOKKODU")});
  }
  return found;
}

// Delivery lines are walked in list order. The first line of matching goods whose remainder covers
// the whole quantity takes it, and a scan is never split. For example, two lines of the goods with
// 2 and 3 left refuse a scan of 4 as more than delivered, even though 5 remain in total.
bool VehicleLoadingEditor::load(const std::vector<ScannedUnit>& found, double quantity) {
  const std::int64_t wanted = tenThousandths(quantity);
  bool onList = false;
  TSevkFaturaSatir* target = nullptr;
  for (TSevkFaturaSatir& line : deliveryList_) {
    const bool same = std::any_of(found.begin(), found.end(), [&](const ScannedUnit& unit) {
      // Only a stock's main unit is what the delivery lines count in.
      return unit.isMainUnit &&
             sameGoods(line, unit.stokKodu, unit.cinsi, unit.birimAdi, unit.barkod);
    });
    if (!same) continue;
    // onList separates goods that are not on the list at all from goods whose remaining quantity
    // is too small on every line.
    onList = true;
    if (tenThousandths(line.Kalan) - tenThousandths(line.Yuklenen) >= wanted) {
      target = &line;
      break;
    }
  }
  if (!onList) {
    refuse(kNotOnDeliveryList);
    return false;
  }
  if (target == nullptr) {
    refuse(kMoreThanDelivered);
    return false;
  }
  // The pointer into deliveryList_ stays valid because that vector is not resized here.
  target->Yuklenen = fromTenThousandths(tenThousandths(target->Yuklenen) + wanted);
  // A shipment row is keyed by SatirId. A new row starts as a copy of the delivery line with
  // Yuklenen 0, so its Yuklenen ends as the sum of the scans onto that line.
  auto row = std::find_if(shipment_.begin(), shipment_.end(),
                          [&](const TSevkFaturaSatir& r) { return r.SatirId == target->SatirId; });
  if (row == shipment_.end()) {
    TSevkFaturaSatir added = *target;
    added.Yuklenen = 0;
    row = shipment_.insert(shipment_.end(), added);
  }
  row->Yuklenen = fromTenThousandths(tenThousandths(row->Yuklenen) + wanted);
  dm_.playOkSound();
  return true;
}

// The shipment is not cleared, whether the save succeeds or fails.
bool VehicleLoadingEditor::save() {
  LocalDatabase& db = dm_.db();
  // BASLIKID is the loading and EXTERNALID is the delivery line's SatirId.
  const std::string head =
      "INSERT INTO TBLARACYUKLEMEDETAY (   BASLIKID, EXTERNALID, MUSTERI, "
      "STOKKODU, URUN, MIKTAR)  VALUES( " +
      formatInteger(loadingId_) + ",";
  try {
    inOwnTransaction(db, [&] {
      for (const TSevkFaturaSatir& row : shipment_) {
        // Four decimals, as the server writes them: weighed goods keep their weight.
        db.execute(head + formatInteger(row.SatirId) + "," + sqlQuote(customer_) + "," +
                   sqlQuote(row.StokKodu) + "," + sqlQuote(row.Cinsi) + "," +
                   formatFixed(row.Yuklenen, 4) + ")");
      }
    });
  } catch (const std::exception& e) {
    refuse(e.what());
    return false;
  }
  return true;
}

}  // namespace zt::mobile::ops
