/*
 * Builds the stock-list query from a chosen field and typed value, turns its result into rows, and
 * keeps the state of one stock-list screen. StockChoice::search swaps the listed rows each time,
 * while typed quantities live in a map keyed by unit card plus a vector of the order they were
 * first typed; setQuantity changes both together, and quantity and picks read them. The quantity
 * texts are checked through checkedQuantity only when picks runs, so a bad entry stays editable
 * until the pick.
 */
#include "mobile/operations/stock_search.h"

#include <algorithm>
#include <array>

#include "common/sql_text.h"
#include "mobile/core/local_database.h"

namespace zt::mobile::ops {
namespace {

// The display name and column of each searchable field, in the order the screen lists them;
// StockSearch::field indexes this array.
constexpr std::array<SearchField, 8> kStockFields = {{
    {"Stok Kodu", "STOKKODU"},
    {"Cinsi", "CINSI"},
    {"Grup Adı", "GRUPADI"},
    {"Özel Kod 1", "KOD1"},
    {"Özel Kod 2", "KOD2"},
    {"Özel Kod 3", "KOD3"},
    {"Özel Kod 4", "KOD4"},
    {"Özel Kod 5", "KOD5"},
}};

constexpr double kLeastQuantity = 0.0001;
constexpr double kMostQuantity = 999999;

// A field index below 0 or at 8 and above falls back to the first field ("Stok Kodu"), so the
// array is never read out of bounds.
const SearchField& stockField(int index) {
  const bool known = index >= 0 && index < static_cast<int>(kStockFields.size());
  return kStockFields[known ? static_cast<std::size_t>(index) : 0];
}

}  // namespace

std::span<const SearchField> stockSearchFields() {
  return kStockFields;
}

std::string stockSearchSql(const StockSearch& search) {
  // The same column serves as the LIKE filter and as the first sort key.
  const std::string column = "S." + std::string(stockField(search.field).column);
  std::string sql =
      "Select B.KARTNO, S.KARTNO AS SKARTNO, S.STOKKODU, S.CINSI, B.BIRIMADI, "
      "MIN(B.BARKOD) AS BARKOD from TBLBIRIMLEREX B  LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = "
      "B.STOKID WHERE S.KARTNO IN (SELECT STOKID FROM TBLDEPOENVANTER)";
  if (!search.all) {
    // The value is trimmed and wrapped in % on both sides, so " abc " matches any value that
    // contains "abc".
    sql += " AND " + column + " LIKE " + sqlQuote("%" + trimmedValue(search.value) + "%");
  }
  // One row per card and unit: two cards of the same name are two rows, and the unit's
  // barcodes do not repeat it.
  sql += " GROUP BY S.KARTNO, B.KARTNO ORDER BY " + column + ", S.KARTNO, B.KARTNO";
  return sql;
}

std::vector<StockRow> searchStock(LocalDatabase& db, const StockSearch& search) {
  // The value is checked before the query is built, so a refused value never reaches the database.
  requireSearchValue(search.value, search.all);
  const QueryResult r = db.query(stockSearchSql(search));
  std::vector<StockRow> rows;
  rows.reserve(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    StockRow row;
    // KARTNO is the unit card and SKARTNO the stock card; the query renames the stock card's
    // column so the two can be told apart.
    row.unit = r.integer(i, "KARTNO");
    row.stock = r.integer(i, "SKARTNO");
    row.stokKodu = r.text(i, "STOKKODU");
    row.cinsi = r.text(i, "CINSI");
    row.birimAdi = r.text(i, "BIRIMADI");
    row.barkod = r.text(i, "BARKOD");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Parsing comes first, so "x" fails with the typed-number message, "0" parses and then fails as
// too small, and "1000000" fails as too large; both ends of the range are allowed.
double checkedQuantity(std::string_view text) {
  const double quantity = readTypedNumber(text);
  if (quantity > kMostQuantity) {
    throw InputError("Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin");
  }
  if (quantity < kLeastQuantity) {
    throw InputError("Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin");
  }
  return quantity;
}

void StockChoice::search(LocalDatabase& db, const StockSearch& search) {
  rows_ = searchStock(db, search);
}

void StockChoice::setQuantity(const StockRow& row, std::string_view text) {
  // In single mode typed quantities are ignored.
  if (!multiple_) return;
  const std::string value = trimmedValue(text);
  if (value.empty()) {
    typed_.erase(row.unit);
    typedOrder_.erase(std::remove(typedOrder_.begin(), typedOrder_.end(), row.unit),
                      typedOrder_.end());
    return;
  }
  // insert_or_assign reports a new key only on the first entry for a unit, so typing again
  // replaces the text and row but keeps the unit's first position in typedOrder_.
  if (typed_.insert_or_assign(row.unit, Typed{row, value}).second) typedOrder_.push_back(row.unit);
}

std::string StockChoice::quantity(std::int64_t unit) const {
  const auto at = typed_.find(unit);
  return at == typed_.end() ? std::string() : at->second.text;
}

std::vector<StockPick> StockChoice::picks() const {
  std::vector<StockPick> picks;
  // Walks typedOrder_ so picks follow first-typed order; typed_.at finds each unit because
  // setQuantity adds and removes it in both containers together.
  for (const std::int64_t unit : typedOrder_) {
    const Typed& typed = typed_.at(unit);
    try {
      picks.push_back({typed.row.unit, typed.row.stock, checkedQuantity(typed.text)});
    } catch (const InputError& e) {
      // The item is named in front of the original message, e.g. "Elma KG\r\n'abc' geçerli bir
      // sayı değil", and the first failing unit stops the whole pick.
      throw InputError(typed.row.cinsi + " " + typed.row.birimAdi + "\r\n" + e.what());
    }
  }
  return picks;
}

std::optional<StockPick> StockChoice::pickRow(std::size_t row) const {
  // The row index refers to rows_ of the latest search; the quantity is 0 in single mode.
  if (row >= rows_.size()) return std::nullopt;
  return StockPick{rows_[row].unit, rows_[row].stock, 0};
}

}  // namespace zt::mobile::ops
