// Positional reading through the names, for results that only know their rows by name.
#include "server/erpdb/erp_connection.h"

namespace zt::erp {
namespace {

// Compares names without regard to case, for ASCII letters only. Bytes outside a-z, such as UTF-8
// letters, must match exactly.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Scans columns() in order. When two columns share a name the first one wins, and nullopt means no
// column has that name.
std::optional<std::size_t> ResultSet::position(std::string_view column) const {
  const std::vector<ColumnInfo>& all = columns();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (sameName(all[i].name, column)) return i;
  }
  return std::nullopt;
}

// Maps a position back to its name so the *At readers below can reuse the name-based virtual
// readers. An index past the last column throws ErpError.
const std::string& ResultSet::nameAt(std::size_t column) const {
  const std::vector<ColumnInfo>& all = columns();
  if (column >= all.size()) throw ErpError("the result has no column " + std::to_string(column));
  return all[column].name;
}

std::int64_t ResultSet::integerAt(std::size_t column) const {
  return integer(nameAt(column));
}

double ResultSet::numberAt(std::size_t column) const {
  return number(nameAt(column));
}

double ResultSet::dateTimeAt(std::size_t column) const {
  return dateTime(nameAt(column));
}

void ResultSet::textAt(std::size_t column, std::string& out) const {
  out = text(nameAt(column));
}

}  // namespace zt::erp
