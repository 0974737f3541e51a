#pragma once
// Prices of document lines: the base price from the unit's price list for the customer's price
// group, then the price agreement (protocol) valid today that covers the customer and the item.
#include <cstdint>
#include <string>
#include <string_view>

#include "mobile/core/document_kinds.h"
#include "mobile/operations/document_line.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// "SATISFIYATI1" ... "ALISFIYATI4" from a fixed table; a price group outside 1-4 counts as 1.
std::string priceColumn(PriceFamily family, int priceGroup);

// The list price without VAT: divided by (100 + kdv) / 100 when the list includes VAT
// (kdvDahil) and the rate is not 0.
double basePrice(double listPrice, int kdv, bool kdvDahil);

// The agreement step for a newly built line of a document of `kind` for `customer`: finds the
// first customer-condition row of the agreements valid on `today` ("yyyy-mm-dd", the device's
// local date; an agreement is valid on its first and last day) that matches the customer, then
// the first stock-condition row of that agreement that matches the line's stock card, and
// replaces Fiyat and Iskonto1-4 with that row's values (fixed price, or a price list of the
// line's unit in the kind's agreement family; divided by (Kdv + 100) / 100 when the agreement's
// prices include VAT). A row with an unknown comparison or field code never matches; a discount
// outside 0-100 is not applied (0). Condition rows are tried in stored order (by ID). The line
// is left as it was when nothing matches, and when the row names a price list but the line's
// unit is not in TBLBIRIMLEREX. Throws std::out_of_range for a kind outside 0-7 and
// DatabaseError when a query fails.
void applyAgreement(LocalDatabase& db, std::int64_t customer, int kind, std::string_view today,
                    TFaturaSatir& line);

// Today's local date as "yyyy-mm-dd".
std::string localToday();

}  // namespace zt::mobile::ops
