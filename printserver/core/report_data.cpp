/*
 * Lookups and updates on the report data, each matching names through sameName and returning the
 * first match in vector order.
 */
#include "printserver/core/report_data.h"

#include <algorithm>
#include <utility>

namespace zt::print {

bool sameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::size_t> DataSet::fieldIndex(std::string_view field) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (sameName(fields[i], field)) return i;
  return std::nullopt;
}

// Each new row starts as one empty value per field; the returned reference lasts only until the
// next append may grow rows.
std::vector<Value>& DataSet::appendRow() {
  rows.emplace_back(fields.size());
  return rows.back();
}

const DataSet* ReportData::findDataSet(std::string_view name) const {
  for (const DataSet& set : dataSets)
    if (sameName(set.name, name)) return &set;
  return nullptr;
}

DataSet* ReportData::findDataSet(std::string_view name) {
  // Forwarding to the const lookup keeps one search for both overloads.
  return const_cast<DataSet*>(std::as_const(*this).findDataSet(name));
}

const Variable* ReportData::findVariable(std::string_view name) const {
  for (const Variable& variable : variables)
    if (sameName(variable.name, name)) return &variable;
  return nullptr;
}

// An existing variable keeps its first spelling and only takes the new value, so no name appears
// twice.
void ReportData::setVariable(std::string_view name, Value value) {
  for (Variable& variable : variables)
    if (sameName(variable.name, name)) {
      variable.value = std::move(value);
      return;
    }
  variables.push_back({std::string(name), std::move(value)});
}

}  // namespace zt::print
