/*
 * Builds the product search over every unit row joined to its stock card, loads the result into
 * the grid, and turns the typed quantities into picks. search replaces rows_ and quantities_
 * together, so both always have the same length and the same index names the same row; setQuantity
 * and picks rely on that. Each picked row carries its unit and stock KARTNO so it can become a
 * line.
 */
#include "mobile/operations/product_list.h"

#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {

std::string productSearchSql(int field, std::string_view value) {
  const auto fields = stockSearchFields();
  // A field outside the table falls back to index 0; for example -1 or fields.size() both search
  // the first field.
  const bool known = field >= 0 && field < static_cast<int>(fields.size());
  // The stock card's column: the unit table has KOD1 and GRUPADI of its own.
  const std::string column =
      "S." + std::string(fields[known ? static_cast<std::size_t>(field) : 0].column);
  // The LEFT OUTER JOIN keeps units that have no stock card. The value is wrapped in % on both
  // sides, so it matches anywhere in the column.
  return "Select B.KARTNO, S.KARTNO AS SKARTNO, B.BARKOD, STOKKODU, CINSI, BIRIMADI from "
         "TBLBIRIMLEREX B  LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID  WHERE " +
         column + " LIKE " + sqlQuote("%" + trimmedValue(value) + "%") + " ORDER BY CINSI";
}

void ProductList::search(LocalDatabase& db, int field, std::string_view value) {
  requireSearchValue(value, false);
  const QueryResult r = db.query(productSearchSql(field, value));
  rows_.clear();
  for (std::size_t n = 0; n < r.size(); ++n) {
    StockRow row;
    row.unit = r.integer(n, "KARTNO");
    row.stock = r.integer(n, "SKARTNO");
    row.stokKodu = r.text(n, "STOKKODU");
    row.cinsi = r.text(n, "CINSI");
    row.birimAdi = r.text(n, "BIRIMADI");
    row.barkod = r.text(n, "BARKOD");
    rows_.push_back(std::move(row));
  }
  // The quantities are reset only after the rows are filled, so there is one "0" per row.
  quantities_.assign(rows_.size(), "0");
}

void ProductList::setQuantity(std::size_t row, std::string_view text) {
  // A row index past the grid is ignored.
  if (row < quantities_.size()) quantities_[row] = std::string(text);
}

std::vector<ProductPick> ProductList::picks() const {
  std::vector<ProductPick> picks;
  for (std::size_t n = 0; n < rows_.size(); ++n) {
    const StockRow& row = rows_[n];
    try {
      // A quantity of 0 or below is skipped before any range check. A positive one must also pass
      // checkedQuantity. Any InputError is rethrown with the item's name and unit, so one bad cell
      // stops the whole pick.
      if (readTypedNumber(quantities_[n]) <= 0) continue;
      picks.push_back({row, checkedQuantity(quantities_[n])});
    } catch (const InputError& e) {
      throw InputError(row.cinsi + " " + row.birimAdi + "\r\n" + e.what());
    }
  }
  return picks;
}

}  // namespace zt::mobile::ops
