/*
 * Implements the per-column delegate of the appending grid: the column's GridColumn decides
 * whether a cell gets a QComboBox over its choice list or a QLineEdit with a length limit and a
 * regex validator. Choice cells store the code held under kChoiceCodeRole. displayText,
 * setEditorData and setModelData each translate between that code and a list row by scanning the
 * list's first column. The event filter turns Enter into commit, close and a call to onEnter_, so
 * the grid decides where to go next.
 */
#include "server/admin/grid_cell_delegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace zt::admin {
namespace {

// Every part of each pattern is optional, so an empty cell and half-typed values such as "-" or
// "3," match; a Date takes up to two, two and four digits separated by dots.
QString patternOf(CellKind kind) {
  switch (kind) {
    case CellKind::Number:
      return QStringLiteral(R"(-?\d*([.,]\d*)?)");
    case CellKind::WholeNumber:
      return QStringLiteral(R"(\d*)");
    case CellKind::Date:
      return QStringLiteral(R"(\d{0,2}(\.(\d{0,2}(\.\d{0,4})?)?)?)");
    default:
      return {};
  }
}

}  // namespace

GridCellDelegate::GridCellDelegate(GridColumn column, std::function<void()> onEnter,
                                   QObject* parent)
    : QStyledItemDelegate(parent), column_(std::move(column)), onEnter_(std::move(onEnter)) {}

QString GridCellDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (column_.kind != CellKind::Choice) return QStyledItemDelegate::displayText(value, locale);
  // The lists are filled once, after the grid is made: the texts are read on first use.
  if (column_.choices && shown_.size() != column_.choices->rowCount()) {
    shown_.clear();
    for (int row = 0; row < column_.choices->rowCount(); ++row) {
      const int code = column_.choices->item(row, 0)->data(kChoiceCodeRole).toInt();
      shown_.insert(code, column_.choices->item(row, column_.shownColumn)->text());
    }
  }
  // An unknown code falls back to the value's own text; for example, a code 7 that is missing from
  // the list displays "7".
  return shown_.value(value.toInt(), value.toString());
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  if (column_.kind == CellKind::Choice) {
    auto* box = new QComboBox(parent);
    if (column_.choices) {
      // With more than one column, the popup becomes a headerless table with whole-row selection
      // that shows every column.
      if (column_.choices->columnCount() > 1) {  // a look-up: every column, no header
        auto* view = new QTableView;
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->hide();
        box->setView(view);
      }
      // QComboBox::setModel takes a non-const model, while the column holds its list through a
      // const pointer.
      box->setModel(const_cast<QStandardItemModel*>(column_.choices));
      box->setModelColumn(column_.shownColumn);
    }
    return box;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  // A maxLength of 0 leaves QLineEdit's own limit in place.
  if (column_.maxLength > 0) edit->setMaxLength(column_.maxLength);
  const QString pattern = patternOf(column_.kind);
  if (!pattern.isEmpty()) {
    // The validator is parented to the editor, so it is freed together with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  }
  return edit;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const QVariant code = index.data(Qt::EditRole);
    // found stays -1 when the cell is empty or its code is not in the list, which leaves the box
    // with no selection.
    int found = -1;
    if (code.isValid() && column_.choices) {
      for (int row = 0; row < column_.choices->rowCount(); ++row) {
        if (column_.choices->item(row, 0)->data(kChoiceCodeRole).toInt() == code.toInt()) {
          found = row;
          break;
        }
      }
    }
    box->setCurrentIndex(found);
    return;
  }
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // With no selection nothing is written, so the cell keeps its old code.
    if (box->currentIndex() < 0 || !column_.choices) return;
    const int code = column_.choices->item(box->currentIndex(), 0)->data(kChoiceCodeRole).toInt();
    const QVariant old = index.data(Qt::EditRole);
    // Written only when the code changed or the cell had none, so opening and closing an editor
    // leaves the model untouched.
    if (!old.isValid() || old.toInt() != code) model->setData(index, code, Qt::EditRole);
    return;
  }
  const QString text = static_cast<QLineEdit*>(editor)->text();
  // Likewise, an unchanged text is not written back to the model.
  if (text != index.data(Qt::EditRole).toString()) model->setData(index, text, Qt::EditRole);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // commitData before closeEditor stores the value; NoHint leaves moving on to onEnter_, and
    // returning true keeps the view from also handling Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      auto* editor = qobject_cast<QWidget*>(object);
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      if (onEnter_) onEnter_();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace zt::admin
