#pragma once
// The terminal's eight trade document kinds (0-7): what the menu calls them, which local tables
// they go into, where their prices come from, how they move the customer's balance and which
// print command prints them. One table for the screens, the upload and printing.
#include <string>
#include <string_view>

namespace zt::mobile {

// Which family of price columns of TBLBIRIMLEREX a price comes from.
enum class PriceFamily { Satis, Alis };

// "SATIS" or "ALIS": the prefix of SATISFIYATI1..4 / ALISFIYATI1..4.
std::string_view priceFamilyPrefix(PriceFamily family);

struct DocumentKind {
  int kind;
  std::string_view caption;  // "Satış Faturası"
  std::string_view stem;     // "SATFAT": TBLSATFATBASLIK and TBLSATFATHAREKET
  PriceFamily stockListPrices;
  PriceFamily barcodePrices;
  PriceFamily agreementPrices;
  std::string_view customerDiscountColumn;  // SATISISKONTO or ALISISKONTO
  int balanceSign;                          // +1 raises what the customer owes, -1 lowers, 0 none
  std::string_view printCommand;            // empty for orders

  std::string headerTable() const { return "TBL" + std::string(stem) + "BASLIK"; }
  std::string lineTable() const { return "TBL" + std::string(stem) + "HAREKET"; }
  std::string uploadCommand() const { return "READ" + std::string(stem); }
};

inline constexpr int kDocumentKindCount = 8;

// The kind 0-7; throws std::out_of_range for any other number.
const DocumentKind& documentKind(int kind);

}  // namespace zt::mobile
