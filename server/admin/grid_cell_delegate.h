#pragma once
// The editor of one column of an appending grid: free text, a number, a date typed
// "gg.aa.yyyy", or a choice from a list whose rows carry their code. Enter in an editor keeps
// the value and hands the key to the grid (it moves to the next cell).
#include <QHash>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <functional>

namespace zt::admin {

enum class CellKind { Text, Number, WholeNumber, Date, Choice, Check };

// The code of a choice row, on the item in its first column (the drop-down's item data).
inline constexpr int kChoiceCodeRole = Qt::UserRole;

struct GridColumn {
  QString caption;
  CellKind kind = CellKind::Text;
  int maxLength = 0;                            // Text: characters the editor takes; 0 any
  const QStandardItemModel* choices = nullptr;  // Choice: the list
  int shownColumn = 0;                          // Choice: the list column the cell shows
};

class GridCellDelegate : public QStyledItemDelegate {
 public:
  GridCellDelegate(GridColumn column, std::function<void()> onEnter, QObject* parent);

  // A choice cell holds its code and shows the list's text for it (the code itself when the
  // list does not have it).
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  GridColumn column_;
  mutable QHash<int, QString> shown_;  // choice code -> text
  std::function<void()> onEnter_;
};

}  // namespace zt::admin
