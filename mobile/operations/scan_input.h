#pragma once
// What a scanned code and a typed quantity come to, the same on every screen that scans goods
// (documents, vouchers, counts): a weighed barcode gives its item code and weight, the quantity
// must lie within 0.0001 and 999999, and the messages that refuse them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::mobile::ops {

inline constexpr double kMinQuantity = 0.0001;
inline constexpr double kMaxQuantity = 999999;

inline constexpr const char* kProductNotFound = "Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kNoStockCard =
    "Ürünün Stok Kartı Bulunamadı\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kQuantityTooLarge =
    "Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kQuantityTooSmall =
    "Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin";

// The message of a quantity outside the accepted range, or nullptr.
const char* quantityProblem(double quantity);
// Why the typed quantity cannot be taken (not a number, or outside the range); nullopt when it
// can.
std::optional<std::string> typedQuantityRefusal(std::string_view quantityText);

struct ScannedItem {
  std::string code;               // the code to look up: the item code of a weighed barcode
  double quantity = 0;            // the typed quantity, or the weight
  const char* problem = nullptr;  // why nothing can be added (a weighed barcode that cannot be
                                  // read, a quantity out of range); nullptr when it can
};

// The trimmed scanned text with the typed quantity. Throws InputError when the quantity text is
// not a number.
ScannedItem resolveScan(std::string_view scanned, std::string_view quantityText,
                        const std::vector<std::string>& flagCodes);

}  // namespace zt::mobile::ops
