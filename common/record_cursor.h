#pragma once
// Walks a composite block record by record, taking only records that are wholly present, so a
// count sent by a peer can never read past the block or size an allocation.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/bytes.h"
#include "common/record_layout.h"

namespace zt::wire {

class RecordCursor {
 public:
  explicit RecordCursor(ByteView block) : rest_(block) {}

  // Whole R records left in the block.
  template <class R>
  std::size_t available() const {
    return rest_.size() / recordSize<R>;
  }

  // Takes the next record; precondition: available<R>() > 0.
  template <class R>
  R take() {
    R record = decodeRecord<R>(rest_);
    rest_ = rest_.subspan(recordSize<R>);
    return record;
  }

  // Takes up to `count` records, fewer when the block holds fewer whole ones.
  template <class R>
  std::vector<R> takeUpTo(std::size_t count) {
    std::vector<R> records;
    const std::size_t present = std::min(count, available<R>());
    records.reserve(present);
    for (std::size_t i = 0; i < present; ++i) records.push_back(take<R>());
    return records;
  }

  // Takes every whole record left; a shorter remainder stays untaken.
  template <class R>
  std::vector<R> takeAll() {
    return takeUpTo<R>(available<R>());
  }

  std::size_t remainingBytes() const { return rest_.size(); }

 private:
  ByteView rest_;
};

}  // namespace zt::wire
