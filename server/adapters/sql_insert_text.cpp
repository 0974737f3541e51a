/*
 * Builds INSERT text from ordered column/value pairs. One joiner produces both the column list and
 * the value list, so the two always match in order and count.
 */
#include "server/adapters/sql_insert_text.h"

#include <stdexcept>

namespace zt::adapters {
namespace {

// Joins the names or, when `names` is false, the values of `row` with ", ".
std::string joined(const ColumnValues& row, bool names) {
  std::string text;
  for (const auto& [column, value] : row) {
    if (!text.empty()) text += ", ";
    text += names ? column : value;
  }
  return text;
}

}  // namespace

std::string insertValuesStatement(const std::string& table, const ColumnValues& row) {
  return "Insert Into " + table + " (" + joined(row, true) + ") Values (" + joined(row, false) +
         ");\n";
}

std::string insertSelectStatement(const std::string& table, const std::vector<ColumnValues>& rows) {
  if (rows.empty()) return {};
  const std::string columns = joined(rows.front(), true);
  std::string text = "Insert Into " + table + " (" + columns + ")";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The lists are compared as joined text, so the same columns in another order also throw.
    if (joined(rows[i], true) != columns) {
      throw std::logic_error("rows of one INSERT name different columns");
    }
    text += (i == 0 ? "\nSelect " : "\nUnion All Select ") + joined(rows[i], false);
  }
  return text + ";\n";
}

}  // namespace zt::adapters
