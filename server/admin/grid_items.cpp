/*
 * Provides helpers that create QStandardItem cells and set up a QTableView the same way for every
 * list screen: whole-row single selection, edit triggers, no row header and a stretched last
 * column.
 */
#include "server/admin/grid_items.h"

#include <QHeaderView>

namespace zt::admin {

QStandardItem* readOnlyItem(const std::string& text) {
  auto* item = new QStandardItem(QString::fromStdString(text));
  item->setEditable(false);
  return item;
}

QStandardItem* tickItem() {
  auto* item = new QStandardItem;
  item->setEditable(false);
  // Not editable but checkable, so the cell holds only its tick.
  item->setCheckable(true);
  item->setCheckState(Qt::Unchecked);
  return item;
}

void setupGrid(QTableView& grid, QStandardItemModel& model) {
  grid.setModel(&model);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  grid.verticalHeader()->hide();
  grid.horizontalHeader()->setStretchLastSection(true);
}

}  // namespace zt::admin
