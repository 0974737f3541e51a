#pragma once
// "Ürün Ekle": several items for a warehouse voucher at once. A search over every unit of the
// catalogue fills a grid whose quantity column starts at 0; a new search starts a new grid;
// every row given a quantity above 0 becomes a line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/operations/stock_search.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// A row of the grid with the quantity typed for it.
struct ProductPick {
  StockRow row;
  double quantity = 0;
};

// The query of a search over the field `field` of stockSearchFields() (out of range counts as
// 0) for the trimmed value.
std::string productSearchSql(int field, std::string_view value);

class ProductList {
 public:
  // Checks the value (at least 3 characters, else ShortSearchValue), then replaces the rows;
  // every quantity goes back to 0.
  void search(LocalDatabase& db, int field, std::string_view value);

  const std::vector<StockRow>& rows() const { return rows_; }
  // The text typed in a row's quantity cell ("0" until then).
  const std::string& quantity(std::size_t row) const { return quantities_.at(row); }
  void setQuantity(std::size_t row, std::string_view text);

  // The rows with a quantity above 0, in grid order. A quantity that is not a number, or above
  // 0 but outside 0.0001-999999, refuses the whole pick with an InputError naming the item.
  std::vector<ProductPick> picks() const;

 private:
  std::vector<StockRow> rows_;
  std::vector<std::string> quantities_;
};

}  // namespace zt::mobile::ops
