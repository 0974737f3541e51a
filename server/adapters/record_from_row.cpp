/*
 * Narrows 64-bit row values to record field widths by clamping: 3000000000 becomes the int32
 * maximum, and -5 becomes 0 in a 16-bit field.
 */
#include "server/adapters/record_from_row.h"

#include <algorithm>
#include <limits>

namespace zt::adapters {

std::int32_t toInt32Field(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint16_t toU16Field(std::int64_t value) {
  return static_cast<std::uint16_t>(
      std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace zt::adapters
