#pragma once
// INSERT statements built from column/value pairs, so that a column and the value written into
// it are always named side by side.
#include <string>
#include <utility>
#include <vector>

namespace zt::adapters {

// Column name and the SQL expression written into it, in column order.
using ColumnValues = std::vector<std::pair<std::string, std::string>>;

// "Insert Into table (c1, c2) Values (v1, v2);" and a line break.
std::string insertValuesStatement(const std::string& table, const ColumnValues& row);

// "Insert Into table (c1, c2) Select v1, v2 Union All Select ...;" and a line break: one SELECT
// per row, in order. The columns are those of the first row; every row must name the same ones.
// Empty text when there are no rows.
std::string insertSelectStatement(const std::string& table, const std::vector<ColumnValues>& rows);

}  // namespace zt::adapters
