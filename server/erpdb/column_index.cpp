/*
 * Maps each column's upper-cased ASCII name to its position so that lookups ignore case, while
 * non-ASCII bytes are compared as they are.
 */
#include "server/erpdb/column_index.h"

namespace zt::erp {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

ColumnIndex::ColumnIndex(const std::vector<ColumnInfo>& columns) {
  positions_.reserve(columns.size());
  // emplace leaves an existing key alone, so with duplicate names the first position stays.
  for (std::size_t i = 0; i < columns.size(); ++i) positions_.emplace(upper(columns[i].name), i);
}

std::optional<std::size_t> ColumnIndex::find(std::string_view name) const {
  const auto it = positions_.find(upper(name));
  if (it == positions_.end()) return std::nullopt;
  return it->second;
}

}  // namespace zt::erp
