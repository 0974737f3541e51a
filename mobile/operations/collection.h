#pragma once
// A collection being written: the customer, the items in list order and their total, kept in
// whole kuruş so that the list, the header, the balance and "Son.B." add the same cents.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mobile/operations/collection_items.h"
#include "mobile/operations/customer.h"

namespace zt::mobile::ops {

struct CollectionLine {
  TahsilatItem item;    // its amount in whole kuruş
  std::string addedOn;  // "dd.mm.yyyy": the cash row shows the day it was added
};

class Collection {
 public:
  explicit Collection(TMusteri customer) : customer_(std::move(customer)) {}

  const TMusteri& customer() const { return customer_; }
  const std::vector<CollectionLine>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

  // The amount is rounded to kuruş (InputError beyond the largest amount; nothing changes then).
  // Negative items are taken: they lower the total.
  void add(TahsilatItem item, const wire::CivilDateTime& today);
  void replace(std::size_t row, TahsilatItem item);
  void remove(std::size_t row);

  std::int64_t totalKurus() const { return totalKurus_; }
  double total() const { return static_cast<double>(totalKurus_) / 100; }
  // "Kaydet": a total of at least 0.01.
  bool canSave() const { return totalKurus_ >= 1; }
  // "Son.B.": the balance once the total is paid.
  double resultingBalance() const { return customer_.Bakiye - total(); }

  ItemRow row(std::size_t row) const;

 private:
  void recount();

  TMusteri customer_;
  std::vector<CollectionLine> lines_;
  std::int64_t totalKurus_ = 0;
};

}  // namespace zt::mobile::ops
