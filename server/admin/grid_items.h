#pragma once
// Cells and grid settings shared by the screens' lists.
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <string>

namespace zt::admin {

QStandardItem* readOnlyItem(const std::string& text);
// The "Seçim" cell: a check box with two states, not ticked.
QStandardItem* tickItem();
// Rows selected whole, typing searches the current column (incremental search); a cell is
// edited with F2 or a double click.
void setupGrid(QTableView& grid, QStandardItemModel& model);

}  // namespace zt::admin
