/*
 * Implements the keyboard-driven grid on top of a QStandardItemModel. Cell edits arrive through
 * itemChanged and go to the owner's post callback. A refused row is remembered in pending_, so
 * that currentMoved can put the cursor back when the user tries to leave it. The quiet_ flag
 * brackets every change the grid makes itself (filling, setting IDs, removing rows, putting the
 * cursor back) so that none of them posts or runs the leave check. Each row keeps its stored ID in
 * its first cell, and 0 marks a row that is not stored yet.
 */
#include "server/admin/appending_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zt::admin {
namespace {

// Data role under which the first cell of each row holds the row's stored ID; rowId reads it back.
constexpr int kRowIdRole = Qt::UserRole + 21;

}  // namespace

AppendingGrid::AppendingGrid(std::vector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), columns_(std::move(columns)) {
  QStringList captions;
  for (const GridColumn& column : columns_) captions << column.caption;
  model_.setHorizontalHeaderLabels(captions);
  setModel(&model_);
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    // Each column gets its own delegate, parented to the grid, and the callback it receives runs
    // advance(), so it can move on from inside an editor.
    setItemDelegateForColumn(
        c, new GridCellDelegate(
               columns_[static_cast<std::size_t>(c)], [this] { advance(); }, this));
  }
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(false);  // Tab leaves the grid; Enter moves between cells
  setSortingEnabled(false);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsMovable(false);

  // itemChanged drives posting and currentRowChanged drives the leave check; both handlers return
  // at once while quiet_ is set.
  connect(&model_, &QStandardItemModel::itemChanged, this, &AppendingGrid::itemEdited);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &AppendingGrid::currentMoved);
}

void AppendingGrid::clearRows() {
  // quiet_ keeps currentMoved from running the leave check or rowEntered_ while rows vanish.
  quiet_ = true;
  model_.removeRows(0, model_.rowCount());
  quiet_ = false;
  // Resetting the reason as well makes pendingProblem report none until a new refusal.
  pending_ = QPersistentModelIndex();
  pendingProblem_.clear();
}

void AppendingGrid::addStoredRow(std::int64_t id, const std::vector<QVariant>& values) {
  QList<QStandardItem*> items;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    auto* item = new QStandardItem;
    // Missing trailing values leave cells empty: with three columns and two values, the third cell
    // gets no data.
    const QVariant value = c < values.size() ? values[c] : QVariant();
    // A Check cell opens no editor; it only toggles its check state, which value() reads.
    if (columns_[c].kind == CellKind::Check) {
      item->setEditable(false);
      item->setCheckable(true);
      item->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    } else if (value.isValid()) {
      item->setData(value, Qt::EditRole);
    }
    items << item;
  }
  // The ID goes on the first cell only, so the grid needs at least one column.
  items.front()->setData(QVariant::fromValue<qlonglong>(id), kRowIdRole);
  quiet_ = true;
  model_.appendRow(items);
  quiet_ = false;
}

void AppendingGrid::selectStoredRow(std::optional<std::int64_t> id) {
  if (model_.rowCount() == 0) return;
  int row = 0;
  // The loop runs only when an id is given. With no match, or no id, row stays 0 and the first row
  // becomes current; with duplicate IDs the last match wins.
  for (int r = 0; id && r < model_.rowCount(); ++r) {
    if (rowId(r) == *id) row = r;
  }
  setCurrentIndex(model_.index(row, 0));
}

std::int64_t AppendingGrid::rowId(int row) const {
  const QStandardItem* first = model_.item(row, 0);
  // A missing item or a missing role both give 0, because toLongLong on an invalid QVariant yields
  // 0.
  return first ? first->data(kRowIdRole).toLongLong() : 0;
}

std::optional<std::int64_t> AppendingGrid::currentRowId() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return std::nullopt;
  const std::int64_t id = rowId(current.row());
  // An ID of 0 means unstored, so it is reported as no stored row.
  return id != 0 ? std::optional<std::int64_t>(id) : std::nullopt;
}

void AppendingGrid::setRowId(int row, std::int64_t id) {
  // setData emits itemChanged, and quiet_ keeps that from posting the row again right after it was
  // stored.
  quiet_ = true;
  model_.item(row, 0)->setData(QVariant::fromValue<qlonglong>(id), kRowIdRole);
  quiet_ = false;
}

QVariant AppendingGrid::value(int row, int column) const {
  const QStandardItem* item = model_.item(row, column);
  // The kind decides the read: an empty Choice cell gives an invalid QVariant rather than 0.
  switch (columns_[static_cast<std::size_t>(column)].kind) {
    case CellKind::Check:
      return item->checkState() == Qt::Checked;
    case CellKind::Choice: {
      const QVariant code = item->data(Qt::EditRole);
      return code.isValid() ? QVariant(code.toInt()) : QVariant();
    }
    default:
      return item->data(Qt::EditRole).toString();
  }
}

