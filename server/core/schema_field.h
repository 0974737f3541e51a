#pragma once
// Column descriptions of the schema toolkit: one TBaseField per column, kept in order by a
// TBaseFieldList, from which TBaseTable generates CREATE, ALTER, INSERT and UPDATE text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/erpdb/field_type.h"

namespace zt::core {

struct TBaseField {
  std::string fName;
  erp::FieldType fType = erp::FieldType::Unknown;
  int fSize = 0;          // length of text columns
  int fDecimal = 0;       // decimals of numeric columns, used by ALTER statements
  std::string fDefValue;  // empty for no default
  erp::FieldKind fKind = erp::FieldKind::Data;
  bool fVisibleInInsert = true;
  bool fVisibleInUpdate = true;
};

// Groups of field types as the generated SQL treats them.
using erp::isDateType;
using erp::isIntegerType;
using erp::isMemoType;
using erp::isNumericType;
using erp::isTextType;

// An ordered list of column descriptions. Names compare ASCII case-insensitively; where a name
// occurs twice the last record counts.
class TBaseFieldList {
 public:
  // Appends a new record; the reference stays valid until the list changes again.
  TBaseField& AddField(std::string fName, erp::FieldType fType, bool fVisibleInUpdate = true,
                       bool fVisibleInInsert = true, std::string fDefValue = {}, int fDecimal = 0,
                       int fSize = 0, erp::FieldKind fKind = erp::FieldKind::Data);
  // A record like AddField makes, not added to any list.
  static TBaseField CreateField(std::string fName, erp::FieldType fType,
                                bool fVisibleInUpdate = true, bool fVisibleInInsert = true,
                                std::string fDefValue = {}, int fDecimal = 0, int fSize = 0,
                                erp::FieldKind fKind = erp::FieldKind::Data);
  // Removes the last record with that name; false when there is none.
  bool DeleteField(std::string_view name);
  // The last record with that name, or nullptr.
  TBaseField* FieldByName(std::string_view name);
  const TBaseField* FieldByName(std::string_view name) const;
  void Reset() { fields_.clear(); }

  std::size_t Count() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  const TBaseField& operator[](std::size_t index) const { return fields_[index]; }
  TBaseField& operator[](std::size_t index) { return fields_[index]; }
  std::vector<TBaseField>::const_iterator begin() const { return fields_.begin(); }
  std::vector<TBaseField>::const_iterator end() const { return fields_.end(); }
  std::vector<TBaseField>::iterator begin() { return fields_.begin(); }
  std::vector<TBaseField>::iterator end() { return fields_.end(); }

 private:
  std::vector<TBaseField> fields_;
};

}  // namespace zt::core
