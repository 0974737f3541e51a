#pragma once
// The hand-held printer's designs (TBLPRINTER.PRNTYPE) and the field codes (ISLEM) the design
// screen offers for each: designs 0-4 share the document list, design 5 (collections) has its
// own. The terminal gives each code its meaning when it prints; this is only the offer.
#include <array>
#include <span>
#include <string_view>

namespace zt::admin {

struct DesignKind {
  int number;                // PRNTYPE
  std::string_view caption;  // the design screen's caption and its button's text
};

inline constexpr std::array<DesignKind, 6> kDesignKinds{{
    {0, "Fatura Dizayn"},
    {1, "İade Fatura Dizayn"},
    {2, "İrsaliye Dizayn"},
    {3, "Sipariş Dizayn"},
    {4, "Fiş Dizayn"},
    {5, "Tahsilat Dizayn"},
}};

struct DesignFieldCode {
  int code;                  // ISLEM
  std::string_view caption;  // as the "İşlem" drop-down shows it
};

bool isDesignNumber(int designNumber);
// The caption of design `designNumber`; throws std::invalid_argument outside 0-5.
std::string_view designCaption(int designNumber);
// The codes offered for design `designNumber`, in the drop-down's order; throws
// std::invalid_argument outside 0-5.
std::span<const DesignFieldCode> designFieldCodes(int designNumber);
// Whether `code` is offered for design `designNumber` (false for an unknown design).
bool isDesignFieldCode(int designNumber, int code);

}  // namespace zt::admin
