#pragma once
// A trade document being written: the customer, the lines in list order, the serial list of the
// scanned codes, the package counter, the footer discounts and the totals. Plain state; the
// document form (document_editor.h) drives it and shows it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mobile/core/document_kinds.h"
#include "mobile/operations/customer.h"
#include "mobile/operations/document_line.h"
#include "mobile/operations/document_totals.h"

namespace zt::mobile::ops {

// A scanned code that went into the serial list, with the line it belongs to.
struct SerialEntry {
  int lineId = 0;
  std::int32_t unit = 0;  // BirimKartNo of that line
  std::string code;
};

class TradeDocument {
 public:
  TradeDocument(int kind, TMusteri customer, bool vatInclusivePrices);

  const DocumentKind& kind() const { return *kind_; }
  const TMusteri& customer() const { return customer_; }
  void setCustomerBalance(double balance) { customer_.Bakiye = balance; }

  const std::vector<TFaturaSatir>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

  // Merges the line into the first one with the same unit name, stock card, name, price and
  // discounts (the quantity grows) or appends it; quantity, price and discounts are kept to the
  // four decimals they are stored with. The package counter grows either way and
  // `scannedCode`, when given, joins the serial list for that row. Returns the row.
  std::size_t addLine(const TFaturaSatir& line, const std::optional<std::string>& scannedCode);
  // Removes the row; returns the serial entries of that row (they leave the list).
  std::vector<SerialEntry> removeLine(std::size_t row);
  // Replaces the row's quantity, price and discounts (the line dialog).
  void updateLine(std::size_t row, const TFaturaSatir& edited);
  // Every serial entry, in scan order (they leave the list): the document is given up.
  std::vector<SerialEntry> takeAllSerialEntries();
  const std::vector<SerialEntry>& serialEntries() const { return serial_; }

  int packageCount() const { return packages_; }

  double footerPercent1() const { return footer1_; }
  double footerPercent2() const { return footer2_; }
  void setFooterPercents(double first, double second);

  // Recomputed after every change of lines or footer discounts.
  const DocumentTotals& totals() const { return totals_; }
  // The price as shown and typed: with VAT when the user works with VAT-inclusive prices.
  double displayedPrice(const TFaturaSatir& line) const;
  double priceFromDisplayed(double shown, const TFaturaSatir& line) const;
  bool vatInclusivePrices() const { return vatInclusive_; }
  // The customer's balance after this document (orders leave it).
  double resultingBalance() const;

 private:
  void recompute();

  const DocumentKind* kind_;
  TMusteri customer_;
  bool vatInclusive_;
  std::vector<TFaturaSatir> lines_;
  std::vector<int> lineIds_;  // parallel to lines_
  int nextLineId_ = 1;
  std::vector<SerialEntry> serial_;
  int packages_ = 0;
  double footer1_ = 0;
  double footer2_ = 0;
  DocumentTotals totals_;
};

}  // namespace zt::mobile::ops
