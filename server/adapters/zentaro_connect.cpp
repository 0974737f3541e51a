// Creation and connecting: the catalog database names the period database of the configured
// company and period; everything after connecting runs there.
#include <array>

#include "common/sql_text.h"
#include "server/adapters/zentaro_data_mod.h"

namespace zt::adapters {
namespace {

constexpr std::array<const char*, 14> kCustomerFilterColumns = {
    "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2",  "KOD3",
    "KOD4",      "KOD5",     "EMAIL",       "URL",     "ILCE", "SEHIR", "ULKE"};

constexpr std::array<const char*, 9> kStockFilterColumns = {
    "STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5"};

template <std::size_t N>
std::string columnAt(const std::array<const char*, N>& columns, int field) {
  if (field < 0 || static_cast<std::size_t>(field) >= N) return {};
  return columns[static_cast<std::size_t>(field)];
}

// A filter whose FIELD names no column filters nothing rather than producing broken SQL.
std::string wholeCondition(const std::string& column, const std::string& operatorPart) {
  if (column.empty()) return {};
  return column + " " + operatorPart;
}

}  // namespace

std::string zentaroCustomerFilterColumn(int field) {
  return columnAt(kCustomerFilterColumns, field);
}

std::string zentaroStockFilterColumn(int field) {
  return columnAt(kStockFilterColumns, field);
}

TztZentaroDataMod::TztZentaroDataMod(std::unique_ptr<erp::ErpConnection> connection,
                                     AdapterOptions options)
    : TztUniversalDataMod(std::move(connection), std::move(options)),
      cariFilterOperator_(FReadCariFilter),
      stokFilterOperator_(FReadStokFilter) {
  FBarkodSeperatorForSayim = ";";
}

void TztZentaroDataMod::connectTo(const std::string& database) {
  conn().connect({FServer, database, FUser, FPassword});
}

void TztZentaroDataMod::ConnectToDB() {
  conn().disconnect();
  if (FDatabaseName.empty()) return;
  connectTo(FDatabaseName);
  const std::string periodDatabase = GetDBValue(
      "Select TOP 1 D.DATABASEADI From TBLDONEMLER D Inner Join TBLFIRMALAR F On D.FIRMAID = "
      "F.ID Where F.FIRMAKODU = " +
          sqlNQuote(FFirmaAdi) + " And D.DONEMADI = " + sqlNQuote(FDonemAdi),
      std::string());
  conn().disconnect();
  if (periodDatabase.empty()) return;
  connectTo(periodDatabase);
  // Built from the operator parts kept at creation, so connecting again never prefixes twice.
  FReadCariFilter =
      cariFilterOperator_.empty()
          ? std::string()
          : wholeCondition(zentaroCustomerFilterColumn(FReadCariField), cariFilterOperator_);
  FReadStokFilter =
      stokFilterOperator_.empty()
          ? std::string()
          : wholeCondition(zentaroStockFilterColumn(FReadStokField), stokFilterOperator_);
}

}  // namespace zt::adapters
