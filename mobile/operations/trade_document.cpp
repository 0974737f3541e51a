/*
 * Keeps the lines of a document being written alongside a parallel list of line ids, which tie
 * each scanned code in the serial list to its line even after rows above it are removed. Every
 * change to lines or footer percents ends in recompute, so totals_ always reflects the current
 * lines. Quantity, price and discounts are rounded to four decimals on entry, both so that merging
 * compares the stored numbers and so that totals use what will be saved.
 */
#include "mobile/operations/trade_document.h"

#include <algorithm>
#include <utility>

#include "common/number_text.h"

namespace zt::mobile::ops {
namespace {

// Four decimals: what the document's statements store. The line holds the stored numbers from
// the start, so the screen and every report compute its amounts from the same values.
constexpr int kStoredDecimals = 4;

double stored(double value) {
  return roundDecimal(value, kStoredDecimals);
}

// Only quantity, price and the four discounts are rounded; every other field is copied as given.
TFaturaSatir asStored(TFaturaSatir line) {
  for (double* value : {&line.Miktar, &line.Fiyat, &line.Iskonto1, &line.Iskonto2, &line.Iskonto3,
                        &line.Iskonto4}) {
    *value = stored(*value);
  }
  return line;
}

bool mergesWith(const TFaturaSatir& a, const TFaturaSatir& b) {
  // Both lines have passed through asStored, so the doubles compared are already rounded; the unit
  // is matched by name, and quantity and VAT are not compared.
  return a.BirimAdi == b.BirimAdi && a.StokKartNo == b.StokKartNo && a.Cinsi == b.Cinsi &&
         a.Fiyat == b.Fiyat && a.Iskonto1 == b.Iskonto1 && a.Iskonto2 == b.Iskonto2 &&
         a.Iskonto3 == b.Iskonto3 && a.Iskonto4 == b.Iskonto4;
}

}  // namespace

TradeDocument::TradeDocument(int kind, TMusteri customer, bool vatInclusivePrices)
    : kind_(&documentKind(kind)),
      customer_(std::move(customer)),
      vatInclusive_(vatInclusivePrices) {}

std::size_t TradeDocument::addLine(const TFaturaSatir& added,
                                   const std::optional<std::string>& scannedCode) {
  const TFaturaSatir line = asStored(added);
  auto same = std::find_if(lines_.begin(), lines_.end(),
                           [&](const TFaturaSatir& row) { return mergesWith(row, line); });
  std::size_t row = 0;
  if (same != lines_.end()) {
    row = static_cast<std::size_t>(same - lines_.begin());
    // Merge example: a row with Miktar 2 plus an equal added line of 1.5 becomes 3.5, and that
    // row's index is returned; no new line id is made.
    same->Miktar = stored(same->Miktar + line.Miktar);
  } else {
    row = lines_.size();
    lines_.push_back(line);
    lineIds_.push_back(nextLineId_++);
  }
  // Counts additions, not rows, so a merge still adds one; removeLine and updateLine leave the
  // counter as it is.
  ++packages_;
  recompute();
  // Recorded after the merge so the code attaches to the id of the row that took the line.
  if (scannedCode) serial_.push_back({lineIds_[row], lines_[row].BirimKartNo, *scannedCode});
  return row;
}

std::vector<SerialEntry> TradeDocument::removeLine(std::size_t row) {
  std::vector<SerialEntry> released;
  // An out-of-range row changes nothing and releases no entries.
  if (row >= lines_.size()) return released;
  const int id = lineIds_[row];
  for (auto it = serial_.begin(); it != serial_.end();) {
    if (it->lineId == id) {
      released.push_back(std::move(*it));
      it = serial_.erase(it);
    } else {
      ++it;
    }
  }
  // Both vectors are erased at the same position so lineIds_ stays parallel to lines_.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(row));
  lineIds_.erase(lineIds_.begin() + static_cast<std::ptrdiff_t>(row));
  recompute();
  return released;
}

void TradeDocument::updateLine(std::size_t row, const TFaturaSatir& changed) {
  if (row >= lines_.size()) return;
  // Name, unit and VAT of the row stay; the edited row is not merged with an equal row.
  const TFaturaSatir edited = asStored(changed);
  TFaturaSatir& line = lines_[row];
  line.Miktar = edited.Miktar;
  line.Fiyat = edited.Fiyat;
  line.Iskonto1 = edited.Iskonto1;
  line.Iskonto2 = edited.Iskonto2;
  line.Iskonto3 = edited.Iskonto3;
  line.Iskonto4 = edited.Iskonto4;
  recompute();
}

std::vector<SerialEntry> TradeDocument::takeAllSerialEntries() {
  // Hands over every entry and leaves the serial list empty.
  return std::exchange(serial_, {});
}

void TradeDocument::setFooterPercents(double first, double second) {
  footer1_ = first;
  footer2_ = second;
  recompute();
}

double TradeDocument::displayedPrice(const TFaturaSatir& line) const {
  // Example: Fiyat 100 with Kdv 18 shows 118; priceFromDisplayed turns 118 back into 118 / 1.18 =
  // 100. Neither result is rounded here.
  return vatInclusive_ ? line.Fiyat + line.Fiyat * line.Kdv / 100 : line.Fiyat;
}

double TradeDocument::priceFromDisplayed(double shown, const TFaturaSatir& line) const {
  return vatInclusive_ ? shown / ((line.Kdv + 100) / 100.0) : shown;
}

double TradeDocument::resultingBalance() const {
  // The document kind's balanceSign decides whether the total raises or lowers the balance.
  return customer_.Bakiye + kind_->balanceSign * totals_.total;
}

void TradeDocument::recompute() {
  totals_ = computeTotals(lines_, footer1_, footer2_);
}

}  // namespace zt::mobile::ops
