#pragma once
// Finding the unit a document line is for: by a scanned code (the unit's barcode or an
// alternative barcode) or by the unit and stock card picked from the stock list, with the list
// price of the customer's price group.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/core/document_kinds.h"
#include "mobile/operations/document_line.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

struct UnitRow {
  std::string cinsi;
  std::string birimAdi;
  std::string barkod;
  std::int64_t unitKartNo = 0;
  std::optional<std::int64_t> stockKartNo;  // nullopt when the unit's stock card is missing
  int kdv = 0;
  bool kdvDahil = false;
  double listPrice = 0;
};

// The flag codes of weighed-item barcodes, in table order.
std::vector<std::string> readFlagCodes(LocalDatabase& db);

// The unit of a scanned code: the unit an alternative barcode points to (a number of 1 or
// more), otherwise the unit whose barcode is the code. nullopt when there is none.
std::optional<UnitRow> findScannedUnit(LocalDatabase& db, std::string_view code, PriceFamily family,
                                       int priceGroup);
// The unit and stock card picked from the stock list; nullopt when they do not belong together.
std::optional<UnitRow> findPickedUnit(LocalDatabase& db, std::int64_t unit, std::int64_t stock,
                                      PriceFamily family, int priceGroup);

// A new line of `quantity` at the unit's base price without VAT, no discounts yet. The unit
// must have its stock card.
TFaturaSatir buildLine(const UnitRow& unit, double quantity);

}  // namespace zt::mobile::ops
