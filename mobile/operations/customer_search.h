#pragma once
// The searches of the customer dialogs ("Müşteri Seç" and its "Firma Seç" list), and the rule
// for a typed search value that the stock list shares.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/operations/search_field.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

inline constexpr std::string_view kShortSearchValueMessage =
    "Aranan Değer En Az 3 Karekter Olmalı\r\nKontrol Edip Tekrar Deneyin";

// A search without "Tüm Liste" whose value is shorter than 3 characters.
class ShortSearchValue : public InputError {
 public:
  ShortSearchValue() : InputError(std::string(kShortSearchValueMessage)) {}
};

// Throws ShortSearchValue unless `all` is ticked or the trimmed value has 3 characters or more
// (characters, not bytes: "çğ" is two).
void requireSearchValue(std::string_view value, bool all);

// "Firma Kodu", "Firma Adı", "Firma Ünvanı", "Grup Adı", "Özel Kod 1" ... "Özel Kod 5".
std::span<const SearchField> customerSearchFields();
// The combo index to start with: the user's CARILISTELEME, or 0 when it names no field.
int customerSearchStartField(int carilisteleme);

// Which dialog searches: the choice drop-down lists only customers not deleted; the firm list
// lists all.
enum class CustomerList { Choice, Firms };

struct CustomerSearch {
  CustomerList list = CustomerList::Choice;
  int field = 0;      // index into customerSearchFields(); out of range counts as 0
  std::string value;  // as typed
  bool all = true;    // "Tüm Liste"
  int bolgeId = 0;    // the user's region; 0 or less lists every region
};

struct CustomerRow {
  std::int64_t kartno = 0;
  std::string firmaKodu;
  std::string firmaAdi;
  std::string firmaUnvani;
  std::string shown;  // what the drop-down shows: the searched column for the first three
                      // fields, the name otherwise
};

// The query of a search (after requireSearchValue).
std::string customerSearchSql(const CustomerSearch& search);
// Checks the value, then runs the search: rows ordered by name. Throws ShortSearchValue or
// DatabaseError.
std::vector<CustomerRow> searchCustomers(LocalDatabase& db, const CustomerSearch& search);

}  // namespace zt::mobile::ops
