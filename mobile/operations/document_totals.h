#pragma once
// The arithmetic of a trade document: line discounts cascade on each line's gross amount, the two
// footer discounts reduce both every line's VAT base and the net sum, one after the other. Only
// the total is rounded, to the kuruş (what the customer owes and pays); the other values are
// rounded where they are shown or written.
#include <vector>

#include "mobile/operations/document_line.h"

namespace zt::mobile::ops {

struct DocumentTotals {
  double gross = 0;          // sum of price x quantity
  double lineDiscounts = 0;  // sum of the lines' IskontoToplami
  double footer1 = 0;        // amount of the first footer discount
  double footer2 = 0;        // amount of the second
  double vat = 0;
  double net = 0;    // after all discounts, without VAT
  double total = 0;  // net + VAT, rounded to the kuruş
};

// x reduced by p percent when p > 0 (0 or less leaves it).
double discounted(double x, double percent);

// Computes the totals and sets KdvTutari and IskontoToplami of every line.
DocumentTotals computeTotals(std::vector<TFaturaSatir>& lines, double footerPercent1,
                             double footerPercent2);

}  // namespace zt::mobile::ops
