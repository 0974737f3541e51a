#pragma once
// A dataset as the schema toolkit sees it: the current row of some query, as a list of fields
// with their description and their value. The toolkit copies table descriptions from it
// (TBaseTable::CopyFrom) and renders its values into INSERT and UPDATE statements.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/erpdb/field_type.h"

namespace zt::core {

// A field value: a whole number, a floating-point number or text. Date and time fields hold
// their day number (days since 30.12.1899 with the time of day as the fraction) as a number.
using DatasetValue = std::variant<std::int64_t, double, std::string>;

struct DatasetField {
  std::string name;
  erp::FieldType type = erp::FieldType::String;
  erp::FieldKind kind = erp::FieldKind::Data;
  int size = 0;      // declared length of text fields, 0 for the others
  int dataSize = 0;  // bytes the value takes in a record buffer (4 for a 32-bit key)
  std::string defaultExpression;
  std::optional<DatasetValue> value;  // nullopt is NULL

  bool isNull() const { return !value.has_value(); }

  // The value as text: text as stored, whole numbers in decimal, other numbers in their
  // shortest form with "." ("1.5"); NULL gives empty text.
  std::string asText() const;
  // The value as a whole number: numbers rounded to the nearest, text read as a decimal whole
  // number or, failing that, as a decimal number rounded; NULL gives 0. Throws
  // std::runtime_error naming the field for text that is no number.
  std::int64_t asInteger() const;
  // The value as a number; text is read with "." as decimal separator; NULL gives 0. Throws
  // std::runtime_error naming the field for text that is no number.
  double asFloat() const;
  // The day number of a date/time field; NULL gives 0. Throws std::runtime_error for text.
  double asDateTime() const;
};

struct Dataset {
  std::vector<DatasetField> fields;

  // The first field with that name (ASCII case-insensitive), or nullptr.
  const DatasetField* findField(std::string_view name) const;
};

}  // namespace zt::core
