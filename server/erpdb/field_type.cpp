/*
 * Sorts FieldType values into groups, one predicate per group, each a fixed list that answers
 * false for Unknown and every type outside it. The six groups share no member. AutoInc and Boolean
 * are in none of them and only holdsNumber accepts them.
 */
#include "server/erpdb/field_type.h"

namespace zt::erp {

bool isTextType(FieldType type) {
  return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::WideString;
}

bool isMemoType(FieldType type) {
  return type == FieldType::Memo || type == FieldType::FmtMemo || type == FieldType::WideMemo;
}

// AutoInc is not in this list, so a caller that must treat an auto-increment column as a number
// has to ask holdsNumber instead.
bool isIntegerType(FieldType type) {
  switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::LongWord:
    case FieldType::Byte:
      return true;
    default:
      return false;
  }
}

bool isNumericType(FieldType type) {
  switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FmtBCD:
    case FieldType::Extended:
    case FieldType::Single:
      return true;
    default:
      return false;
  }
}

bool isDateType(FieldType type) {
  return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime ||
         type == FieldType::TimeStamp;
}

bool isBinaryType(FieldType type) {
  return type == FieldType::VarBytes || type == FieldType::Blob || type == FieldType::Graphic;
}

// Combines the integer and numeric groups with the two types that belong to no group, so a Boolean
// column counts as numeric here.
bool holdsNumber(FieldType type) {
  return isIntegerType(type) || isNumericType(type) || type == FieldType::AutoInc ||
         type == FieldType::Boolean;
}

}  // namespace zt::erp
