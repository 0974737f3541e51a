/*
 * Turns scanned text and a typed quantity into a code to look up and a checked quantity. A weighed
 * barcode replaces both with its item code and weight. The quantity checks give back refusal
 * messages, or nullptr when the quantity is accepted, so callers show a message instead of
 * catching.
 */
#include "mobile/operations/scan_input.h"

#include "mobile/operations/typed_number.h"
#include "mobile/operations/weighed_barcode.h"

namespace zt::mobile::ops {

const char* quantityProblem(double quantity) {
  // Both limits are inclusive; exactly 0.0001 and exactly 999999 pass.
  if (quantity > kMaxQuantity) return kQuantityTooLarge;
  if (quantity < kMinQuantity) return kQuantityTooSmall;
  return nullptr;
}

std::optional<std::string> typedQuantityRefusal(std::string_view quantityText) {
  try {
    if (const char* problem = quantityProblem(readTypedNumber(quantityText))) return problem;
  } catch (const InputError& e) {
    return e.what();
  }
  return std::nullopt;
}

ScannedItem resolveScan(std::string_view scanned, std::string_view quantityText,
                        const std::vector<std::string>& flagCodes) {
  // A quantity text that is not a number throws here, before the barcode is examined.
  ScannedItem item{trimmedValue(scanned), readTypedNumber(quantityText), nullptr};
  const WeighedResult weighed = parseWeighedBarcode(item.code, flagCodes);
  if (weighed.outcome == WeighedParse::Unreadable) {
    item.problem = kProductNotFound;
    return item;
  }
  // When the code is not weighed, the code and the typed quantity stay as given. A weight goes
  // through the same range check.
  if (weighed.outcome == WeighedParse::Item) {
    item.code = weighed.item.itemCode;
    item.quantity = weighed.item.quantity;
  }
  item.problem = quantityProblem(item.quantity);
  return item;
}

}  // namespace zt::mobile::ops
