#include "server/adapters/download_filter.h"

#include "common/sql_text.h"

namespace zt::adapters {

std::string filterOperatorPart(std::int64_t op, std::string_view value) {
  if (value.empty()) return {};
  const std::string v(value);
  switch (op) {
    case static_cast<int>(FilterOperator::StartsWith):
      return " LIKE " + sqlQuote(v + "%");
    case static_cast<int>(FilterOperator::EndsWith):
      return " LIKE " + sqlQuote("%" + v);
    case static_cast<int>(FilterOperator::Contains):
      return " LIKE " + sqlQuote("%" + v + "%");
    case static_cast<int>(FilterOperator::NotContains):
      return " NOT LIKE " + sqlQuote("%" + v + "%");
    case static_cast<int>(FilterOperator::Equal):
      return " = " + sqlQuote(v);
    case static_cast<int>(FilterOperator::NotEqual):
      return " <> " + sqlQuote(v);
    case static_cast<int>(FilterOperator::IsNull):
      return " IS NULL";
    case static_cast<int>(FilterOperator::IsNotNull):
      return " IS NOT NULL";
    case static_cast<int>(FilterOperator::Greater):
      return " > " + sqlQuote(v);
    case static_cast<int>(FilterOperator::Less):
      return " < " + sqlQuote(v);
    default:
      return {};
  }
}

std::string filterCondition(std::string_view column, std::string_view operatorPart) {
  if (operatorPart.empty()) return {};
  std::string condition(column);
  condition += ' ';
  condition += operatorPart;
  return condition;
}

}  // namespace zt::adapters
