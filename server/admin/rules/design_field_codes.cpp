/*
 * Holds the field-code lists that the design screen offers, and the checks on design numbers. A
 * design number is an index into kDesignKinds. Design 5 gets the collection list, and each other
 * valid design gets the document list. designCaption and designFieldCodes throw
 * std::invalid_argument through requireDesign for a number outside the table. isDesignFieldCode
 * answers false instead, because it checks the number before it asks for the list.
 */
#include "server/admin/rules/design_field_codes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zt::admin {
namespace {

// The design number of the entry at index 5 of kDesignKinds, the only design that uses
// kCollectionCodes.
constexpr int kCollectionDesign = 5;

// One code per line, in the order of the drop-down.
// clang-format off
// Invoices, returns, dispatch notes, orders and receipts.
constexpr DesignFieldCode kDocumentCodes[] = {
    {0, "Fatura Satır Sayısı"},
    {1, "Sayfa Genişliği"},
    {2, "Hareket Satır Sayısı"},
    {53, "Satır Boş Bırak"},
    {3, "Firma Kodu"},
    {4, "Firma Adı"},
    {5, "Firma Ünvanı"},
    {6, "Adres"},
    {7, "Vergi Dairesi"},
    {8, "Vergi Nosu"},
    {54, "TC Kimlik Nosu"},
    {9, "Tarih"},
    {10, "Saat"},
    {11, "Plasiyer"},
    {47, "Özel Kod 1"},
    {48, "Özel Kod 2"},
    {200, "1. Başlık Kullanıcı Tanımlı"},
    {201, "2. Başlık Kullanıcı Tanımlı"},
    {202, "3. Başlık Kullanıcı Tanımlı"},
    {203, "4. Başlık Kullanıcı Tanımlı"},
    {204, "5. Başlık Kullanıcı Tanımlı"},
    {12, "Sıra No"},
    {13, "Stok Kodu"},
    {14, "Cinsi"},
    {15, "Barkod"},
    {16, "Miktar"},
    {17, "Birim Adı"},
    {18, "Ürün KDV % si"},
    {19, "Ürün KDV Tutarı"},
    {20, "1. İskonto"},
    {21, "2. İskonto"},
    {22, "3. İskonto"},
    {23, "4. İskonto"},
    {24, "Satır İskonto Toplamı"},
    {25, "Fiyatı"},
    {26, "Tutarı"},
    {51, "KDV Dahil Fiyatı"},
    {52, "KDV Dahil Tutarı"},
    {27, "Toplam"},
    {28, "1. Alt İskonto"},
    {29, "2. Alt Iskonto"},
    {30, "Satır İskontosu"},
    {31, "Fatura İskonto Toplamı"},
    {32, "Ara Toplam"},
    {33, "KDV Tutarı"},
    {34, "Genel Toplam"},
    {35, "Yazı İle"},
    {36, "Eski Bakiye"},
    {37, "Son Bakiye"},
    {38, "1. KDV Matrahı"},
    {39, "2. KDV Matrahı"},
    {40, "3. KDV Matrahı"},
    {41, "4. KDV Matrahı"},
    {42, "5. KDV Matrahı"},
    {205, "1. Özet Kullanıcı Tanımlı"},
    {206, "2. Özet Kullanıcı Tanımlı"},
    {207, "3. Özet Kullanıcı Tanımlı"},
    {208, "4. Özet Kullanıcı Tanımlı"},
    {209, "5. Özet Kullanıcı Tanımlı"},
};

// Shares some codes with the document list (3-6, 9-12, 26, 47, 48), and adds 43-46, 49 and 50,
// which the document list does not offer.
constexpr DesignFieldCode kCollectionCodes[] = {
    {3, "Firma Kodu"},
    {4, "Firma Adı"},
    {5, "Firma Ünvanı"},
    {6, "Adres"},
    {9, "Tarih"},
    {10, "Saat"},
    {11, "Plasiyer"},
    {47, "Özel Kod 1"},
    {48, "Özel Kod 2"},
    {12, "Sıra No"},
    {43, "İşlem"},
    {26, "Tutarı"},
    {49, "Vade"},
    {50, "İşlem (Özet Kısmı)"},
    {46, "İşlem Toplamı"},
    {45, "Tahsilat Toplamı"},
    {44, "Teslim Eden"},
};
// clang-format on

void requireDesign(int designNumber) {
  // Every public lookup that indexes the tables goes through here, so an out-of-range number
  // throws before any array access.
  if (!isDesignNumber(designNumber)) {
    throw std::invalid_argument("no printer design has the number " + std::to_string(designNumber));
  }
}

}  // namespace

bool isDesignNumber(int designNumber) {
  // Valid numbers are 0 to 5. Indexing by number works because each kDesignKinds entry sits at the
  // position equal to its own number.
  return designNumber >= 0 && designNumber < static_cast<int>(kDesignKinds.size());
}

std::string_view designCaption(int designNumber) {
  requireDesign(designNumber);
  // The cast to size_t is safe only because requireDesign has already refused negative numbers.
  return kDesignKinds[static_cast<std::size_t>(designNumber)].caption;
}

std::span<const DesignFieldCode> designFieldCodes(int designNumber) {
  requireDesign(designNumber);
  // Designs 0-4 all return the same document array, so a code offered to one of them is offered to
  // all of them.
  if (designNumber == kCollectionDesign) return kCollectionCodes;
  return kDocumentCodes;
}

bool isDesignFieldCode(int designNumber, int code) {
  // Checked here so that an unknown design gives false rather than the exception designFieldCodes
  // would throw.
  if (!isDesignNumber(designNumber)) return false;
  const auto codes = designFieldCodes(designNumber);
  // A linear search over the chosen list. For example, code 43 is found for design 5 but not for
  // design 0.
  return std::any_of(codes.begin(), codes.end(),
                     [code](const DesignFieldCode& entry) { return entry.code == code; });
}

}  // namespace zt::admin
