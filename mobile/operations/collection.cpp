/*
 * Holds a collection's items and keeps their total consistent. add and replace round each amount
 * to whole kuruş before storing it, and every change then recounts the total from scratch. As a
 * result, totalKurus_ always equals the sum of the stored lines.
 */
#include "mobile/operations/collection.h"

#include <stdexcept>
#include <utility>

#include "mobile/core/turkish_formats.h"

namespace zt::mobile::ops {
namespace {

// toKurus throws InputError before anything is stored, so a refused amount leaves the collection
// unchanged. Example: 12.3 becomes 1230 kuruş, stored as 12.30.
void toWholeKurus(TahsilatItem& item) {
  setAmount(item, static_cast<double>(toKurus(amountOf(item))) / 100);
}

}  // namespace

void Collection::add(TahsilatItem item, const wire::CivilDateTime& today) {
  toWholeKurus(item);
  // The added-on date is fixed here; replace keeps it, so a cash row goes on showing the day the
  // item was first added.
  lines_.push_back({std::move(item), formatShortDate(today)});
  recount();
}

void Collection::replace(std::size_t row, TahsilatItem item) {
  if (row >= lines_.size()) throw std::out_of_range("collection row");
  toWholeKurus(item);
  lines_[row].item = std::move(item);
  recount();
}

void Collection::remove(std::size_t row) {
  if (row >= lines_.size()) throw std::out_of_range("collection row");
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(row));
  recount();
}

ItemRow Collection::row(std::size_t row) const {
  const CollectionLine& line = lines_.at(row);
  return itemRow(line.item, line.addedOn);
}

// Summing integer kuruş avoids float drift: 0.10 + 0.20 gives 10 + 20 = 30 kuruş exactly.
void Collection::recount() {
  std::int64_t sum = 0;
  for (const CollectionLine& line : lines_) sum += toKurus(amountOf(line.item));
  totalKurus_ = sum;
}

}  // namespace zt::mobile::ops
