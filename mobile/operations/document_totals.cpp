#include "mobile/operations/document_totals.h"

#include "common/number_text.h"

namespace zt::mobile::ops {

double discounted(double x, double percent) {
  return percent > 0 ? x - x * percent / 100 : x;
}

DocumentTotals computeTotals(std::vector<TFaturaSatir>& lines, double footerPercent1,
                             double footerPercent2) {
  DocumentTotals t;
  for (TFaturaSatir& line : lines) {
    const double gross = line.Fiyat * line.Miktar;
    double net = gross;
    for (double p : {line.Iskonto1, line.Iskonto2, line.Iskonto3, line.Iskonto4}) {
      net = discounted(net, p);
    }
    line.IskontoToplami = gross - net;
    const double base = discounted(discounted(net, footerPercent1), footerPercent2);
    line.KdvTutari = base * line.Kdv / 100;
    t.gross += gross;
    t.lineDiscounts += line.IskontoToplami;
    t.vat += line.KdvTutari;
  }
  const double s0 = t.gross - t.lineDiscounts;
  const double s1 = discounted(s0, footerPercent1);
  const double s2 = discounted(s1, footerPercent2);
  t.footer1 = s0 - s1;
  t.footer2 = s1 - s2;
  t.net = s2;
  // What the customer owes, in kuruş: the stored total, the balance and a closed invoice's cash
  // collection all carry this one amount.
  t.total = roundDecimal(s2 + t.vat, 2);
  return t;
}

}  // namespace zt::mobile::ops
