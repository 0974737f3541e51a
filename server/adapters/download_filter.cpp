/*
 * Builds SQL filter fragments: filterOperatorPart turns a code and a value into an operator part,
 * and filterCondition puts a column in front of it once that column is known.
 */
#include "server/adapters/download_filter.h"

#include "common/protocol_codes.h"

namespace zt::adapters {

std::string filterOperatorPart(std::int64_t op, std::string_view value) {
  if (value.empty()) return {};
  return comparisonOperatorPart(op, value).value_or(std::string());
}

std::string filterCondition(std::string_view column, std::string_view operatorPart) {
  if (operatorPart.empty()) return {};
  std::string condition(column);
  condition += ' ';
  condition += operatorPart;
  return condition;
}

}  // namespace zt::adapters
