/*
 * Builds and runs the customer list query and reads the details of one customer. customerListSql
 * joins the region restriction, the search condition and the order column. listCustomers reads
 * back the name from the same column nameColumn put in the select list.
 */
#include "mobile/operations/customer_list.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/login.h"
#include "mobile/operations/customer.h"
#include "mobile/operations/customer_search.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// Only CARILISTELEME 2 shows FIRMAUNVANI, while the order comes from customerNameColumn: with 0
// the list shows FIRMAADI but is ordered by FIRMAKODU.
std::string nameColumn(const TUserRights& rights) {
  return rights.CARILISTELEME == 2 ? "FIRMAUNVANI" : "FIRMAADI";
}

// Only the fixed columns of the field list ever reach the SQL text.
std::string searchColumn(int field) {
  const auto fields = customerSearchFields();
  const bool known = field >= 0 && field < static_cast<int>(fields.size());
  // An out-of-range index falls back to field 0, so only column names from the fixed table are
  // spliced into the text.
  return std::string(fields[known ? static_cast<std::size_t>(field) : 0].column);
}

std::string searchCondition(const CustomerListFilter& filter) {
  if (filter.all) return {};
  const std::string value = trimmedValue(filter.value);
  if (value.empty()) return {};
  // The trimmed value is wrapped in % and quoted as a whole; "%" and "_" typed by the user stay
  // wildcards.
  return " AND " + searchColumn(filter.field) + " LIKE " + sqlQuote("%" + value + "%");
}

}  // namespace

std::string customerListSql(const CustomerListFilter& filter, const TUserRights& rights) {
  std::string region;
  // A BOLGEID of 0 or less adds no region condition, so every region is listed.
  if (rights.BOLGEID > 0) {
    region = " AND KARTNO IN(SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = " +
             formatInteger(rights.BOLGEID) + ")";
  }
  return "Select KARTNO, FIRMAKODU, " + nameColumn(rights) + " FROM TBLCARI C " +
         " WHERE DELETED = 0 " + region + searchCondition(filter) + " ORDER BY " +
         std::string(customerNameColumn(rights.CARILISTELEME));
}

std::vector<CustomerListRow> listCustomers(LocalDatabase& db, const CustomerListFilter& filter,
                                           const TUserRights& rights) {
  const QueryResult r = db.query(customerListSql(filter, rights));
  const std::string name = nameColumn(rights);
  std::vector<CustomerListRow> rows;
  rows.reserve(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    rows.push_back({r.integer(i, "KARTNO"), r.text(i, "FIRMAKODU"), r.text(i, name)});
  }
  return rows;
}

std::optional<CustomerDetail> readCustomerDetail(LocalDatabase& db, std::int64_t kartno) {
  // There is no DELETED condition, so a deleted customer's details are still returned.
  const QueryResult r = db.query("Select * from TBLCARI WHERE KARTNO = " + formatInteger(kartno));
  if (r.empty()) return std::nullopt;
  return CustomerDetail{r.text(0, "FIRMAKODU"), r.text(0, "FIRMAADI"), r.text(0, "FIRMAUNVANI"),
                        r.text(0, "ADRES"),     r.text(0, "TELEFON1"), r.text(0, "VERGIDAIRESI"),
                        r.text(0, "VERGINO")};
}

}  // namespace zt::mobile::ops
