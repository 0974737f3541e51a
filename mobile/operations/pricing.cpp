#include "mobile/operations/pricing.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "common/number_text.h"
#include "common/protocol_codes.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"

namespace zt::mobile::ops {
namespace {

constexpr std::array<std::string_view, 4> kSalesColumns{"SATISFIYATI1", "SATISFIYATI2",
                                                        "SATISFIYATI3", "SATISFIYATI4"};
constexpr std::array<std::string_view, 4> kPurchaseColumns{"ALISFIYATI1", "ALISFIYATI2",
                                                           "ALISFIYATI3", "ALISFIYATI4"};

// A code column as stored: an integer, a whole real or the text of a whole number. NULL and
// anything else is no code at all (NULL must not read as code 0).
std::optional<std::int64_t> codeAt(const QueryResult& rows, std::size_t row,
                                   std::string_view column) {
  const SqlValue& value = rows.value(row, column);
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) {
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 1e15) {
      return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return parseWholeNumber(*s);
  return std::nullopt;
}

using ColumnOf = std::optional<std::string_view> (*)(std::int64_t);

// The condition of a protocol row, or nullopt when its comparison or field code is unknown:
// such a row matches nothing.
std::optional<std::string> rowCondition(const QueryResult& rows, std::size_t row,
                                        ColumnOf columnOf) {
  const std::optional<std::int64_t> field = codeAt(rows, row, "FIELDNAME");
  const std::optional<std::int64_t> operand = codeAt(rows, row, "OPERAND");
  if (!field || !operand) return std::nullopt;
  const std::optional<std::string_view> column = columnOf(*field);
  if (!column) return std::nullopt;
  return conditionText(*operand, *column, rows.text(row, "FLDVALUE"));
}

// The agreement whose customer condition, in stored order, first matches the customer.
std::optional<std::int64_t> agreementOf(LocalDatabase& db, std::int64_t customer,
                                        std::string_view today) {
  const std::string day = sqlQuote(today);
  // BASLAMA and BITIS carry a time of day ("2026-12-14 00:00:00"): compared by their date, so
  // the first and the last day both count.
  const std::string valid = "Select ID FROM TBLPROTOKOLBASLIK WHERE date(BASLAMA) <= " + day +
                            " AND date(BITIS) >= " + day;
  const QueryResult conditions = db.query(
      "Select ID, PROTOKOLID, FIELDNAME, OPERAND, FLDVALUE from TBLPROTOKOLCARI WHERE "
      "PROTOKOLID IN(" +
      valid + ") ORDER BY ID");
  for (std::size_t row = 0; row < conditions.size(); ++row) {
    const std::optional<std::string> condition = rowCondition(conditions, row, customerFieldColumn);
    if (!condition) continue;
    const std::int64_t count = db.scalarInteger(
        "SELECT COUNT(*) AS SAYAC FROM TBLCARI WHERE KARTNO = " + formatInteger(customer) +
        " AND (" + *condition + ")");
    if (count > 0) return conditions.integer(row, "PROTOKOLID");
  }
  return std::nullopt;
}

// The first stock-condition row of the agreement that covers the stock card: its ID.
std::optional<std::int64_t> agreementRowOf(LocalDatabase& db, std::int64_t agreement,
                                           std::int64_t stock) {
  const QueryResult rows =
      db.query("Select ID, FIELDNAME, OPERAND, FLDVALUE from TBLPROTOKOLSTOK WHERE PROTOKOLID = " +
               formatInteger(agreement) + " ORDER BY ID");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::optional<std::string> condition = rowCondition(rows, row, stockFieldColumn);
    if (!condition) continue;
    const std::int64_t count = db.scalarInteger(
        "SELECT COUNT(*) AS SAYAC FROM TBLSTOKLAR WHERE KARTNO = " + formatInteger(stock) +
        " AND (" + *condition + ")");
    if (count > 0) return rows.integer(row, "ID");
  }
  return std::nullopt;
}

// A discount percentage outside 0-100 cannot be meant and is not applied.
double discount(double percent) {
  return percent >= 0 && percent <= 100 ? percent : 0;
}

}  // namespace

std::string priceColumn(PriceFamily family, int priceGroup) {
  const auto& columns = family == PriceFamily::Satis ? kSalesColumns : kPurchaseColumns;
  const int group = priceGroup >= 1 && priceGroup <= 4 ? priceGroup : 1;
  return std::string(columns[static_cast<std::size_t>(group - 1)]);
}

double basePrice(double listPrice, int kdv, bool kdvDahil) {
  if (kdvDahil && kdv != 0) return listPrice / ((100.0 + kdv) / 100.0);
  return listPrice;
}

void applyAgreement(LocalDatabase& db, std::int64_t customer, int kind, std::string_view today,
                    TFaturaSatir& line) {
  const PriceFamily family = documentKind(kind).agreementPrices;
  const auto guard = db.lock();
  const std::optional<std::int64_t> agreement = agreementOf(db, customer, today);
  if (!agreement) return;
  const std::optional<std::int64_t> agreementRow = agreementRowOf(db, *agreement, line.StokKartNo);
  if (!agreementRow) return;

  std::string sql =
      "Select P.FIYATTIP, P.FIYAT, P.ISKONTO1, P.ISKONTO2, P.ISKONTO3, P.ISKONTO4, "
      "B.KARTNO AS BKARTNO";
  for (int group = 1; group <= 4; ++group) {
    sql += ", B." + priceColumn(family, group) + " AS F" + formatInteger(group);
  }
  sql += " From TBLPROTOKOLSTOK P LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = " +
         formatInteger(line.BirimKartNo) + " WHERE P.ID = " + formatInteger(*agreementRow) +
         " LIMIT 1";
  const QueryResult row = db.query(sql);
  if (row.empty()) return;

  double price = 0;
  if (row.integer(0, "FIYATTIP") == 1) {
    price = row.number(0, "FIYAT");
  } else {
    // A price list of a unit the terminal does not have would price the line at 0.
    if (row.isNull(0, "BKARTNO")) return;
    const std::int64_t list = row.integer(0, "FIYAT");
    const char* column = list == 2 ? "F2" : list == 3 ? "F3" : list == 4 ? "F4" : "F1";
    price = row.number(0, column);
  }
  const std::int64_t kdvDahil = db.scalarInteger(
      "Select KDVDAHIL From TBLPROTOKOLBASLIK WHERE ID = " + formatInteger(*agreement));
  if (kdvDahil == 1) price = price / ((line.Kdv + 100.0) / 100.0);

  line.Fiyat = price;
  line.Iskonto1 = discount(row.number(0, "ISKONTO1"));
  line.Iskonto2 = discount(row.number(0, "ISKONTO2"));
  line.Iskonto3 = discount(row.number(0, "ISKONTO3"));
  line.Iskonto4 = discount(row.number(0, "ISKONTO4"));
}

std::string localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

}  // namespace zt::mobile::ops
