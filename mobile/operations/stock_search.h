#pragma once
// The stock list ("Stok Seç"): search over the items that have a warehouse inventory row, and
// the pick. In multiple mode the user types a quantity per row; quantities stay with their unit
// across searches until the pick.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/operations/customer_search.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// "Stok Kodu", "Cinsi", "Grup Adı", "Özel Kod 1" ... "Özel Kod 5".
std::span<const SearchField> stockSearchFields();

struct StockRow {
  std::int64_t unit = 0;   // KARTNO of TBLBIRIMLEREX
  std::int64_t stock = 0;  // KARTNO of TBLSTOKLAR
  std::string stokKodu;
  std::string cinsi;
  std::string birimAdi;
  std::string barkod;
};

struct StockSearch {
  int field = 0;  // index into stockSearchFields(); out of range counts as 0
  std::string value;
  bool all = false;  // lists every item, the value is not used
};

// One line to add: the unit, its stock card and the quantity (0 in single mode).
struct StockPick {
  std::int64_t unit = 0;
  std::int64_t stock = 0;
  double quantity = 0;
};

// The query of a search.
std::string stockSearchSql(const StockSearch& search);
// Checks the value, then lists one row per stock card and unit, ordered by the searched
// column. Throws ShortSearchValue or DatabaseError.
std::vector<StockRow> searchStock(LocalDatabase& db, const StockSearch& search);

// A typed quantity of a line, which must be from 0.0001 up to 999999; throws InputError
// ("Ürün Miktarı Çok Az ..." / "... Çok Fazla ..." or the typed-number message).
double checkedQuantity(std::string_view text);

// The state of the stock list between searches.
class StockChoice {
 public:
  explicit StockChoice(bool multiple) : multiple_(multiple) {}

  bool multiple() const { return multiple_; }
  const std::vector<StockRow>& rows() const { return rows_; }

  // Replaces the rows; typed quantities are kept.
  void search(LocalDatabase& db, const StockSearch& search);

  // The quantity typed for a row's unit (an empty text removes it). Multiple mode only.
  void setQuantity(const StockRow& row, std::string_view text);
  // The text typed for a unit, "" when none.
  std::string quantity(std::int64_t unit) const;

  // Multiple mode: one pick per unit with a quantity, in the order they were first typed. Any
  // quantity that is not a number from 0.0001 to 999999 refuses the whole pick with an
  // InputError that names the item.
  std::vector<StockPick> picks() const;
  // Single mode: the unit and stock card of a row of the list; nullopt when out of range.
  std::optional<StockPick> pickRow(std::size_t row) const;

 private:
  struct Typed {
    StockRow row;
    std::string text;
  };

  bool multiple_;
  std::vector<StockRow> rows_;
  std::vector<std::int64_t> typedOrder_;
  std::map<std::int64_t, Typed> typed_;
};

}  // namespace zt::mobile::ops
