/*
 * Reads a customer snapshot from TBLCARI and splits a discount text into four percentages.
 * readCustomer queries a customer that is not deleted and keeps the price group within 1-4. It
 * then hands the discount column of the document kind to discountTerms, which reads each
 * '+'-separated term through discountTerm. customerNameColumn maps the listing setting to a column
 * name.
 */
#include "mobile/operations/customer.h"

#include "common/number_text.h"
#include "mobile/core/local_database.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// One discount term; an unreadable or impossible percentage is not applied.
double discountTerm(std::string_view term) {
  try {
    const double value = readTypedNumber(term);
    // A readable value outside 0-100, such as 150 or -5, gives 0 instead of a discount.
    return value >= 0 && value <= 100 ? value : 0;
  } catch (const InputError&) {
    return 0;
  }
}

}  // namespace

std::array<double, 4> discountTerms(std::string_view text) {
  std::array<double, 4> terms{};
  for (double& term : terms) {
    // An empty remainder ends the loop and the remaining terms stay 0; terms after the fourth are
    // never read.
    if (text.empty()) break;
    const std::size_t plus = text.find('+');
    term = discountTerm(text.substr(0, plus));
    // "10+5": first term "10", rest "5"; second term 5, find gives npos, rest empty; the third
    // pass breaks, giving {10, 5, 0, 0}.
    text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  }
  return terms;
}

std::optional<TMusteri> readCustomer(LocalDatabase& db, std::int64_t kartno, int kind) {
  const QueryResult r = db.query(
      "Select  KARTNO, FIRMAADI, FIYATGRUBU, SATISISKONTO, ALISISKONTO,  OPSIYONGUN, BAKIYE, "
      "RISKLIMITI FROM TBLCARI WHERE DELETED = 0 AND  KARTNO = " +
      formatInteger(kartno));
  if (r.empty()) return std::nullopt;
  TMusteri m;
  m.FirmaAdi = r.text(0, "FIRMAADI");
  m.KartNo = static_cast<std::int32_t>(r.integer(0, "KARTNO"));
  m.OpsiyonGun = static_cast<std::int32_t>(r.integer(0, "OPSIYONGUN"));
  const std::int64_t group = r.integer(0, "FIYATGRUBU");
  // A stored group such as 0 or 7 becomes 1.
  m.FiyatGrubu = group >= 1 && group <= 4 ? static_cast<std::int32_t>(group) : 1;
  m.Bakiye = r.number(0, "BAKIYE");
  m.RiskLimiti = r.number(0, "RISKLIMITI");
  const auto terms = discountTerms(r.text(0, kind == 1 ? "ALISISKONTO" : "SATISISKONTO"));
  m.Iskonto1 = terms[0];
  m.Iskonto2 = terms[1];
  m.Iskonto3 = terms[2];
  m.Iskonto4 = terms[3];
  return m;
}

std::string_view customerNameColumn(int cariListeleme) {
  switch (cariListeleme) {
    case 0:
      return "FIRMAKODU";
    case 2:
      return "FIRMAUNVANI";
    default:
      return "FIRMAADI";
  }
}

}  // namespace zt::mobile::ops
