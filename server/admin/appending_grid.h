#pragma once
// A grid that is edited and extended by keyboard, whose rows are stored as soon as they are
// complete. Enter moves to the next cell, and past the last cell of the last row starts a new
// row; Insert (or Down on the last row or in an empty grid) appends one. A row that is not
// complete yet stays on the screen unstored; leaving it is refused with the reason, Escape drops
// the unstored edit. A new row left as it was appended disappears. Delete removes the current row
// (through the owner's question for a stored row). The owner decides what complete means and stores
// the row.
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "server/admin/grid_cell_delegate.h"

namespace zt::admin {

class AppendingGrid : public QTableView {
  Q_OBJECT

 public:
  // Stores row `row` when it is complete (setting its ID for a new one) and returns nullopt;
  // otherwise returns why it cannot be stored.
  using Post = std::function<std::optional<QString>(int row)>;
  // Why something may not happen now; nullopt when it may.
  using Check = std::function<std::optional<QString>()>;

  explicit AppendingGrid(std::vector<GridColumn> columns, QWidget* parent = nullptr);

  void setPost(Post post) { post_ = std::move(post); }
  void setWarn(std::function<void(const QString&)> warn) { warn_ = std::move(warn); }
  // Checked before a row is appended.
  void setAppendCheck(Check check) { appendCheck_ = std::move(check); }
  // Checked (after the grid's own check) before the current row is left.
  void setLeaveCheck(Check check) { leaveCheck_ = std::move(check); }
  // After the current row changed.
  void setRowEntered(std::function<void()> entered) { rowEntered_ = std::move(entered); }
  // Reads the rows again (Escape on a stored row with an unstored edit).
  void setReload(std::function<void()> reload) { reload_ = std::move(reload); }
  // Ctrl+Tab (forward) and Ctrl+Shift+Tab. Unset: the key goes to the widget around the grid.
  void setPageKey(std::function<void(bool forward)> pageKey) { pageKey_ = std::move(pageKey); }
  // Deletes stored row `row`; true when it was deleted. Unset: stored rows are not deleted.
  void setDeleteRow(std::function<bool(int row)> remove) { deleteRow_ = std::move(remove); }
  // What a new row starts with, per column as addStoredRow takes it. Unset: empty.
  void setNewRowValues(std::vector<QVariant> values) { newRowValues_ = std::move(values); }
  // When set, a row the owner refuses is answered at once (once its editor has closed): the
  // reason is shown, and a stored row is read again (reload) instead of staying edited. Unset:
  // the reason is shown when the row is left.
  void setRefuseAtOnce(bool atOnce) { refuseAtOnce_ = atOnce; }

  QStandardItemModel* rows() { return &model_; }
  int rowCount() const { return model_.rowCount(); }

  // Filling from the store: no row is posted while it is filled.
  void clearRows();
  // Appends a stored row; `values` per column: Choice an int code (or an invalid QVariant),
  // Check a bool, the others text.
  void addStoredRow(std::int64_t id, const std::vector<QVariant>& values);

  // Makes the row stored as `id` current, or the first row when there is none such.
  void selectStoredRow(std::optional<std::int64_t> id);

  // 0 for a row not stored yet.
  std::int64_t rowId(int row) const;
  // The stored row of the current line; nullopt when there is none or it is not stored yet.
  std::optional<std::int64_t> currentRowId() const;
  void setRowId(int row, std::int64_t id);
  // The cell as the store takes it: Choice an int (invalid when none chosen), Check a bool,
  // the others text.
  QVariant value(int row, int column) const;
  // The cell as the screen shows it.
  QString shownText(int row, int column) const;

  // Why the unstored row cannot be stored; nullopt when every row is stored.
  std::optional<QString> pendingProblem() const;

  // The keyboard actions.
  void advance();        // Enter
  bool appendRow();      // Insert
  void deleteCurrent();  // Delete
  void cancelPending();  // Escape

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void itemEdited(QStandardItem* item);
  void currentMoved(const QModelIndex& current, const QModelIndex& previous);
  std::optional<QString> whyNotLeave(int row) const;
  // A new row still as it was appended.
  bool isBlankNewRow(int row) const;
  void refuseAtOnce(int row, const QString& reason);
  void removeRowQuietly(int row);
  void warn(QString text);  // by value: it may be the refusal it clears
  void editCurrent();

  std::vector<GridColumn> columns_;
  QStandardItemModel model_;
  Post post_;
  std::function<void(const QString&)> warn_;
  Check appendCheck_;
  Check leaveCheck_;
  std::function<void()> rowEntered_;
  std::function<void()> reload_;
  std::function<bool(int)> deleteRow_;
  std::function<void(bool)> pageKey_;
  std::vector<QVariant> newRowValues_;
  bool refuseAtOnce_ = false;
  QString unshownRefusal_;         // refused at once, shown after the editor has closed
  QPersistentModelIndex pending_;  // first cell of the unstored row
  QString pendingProblem_;
  bool quiet_ = false;  // rows are being filled or the cursor put back: no reaction
};

}  // namespace zt::admin
