#pragma once
// Store columns as wire values (see server/core/store_row.h for the conversions).
#include <soci/soci.h>

#include <cstddef>
#include <cstdint>

#include "server/core/store_row.h"

namespace zt::protocol {

inline std::int32_t storeInt(const soci::row& row, std::size_t column) {
  return static_cast<std::int32_t>(core::rowInteger(row, column));
}
// A date as days since 30.12.1899: text written "yyyy-mm-dd[ hh:nn:ss]" or
// "dd.mm.yyyy[ hh:nn:ss]", a number as days already; NULL or empty text is no date (0).
double storeDate(const soci::row& row, std::size_t column);

}  // namespace zt::protocol