QString AppendingGrid::shownText(int row, int column) const {
  const QModelIndex index = model_.index(row, column);
  if (columns_[static_cast<std::size_t>(column)].kind == CellKind::Check) return {};
  const QVariant shown = index.data(Qt::DisplayRole);
  if (!shown.isValid()) return {};
  // Formats through the column's delegate, so the text matches what the cell displays.
  return static_cast<const QStyledItemDelegate*>(itemDelegateForColumn(column))
      ->displayText(shown, locale());
}

std::optional<QString> AppendingGrid::pendingProblem() const {
  // pending_ is a persistent index, so it turns invalid when its row is removed, and the problem
  // then reads as none.
  if (!pending_.isValid()) return std::nullopt;
  return pendingProblem_;
}

bool AppendingGrid::isBlankNewRow(int row) const {
  // A stored row is never blank, and neither is an out-of-range row such as -1 from an invalid
  // current index.
  if (row < 0 || row >= model_.rowCount() || rowId(row) != 0) return false;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const QVariant cell = value(row, static_cast<int>(c));
    const QVariant start = c < newRowValues_.size() ? newRowValues_[c] : QVariant();
    // Check cells compare as bools and the rest as text, so an unset start value equals an empty
    // cell: both give empty text.
    if (columns_[c].kind == CellKind::Check) {
      if (cell.toBool() != start.toBool()) return false;
    } else if (cell.toString() != start.toString()) {
      return false;
    }
  }
  return true;
}

void AppendingGrid::itemEdited(QStandardItem* item) {
  if (quiet_ || !post_) return;
  const int row = item->row();
  std::optional<QString> problem;
  // A row still identical to its appended state is not posted, so merely opening a new row creates
  // no record.
  if (!isBlankNewRow(row)) problem = post_(row);
  // With refuseAtOnce_ the reason is shown right away. Otherwise the row becomes pending and the
  // reason waits until the user tries to leave. A later successful post of the pending row clears
  // it.
  if (problem && refuseAtOnce_) {
    refuseAtOnce(row, *problem);
  } else if (problem) {
    pending_ = QPersistentModelIndex(model_.index(row, 0));
    pendingProblem_ = *problem;
  } else if (pending_.isValid() && pending_.row() == row) {
    pending_ = QPersistentModelIndex();
    pendingProblem_.clear();
  }
}

void AppendingGrid::refuseAtOnce(int row, const QString& reason) {
  // A stored row is not marked pending; the queued reload replaces its refused edit instead.
  const bool stored = rowId(row) != 0;
  if (!stored) {  // kept to be corrected (or dropped with Escape)
    pending_ = QPersistentModelIndex(model_.index(row, 0));
    pendingProblem_ = reason;
  }
  // Kept in a field so that a warn() from currentMoved, when the user leaves the row first, marks
  // it shown and the queued call stays silent.
  unshownRefusal_ = reason;
  // Queued so that it runs only after the current itemChanged handling and the editor's closing
  // have returned.
  QMetaObject::invokeMethod(
      this,
      [this, stored] {
        // Leaving the row may have shown the reason already.
        if (!unshownRefusal_.isEmpty()) warn(unshownRefusal_);
        if (stored && reload_) reload_();
      },
      Qt::QueuedConnection);
}

std::optional<QString> AppendingGrid::whyNotLeave(int row) const {
  // The grid's own pending problem takes precedence over the owner's leaveCheck_.
  if (pending_.isValid() && pending_.row() == row) return pendingProblem_;
  if (leaveCheck_) return leaveCheck_();
  return std::nullopt;
}

void AppendingGrid::currentMoved(const QModelIndex& current, const QModelIndex& previous) {
  if (quiet_) return;
  // Only a change of row counts; moving between cells of one row, or starting with no previous
  // cell, skips the check.
  if (previous.isValid() && (!current.isValid() || current.row() != previous.row())) {
    if (const auto reason = whyNotLeave(previous.row())) {
      // Putting the cursor back emits currentRowChanged again, and quiet_ stops that from
      // re-entering this handler.
      quiet_ = true;
      setCurrentIndex(previous);
      quiet_ = false;
      warn(*reason);
      return;
    }
    // New rows are appended at the end, so dropping one leaves the current row where it is.
    if (isBlankNewRow(previous.row())) removeRowQuietly(previous.row());
  }
  // This also runs after an untouched new row was dropped.
  if (rowEntered_) rowEntered_();
}

