#pragma once
// The customer and stock download filters of the settings file ([CARIFILTRE] and [STOKFILTRE]:
// OP, FIELD, VALUE). The operator part is known at start-up; the column joins it once the
// adapter has connected and knows which ERP column FIELD stands for.
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::adapters {

// The comparison codes of the filters and of the price protocols (the table itself, with the
// screens' captions, is common/protocol_codes.h).
enum class FilterOperator {
  StartsWith = 0,   // LIKE 'v%'
  EndsWith = 1,     // LIKE '%v'
  Contains = 2,     // LIKE '%v%'
  NotContains = 3,  // NOT LIKE '%v%'
  Equal = 4,
  NotEqual = 5,
  IsNull = 6,
  IsNotNull = 7,
  Greater = 8,
  Less = 9,
};

// The operator part of a filter, e.g. " LIKE 'A%'" for op 0 and value "A": the value becomes a
// quoted SQL literal (inner quotes doubled) with the pattern characters added. Empty (no
// filter) when `value` is empty, whatever the code (IS NULL and IS NOT NULL too), and for any
// code outside 0-9.
std::string filterOperatorPart(std::int64_t op, std::string_view value);

// "column" + " " + operator part, or empty when the operator part is empty.
std::string filterCondition(std::string_view column, std::string_view operatorPart);

}  // namespace zt::adapters
