#pragma once
// The statements of a collection that a collection and a closed invoice both write: the header
// into TBLCARIGIRIS, a payment row into TBLCARIGIRISDETAY and the customer's lower balance.
// Rows after the header find it as the largest KARTNO, so they must run after it in the same
// transaction.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/wire_date.h"
#include "mobile/operations/record_dates.h"

namespace zt::mobile {
struct TUserRights;
}

namespace zt::mobile::ops {

struct CollectionHeaderRow {
  std::string aciklama;
  wire::CivilDateTime date;  // TARIH, and its year and month
  std::int64_t customer = 0;
  double total = 0;  // TUTARI and CARIDOVIZTUTARI, written with two decimals
  std::array<std::string, 5> ozelKod;
};

// KARTNO one above the largest; `stamp` is the KAYITTARIHI literal (sqlStampLiteral).
std::string collectionHeaderInsert(const CollectionHeaderRow& header, const TUserRights& rights,
                                   const std::string& stamp);
// A payment row of the header inserted last: ACIKLAMA, VADE, TUTAR (two decimals), SIRANO and
// ISLEM.
std::string collectionDetailInsert(std::string_view aciklama, const wire::CivilDateTime& vade,
                                   double amount, std::size_t sirano, int islem);
// BAKIYE lowered by `amount` (four decimals).
std::string collectionBalanceUpdate(std::int64_t customer, double amount);

}  // namespace zt::mobile::ops
