/*
 * Keeps an ordered vector of column descriptions and finds records by ASCII case-insensitive name,
 * searching from the end so a later duplicate hides an earlier one. AddField builds each record
 * with CreateField and appends it.
 */
#include "server/core/schema_field.h"

#include <utility>

#include "server/core/ascii_names.h"

namespace zt::core {

using erp::FieldType;

TBaseField& TBaseFieldList::AddField(std::string fName, erp::FieldType fType, bool fVisibleInUpdate,
                                     bool fVisibleInInsert, std::string fDefValue, int fDecimal,
                                     int fSize, erp::FieldKind fKind) {
  fields_.push_back(CreateField(std::move(fName), fType, fVisibleInUpdate, fVisibleInInsert,
                                std::move(fDefValue), fDecimal, fSize, fKind));
  // The returned reference points into the vector, so the next append may reallocate and
  // invalidate it.
  return fields_.back();
}

TBaseField TBaseFieldList::CreateField(std::string fName, erp::FieldType fType,
                                       bool fVisibleInUpdate, bool fVisibleInInsert,
                                       std::string fDefValue, int fDecimal, int fSize,
                                       erp::FieldKind fKind) {
  TBaseField field;
  field.fName = std::move(fName);
  field.fType = fType;
  field.fSize = fSize;
  field.fDecimal = fDecimal;
  field.fDefValue = std::move(fDefValue);
  field.fKind = fKind;
  field.fVisibleInInsert = fVisibleInInsert;
  field.fVisibleInUpdate = fVisibleInUpdate;
  return field;
}

bool TBaseFieldList::DeleteField(std::string_view name) {
  // Walks backwards so that of two records with the same name the last one is removed, matching
  // FieldByName.
  for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
    if (sameName(it->fName, name)) {
      // std::next(it).base() turns the reverse iterator into the forward iterator of the same
      // element.
      fields_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

TBaseField* TBaseFieldList::FieldByName(std::string_view name) {
  for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
    if (sameName(it->fName, name)) return &*it;
  }
  return nullptr;
}

const TBaseField* TBaseFieldList::FieldByName(std::string_view name) const {
  // Uses the same backward search as the non-const overload, so both return the same record.
  return const_cast<TBaseFieldList*>(this)->FieldByName(name);
}

}  // namespace zt::core
