// Query texts for the administration screens.
#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/zentaro_data_mod.h"

namespace zt::adapters {
namespace {

// Rows whose DELETED is NULL count as live, the same as 0.
constexpr const char* kNotDeleted = "(DELETED = 0 Or DELETED Is Null)";

// The card numbers of a comma-separated list, rewritten from their parsed values; anything
// that is not a whole number is dropped, so the list can only ever hold numbers.
std::string cardNumberList(const std::string& eid) {
  // Example: "3, x,  7" gives "3, 7"; the item "x" does not parse and is dropped. The loop
  // condition `start <= eid.size()` makes sure the item after the last comma is still read.
  std::string list;
  std::size_t start = 0;
  while (start <= eid.size()) {
    std::size_t end = eid.find(',', start);
    if (end == std::string::npos) end = eid.size();
    std::string_view item(eid.data() + start, end - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    if (const auto number = parseWholeNumber(item)) {
      if (!list.empty()) list += ", ";
      list += formatInteger(*number);
    }
    start = end + 1;
  }
  return list;
}

}  // namespace

// Returns an empty query text.
std::string TztZentaroDataMod::CreateAracYuklemeListSQL() {
  return {};
}

// The first row is a fixed cash pseudo-customer with KARTNO -1 and zero balance. ISSEL is cast to
// SMALLINT in both halves so the Union All columns have matching types.
std::string TztZentaroDataMod::SelectCariSQL(const std::string& EID) {
  std::string sql =
      "Select -1 As KARTNO, CAST(0 AS SMALLINT) As ISSEL, N'PEŞİN' As FIRMAKODU, N'PEŞİN' As "
      "FIRMAADI, N'' As KOD1, N'' As KOD2, N'' As KOD3, N'' As KOD4, N'' As KOD5, 0 As BAKIYE\n"
      "Union All\n"
      "Select KARTNO, CAST(0 AS SMALLINT), FIRMAKODU, FIRMAADI, KOD1, KOD2, KOD3, KOD4, KOD5, "
      "ROUND(BAKIYE, 2) From TBLCARI Where ";
  sql += kNotDeleted;
  const std::string excluded = cardNumberList(EID);
  // The Not In clause is added only when at least one number survived, since an empty "Not In ()"
  // would not be valid SQL.
  if (!excluded.empty()) sql += " And KARTNO Not In (" + excluded + ")";
  // When FTumCariler is false, customers are limited to one group. ISNULL lets customers with a
  // NULL group match an empty filter value.
  if (!FTumCariler) sql += " And ISNULL(GRUPADI, '') = " + sqlNQuote(FCariFilterFldValue);
  return sql + "\nOrder By FIRMAADI";
}

std::string TztZentaroDataMod::ReadCariSQL(const std::string& EID) {
  std::string sql = "Select KARTNO, FIRMAKODU, FIRMAADI From TBLCARI Where ";
  sql += kNotDeleted;
  // An empty EID adds no filter, so every live customer is returned.
  if (!EID.empty()) {
    const std::string wanted = cardNumberList(EID);
    // A list without a single card number selects no customer rather than all of them.
    sql += wanted.empty() ? " And 1 = 0" : " And KARTNO In (" + wanted + ")";
  }
  return sql;
}

std::string TztZentaroDataMod::SelectPersonelSQL() {
  return std::string("Select KARTNO, AD + ' ' + SOYAD As ADSOYAD From TBLPERSONEL Where ") +
         kNotDeleted;
}

std::string TztZentaroDataMod::SelectDepoSQL() {
  return std::string(
             "Select KARTNO As IND, ACIKLAMA As DEPOADI, KOD As DEPOKODU From TBLDEPOLAR Where ") +
         kNotDeleted;
}

std::string TztZentaroDataMod::SelectKasaSQL() {
  return std::string(
             "Select ID As IND, ACIKLAMA As SUBEADI, KASAADI, ACIKLAMA From TBLKASALAR Where ") +
         kNotDeleted;
}

std::string TztZentaroDataMod::SelectStokSQL(int DepoID) {
  // A DepoID of -1 gives the overall quantity, GIREN - CIKAN. Any other ID reads that warehouse's
  // row of DEPOSTOKDURUMU, which yields NULL for a stock with no row there.
  const std::string quantity =
      DepoID == -1 ? std::string("GIREN - CIKAN")
                   : "(Select DEPO From DEPOSTOKDURUMU Where DEPOSTOKDURUMU.STOKID = "
                     "TBLSTOKLAR.KARTNO And DEPOSTOKDURUMU.DEPOID = " +
                         formatInteger(DepoID) + ")";
  return "Select KARTNO, ANABIRIM, STOKKODU, CINSI, " + quantity +
         " As DEPO From TBLSTOKLAR Where " + kNotDeleted;
}

}  // namespace zt::adapters