void AppendingGrid::removeRowQuietly(int row) {
  if (pending_.isValid() && pending_.row() == row) {
    pending_ = QPersistentModelIndex();
    pendingProblem_.clear();
  }
  quiet_ = true;
  model_.removeRow(row);
  quiet_ = false;
}

void AppendingGrid::warn(QString text) {
  // Clearing first marks a queued refusal as shown. text is a copy because it may be
  // unshownRefusal_ itself, which this clear empties.
  unshownRefusal_.clear();
  if (warn_) warn_(text);
}

void AppendingGrid::editCurrent() {
  const QModelIndex current = currentIndex();
  // Check cells are not editable, so Enter moves onto them without opening an editor.
  if (current.isValid() && (model_.itemFromIndex(current)->flags() & Qt::ItemIsEditable)) {
    edit(current);
  }
}

void AppendingGrid::advance() {
  const QModelIndex current = currentIndex();
  // With no current cell, Enter starts a row in an empty grid, or else enters the first cell.
  if (!current.isValid()) {
    if (model_.rowCount() == 0) {
      appendRow();
    } else {
      setCurrentIndex(model_.index(0, 0));
      editCurrent();
    }
    return;
  }
  if (current.column() + 1 < model_.columnCount()) {
    setCurrentIndex(model_.index(current.row(), current.column() + 1));
    editCurrent();
  } else if (current.row() + 1 < model_.rowCount()) {
    setCurrentIndex(model_.index(current.row() + 1, 0));
    // currentMoved may put the cursor back when the row may not be left, so the editor opens only
    // if the cursor really moved.
    if (currentIndex().row() == current.row() + 1) editCurrent();
  } else {
    appendRow();
  }
}

bool AppendingGrid::appendRow() {
  if (appendCheck_) {
    if (const auto reason = appendCheck_()) {
      warn(*reason);
      return false;
    }
  }
  // last is -1 in an empty grid, which isBlankNewRow rejects, so a row is added. If the last row
  // is still a blank new row, it is reused instead of adding a second one.
  const int last = model_.rowCount() - 1;
  if (!isBlankNewRow(last)) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
      // Appending moves off the current row, so the same leave rule applies before anything is
      // added.
      if (const auto reason = whyNotLeave(current.row())) {
        warn(*reason);
        return false;
      }
    }
    addStoredRow(0, newRowValues_);
  }
  setCurrentIndex(model_.index(model_.rowCount() - 1, 0));
  editCurrent();
  return true;
}

void AppendingGrid::deleteCurrent() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const int row = current.row();
  // An unstored row is dropped without asking the owner. A stored row leaves the grid only when
  // deleteRow_ reports it deleted.
  if (rowId(row) == 0) {
    removeRowQuietly(row);
  } else if (deleteRow_ && deleteRow_(row)) {
    removeRowQuietly(row);
  } else {
    return;
  }
  if (rowEntered_) rowEntered_();
}

void AppendingGrid::cancelPending() {
  if (!pending_.isValid()) return;
  const int row = pending_.row();
  // An unstored pending row is dropped; a stored one gets its stored values back when the rows are
  // read again.
  if (rowId(row) == 0) {
    removeRowQuietly(row);
    if (rowEntered_) rowEntered_();
  } else if (reload_) {
    reload_();
  }
}

void AppendingGrid::keyPressEvent(QKeyEvent* event) {
  // Keypad keys carry KeypadModifier, so they still count as plain and keypad Down appends too.
  const bool plain =
      event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  // Ignoring the event lets it propagate to the widget around the grid when no pageKey_ is set.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
      (event->modifiers() & Qt::ControlModifier)) {
    if (pageKey_) {
      pageKey_(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    } else {
      event->ignore();
    }
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      advance();
      return;
    case Qt::Key_Insert:
      appendRow();
      return;
    case Qt::Key_Delete:
      deleteCurrent();
      return;
    // Down appends only on the last row or in an empty grid; elsewhere QTableView moves down, and
    // that goes through the leave check.
    case Qt::Key_Down:
      if (plain && (model_.rowCount() == 0 ||
                    (currentIndex().isValid() && currentIndex().row() == model_.rowCount() - 1))) {
        appendRow();
        return;
      }
      break;
    case Qt::Key_Escape:
      // Without a current cell the row is -1, which isBlankNewRow rejects, so Escape falls through
      // to QTableView.
      if (pending_.isValid() || isBlankNewRow(currentIndex().row())) {
        if (pending_.isValid()) {
          cancelPending();
        } else {
          deleteCurrent();
        }
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace zt::admin
