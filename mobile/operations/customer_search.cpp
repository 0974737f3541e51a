/*
 * Serves the customer dialogs with a fixed table of search fields, a minimum-length check on the
 * typed value, and the SQL to build and run the search. searchCustomers checks the value first,
 * then resolves the field index twice: once for the shown column and once in customerSearchSql.
 * Both resolutions go through customerSearchStartField, so an out-of-range index means field 0 in
 * both.
 */
#include "mobile/operations/customer_search.h"

#include <array>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"

namespace zt::mobile::ops {
namespace {

constexpr std::array<SearchField, 9> kCustomerFields = {{
    {"Firma Kodu", "FIRMAKODU"},
    {"Firma Adı", "FIRMAADI"},
    {"Firma Ünvanı", "FIRMAUNVANI"},
    {"Grup Adı", "GRUPADI"},
    {"Özel Kod 1", "KOD1"},
    {"Özel Kod 2", "KOD2"},
    {"Özel Kod 3", "KOD3"},
    {"Özel Kod 4", "KOD4"},
    {"Özel Kod 5", "KOD5"},
}};

// The first three fields show their own column in the drop-down.
constexpr int kFieldsShownThemselves = 3;

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void requireSearchValue(std::string_view value, bool all) {
  // With `all` the value is not checked at all; otherwise "  ab " trims to two characters and
  // throws.
  if (!all && characterCount(trimmedValue(value)) < 3) throw ShortSearchValue();
}

std::span<const SearchField> customerSearchFields() {
  return kCustomerFields;
}

int customerSearchStartField(int carilisteleme) {
  return carilisteleme >= 0 && carilisteleme < static_cast<int>(kCustomerFields.size())
             ? carilisteleme
             : 0;
}

std::string customerSearchSql(const CustomerSearch& search) {
  // customerSearchStartField doubles as the range check for the combo index, with the same bounds
  // as the table.
  const SearchField& field =
      kCustomerFields[static_cast<std::size_t>(customerSearchStartField(search.field))];
  const std::string column(field.column);
  // A customer whose searched column is empty (NULL) is still part of "Tüm Liste".
  std::string sql = "Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI FROM TBLCARI C  WHERE ";
  // The firm list adds no DELETED condition, so deleted customers appear in it.
  if (search.list == CustomerList::Choice) sql += "DELETED = 0 AND ";
  sql += "COALESCE(" + column + ", '') LIKE " + sqlQuote("%" + trimmedValue(search.value) + "%");
  if (search.bolgeId > 0) {
    sql += " AND KARTNO IN(SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = " +
           formatInteger(search.bolgeId) + ")";
  }
  sql += " ORDER BY FIRMAADI";
  return sql;
}

std::vector<CustomerRow> searchCustomers(LocalDatabase& db, const CustomerSearch& search) {
  requireSearchValue(search.value, search.all);
  const int field = customerSearchStartField(search.field);
  // Fields 0-2 show their own column; every other field shows FIRMAADI, which the query always
  // selects.
  const std::string shownColumn =
      field < kFieldsShownThemselves
          ? std::string(kCustomerFields[static_cast<std::size_t>(field)].column)
          : std::string("FIRMAADI");
  const QueryResult r = db.query(customerSearchSql(search));
  std::vector<CustomerRow> rows;
  rows.reserve(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    CustomerRow row;
    row.kartno = r.integer(i, "KARTNO");
    row.firmaKodu = r.text(i, "FIRMAKODU");
    row.firmaAdi = r.text(i, "FIRMAADI");
    row.firmaUnvani = r.text(i, "FIRMAUNVANI");
    row.shown = r.text(i, shownColumn);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zt::mobile::ops
