#pragma once
// "Müşteri Listesi" and "Müşteri Bilgileri": browsing the terminal's customer table. The list
// shows the name column the user's CARILISTELEME picks, in the order it picks, within the
// user's region.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt::mobile {
class LocalDatabase;
struct TUserRights;
}  // namespace zt::mobile

namespace zt::mobile::ops {

// The field combo ("Alan Adı") is customerSearchFields(); the list starts at "Firma Ünvanı".
inline constexpr int kCustomerListStartField = 2;

struct CustomerListFilter {
  int field = kCustomerListStartField;  // index into customerSearchFields(); out of range is 0
  std::string value;                    // as typed; "%" and "_" stay wildcards
  bool all = false;                     // "Tümü": the value is not looked at
};

struct CustomerListRow {
  std::int64_t kartno = 0;
  std::string firmaKodu;
  std::string name;  // FIRMAUNVANI for CARILISTELEME 2, FIRMAADI otherwise
};

// The query of the list: customers not deleted, the user's region when BOLGEID is above 0, the
// searched column LIKE '%value%' unless `all` or the trimmed value is empty.
std::string customerListSql(const CustomerListFilter& filter, const TUserRights& rights);
// Runs it. Throws DatabaseError.
std::vector<CustomerListRow> listCustomers(LocalDatabase& db, const CustomerListFilter& filter,
                                           const TUserRights& rights);

struct CustomerDetail {
  std::string firmaKodu;
  std::string firmaAdi;
  std::string firmaUnvani;
  std::string adres;
  std::string telefon;  // TELEFON1
  std::string vergiDairesi;
  std::string vergiNo;
};

// The customer with card number `kartno`, deleted or not; nullopt when there is none.
std::optional<CustomerDetail> readCustomerDetail(LocalDatabase& db, std::int64_t kartno);

}  // namespace zt::mobile::ops
