#pragma once
// The customer of a document or collection: the snapshot the form keeps once the customer has
// been chosen, and the searches of the customer dialogs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// TMusteri
struct TMusteri {
  std::string FirmaAdi;
  std::int32_t KartNo = 0;
  std::int32_t OpsiyonGun = 0;
  std::int32_t FiyatGrubu = 1;  // 1-4; anything else counts as 1
  double Bakiye = 0;
  double Iskonto1 = 0;
  double Iskonto2 = 0;
  double Iskonto3 = 0;
  double Iskonto4 = 0;
  double RiskLimiti = 0;
};

// The first four terms of a discount text such as "10+5": {10, 5, 0, 0}. Each term is read by
// the typed-number rule; a missing, empty or unreadable term, or one outside 0-100, gives 0 (a
// discount that cannot be read is not applied).
std::array<double, 4> discountTerms(std::string_view text);

// The snapshot of a customer that is not deleted, with the discount column of the document
// kind (ALISISKONTO for kind 1, SATISISKONTO otherwise; collections use kind 0). nullopt when
// the customer is missing or deleted.
std::optional<TMusteri> readCustomer(LocalDatabase& db, std::int64_t kartno, int kind);

// The TBLCARI column the user's CARILISTELEME shows customers by (and orders lists by): 0
// FIRMAKODU, 2 FIRMAUNVANI, anything else FIRMAADI.
std::string_view customerNameColumn(int cariListeleme);

}  // namespace zt::mobile::ops
