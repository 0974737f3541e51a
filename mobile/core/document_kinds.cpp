#include "mobile/core/document_kinds.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zt::mobile {
namespace {

constexpr PriceFamily S = PriceFamily::Satis;
constexpr PriceFamily A = PriceFamily::Alis;

// An order received is priced from the sales lists when picked from the stock list but from the
// purchase lists when scanned; the agreements of returns use the opposite family. Both are how
// the documents have always been priced, so they stay.
constexpr std::array<DocumentKind, kDocumentKindCount> kKinds{{
    {0, "Satış Faturası", "SATFAT", S, S, S, "SATISISKONTO", +1, "PRINTFATURA"},
    {1, "Alış Faturası", "ALFAT", A, A, A, "ALISISKONTO", -1, "PRINTALISFATURA"},
    {2, "Satış İrsaliyesi", "SATIRS", S, S, S, "SATISISKONTO", +1, "PRINTSATISIRSALIYE"},
    {3, "Alış İrsaliyesi", "ALIRS", A, A, A, "SATISISKONTO", -1, "PRINTALISIRSALIYE"},
    {4, "Satış İade Faturası", "SATFATIADE", S, S, A, "SATISISKONTO", -1, "PRINTSATISIADE"},
    {5, "Alış İade Faturası", "ALFATIADE", A, A, S, "SATISISKONTO", +1, "PRINTALISIADE"},
    {6, "Alınan Sipariş", "ALSIP", S, A, S, "SATISISKONTO", 0, ""},
    {7, "Verilen Sİpariş", "VERSIP", A, A, A, "SATISISKONTO", 0, ""},
}};

}  // namespace

std::string_view priceFamilyPrefix(PriceFamily family) {
  return family == PriceFamily::Satis ? "SATIS" : "ALIS";
}

const DocumentKind& documentKind(int kind) {
  if (kind < 0 || kind >= kDocumentKindCount) {
    throw std::out_of_range("no document kind " + std::to_string(kind));
  }
  return kKinds[static_cast<std::size_t>(kind)];
}

}  // namespace zt::mobile
