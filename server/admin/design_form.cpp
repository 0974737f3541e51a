#include "server/admin/design_form.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <span>

#include "server/admin/delete_confirmation.h"
#include "server/admin/grid_items.h"
#include "server/admin/rules/design_field_codes.h"

namespace zt::admin {
namespace {

constexpr int kIdRole = Qt::UserRole;        // on the "İşlem" cell: TBLPRINTER.ID once written
constexpr int kCodeRole = Qt::UserRole + 1;  // on the "İşlem" cell: the field code
constexpr int kCodeColumn = 0;
constexpr int kDataColumn = 1;

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption of `code` in the design's list; a code the list lacks shows as its number.
QString captionOf(std::span<const DesignFieldCode> codes, int code) {
  for (const DesignFieldCode& entry : codes) {
    if (entry.code == code) return qText(entry.caption);
  }
  return QString::number(code);
}

QStandardItem* codeItem(std::span<const DesignFieldCode> codes, int code) {
  auto* item = new QStandardItem(captionOf(codes, code));
  item->setData(code, kCodeRole);
  return item;
}

// "İşlem": a drop-down of the design's field codes; the cell keeps the code and its caption.
class FieldCodeDelegate : public QStyledItemDelegate {
 public:
  FieldCodeDelegate(std::span<const DesignFieldCode> codes, QObject* parent)
      : QStyledItemDelegate(parent), codes_(codes) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    for (const DesignFieldCode& entry : codes_) box->addItem(qText(entry.caption), entry.code);
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    box->setCurrentIndex(box->findData(index.data(kCodeRole)));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() < 0) return;
    // Both roles in one change, so the row is written once.
    model->setItemData(index,
                       {{Qt::DisplayRole, box->currentText()}, {kCodeRole, box->currentData()}});
  }

 private:
  std::span<const DesignFieldCode> codes_;
};

// "Değer": free text up to the column's width.
class DesignTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(static_cast<int>(kDesignDataMaxLength));
    }
    return editor;
  }
};

}  // namespace

TdizaynFrm::TdizaynFrm(const std::filesystem::path& exeDir, int designNumber,
                       std::string webAddress, QWidget* parent)
    : QDialog(parent), store_(exeDir, designNumber), webAddress_(std::move(webAddress)) {
  setWindowTitle(qText(designCaption(designNumber)));
  resize(447, 447);

  model_.setHorizontalHeaderLabels({QStringLiteral("İşlem"), QStringLiteral("Değer")});
  setupGrid(grid_, model_);
  grid_.setSelectionBehavior(QAbstractItemView::SelectItems);
  // Typing starts editing at once, as in a grid whose editor is always shown.
  grid_.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid_.setTabKeyNavigation(false);  // Tab moves on to "Kapat"
  grid_.setItemDelegateForColumn(kCodeColumn,
                                 new FieldCodeDelegate(designFieldCodes(designNumber), &grid_));
  grid_.setItemDelegateForColumn(kDataColumn, new DesignTextDelegate(&grid_));
  grid_.setColumnWidth(kCodeColumn, 180);
  grid_.installEventFilter(this);

  emptyText_.setAlignment(Qt::AlignCenter);
  auto* overlay = new QVBoxLayout(grid_.viewport());
  overlay->addWidget(&emptyText_);

  close_.setFixedSize(75, 25);
  close_.setAutoDefault(false);  // Enter belongs to the grid's editing, never closes the screen
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&grid_);
  layout->addWidget(&close_, 0, Qt::AlignRight);
  setTabOrder(&grid_, &close_);

  connect(&close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(&model_, &QStandardItemModel::itemChanged, this, &TdizaynFrm::cellEdited);
  connect(grid_.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (filling_ || !previous.isValid() || current.row() == previous.row()) return;
            // Not while the selection model is still moving: once it has settled.
            QMetaObject::invokeMethod(
                this,
                [this, left = QPersistentModelIndex(previous)] {
                  if (left.isValid()) dropUnwrittenRow(left.row());
                },
                Qt::QueuedConnection);
          });

  refresh();  // a store error leaves the constructor: the screen does not open
}

std::optional<std::int64_t> TdizaynFrm::currentRowId() const {
  const QModelIndex current = grid_.currentIndex();
  if (!current.isValid()) return std::nullopt;
  const QVariant id = model_.item(current.row(), kCodeColumn)->data(kIdRole);
  if (!id.isValid()) return std::nullopt;
  return id.toLongLong();
}

int TdizaynFrm::fieldCodeAt(int row) const {
  return model_.item(row, kCodeColumn)->data(kCodeRole).toInt();
}

void TdizaynFrm::refresh(std::optional<std::int64_t> select) {
  const auto codes = designFieldCodes(store_.designNumber());
  const std::vector<DesignRow> rows = store_.rows();
  filling_ = true;
  model_.removeRows(0, model_.rowCount());
  int selectRow = 0;
  for (const DesignRow& row : rows) {
    QStandardItem* code = codeItem(codes, row.fieldCode);
    code->setData(QVariant::fromValue<qlonglong>(row.id), kIdRole);
    if (select && row.id == *select) selectRow = model_.rowCount();
    model_.appendRow({code, new QStandardItem(QString::fromStdString(row.data))});
  }
  if (!rows.empty()) grid_.setCurrentIndex(model_.index(selectRow, kCodeColumn));
  filling_ = false;
  updateEmptyText();
}

void TdizaynFrm::updateEmptyText() {
  emptyText_.setVisible(model_.rowCount() == 0);
}

void TdizaynFrm::appendRow() {
  int row = -1;
  for (int r = 0; r < model_.rowCount(); ++r) {
    if (!model_.item(r, kCodeColumn)->data(kIdRole).isValid()) row = r;  // one at a time
  }
  if (row < 0) {
    const auto codes = designFieldCodes(store_.designNumber());
    filling_ = true;
    model_.appendRow({codeItem(codes, codes.front().code), new QStandardItem});
    filling_ = false;
    row = model_.rowCount() - 1;
    updateEmptyText();
  }
  const QModelIndex code = model_.index(row, kCodeColumn);
  grid_.setCurrentIndex(code);
  grid_.edit(code);
}

void TdizaynFrm::dropUnwrittenRow(int row) {
  if (row < 0 || row >= model_.rowCount() || row == grid_.currentIndex().row()) return;
  if (model_.item(row, kCodeColumn)->data(kIdRole).isValid()) return;
  filling_ = true;
  model_.removeRow(row);
  filling_ = false;
  updateEmptyText();
}

void TdizaynFrm::cellEdited(QStandardItem* item) {
  if (filling_) return;
  const int row = item->row();
  QStandardItem* code = model_.item(row, kCodeColumn);
  const QVariant id = code->data(kIdRole);
  try {
    const int fieldCode = code->data(kCodeRole).toInt();
    const std::string text = model_.item(row, kDataColumn)->text().toStdString();
    if (id.isValid()) {
      store_.updateRow(id.toLongLong(), fieldCode, text);
    } else {
      const std::int64_t written = store_.addRow(fieldCode, text);
      filling_ = true;
      code->setData(QVariant::fromValue<qlonglong>(written), kIdRole);
      filling_ = false;
    }
  } catch (const std::exception& error) {
    // The grid's editor is still closing: answer once it has. A written row shows the store
    // again; a new one keeps what was typed, to be corrected and written on the next change.
    const bool refused = dynamic_cast<const DesignRuleError*>(&error) != nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, refused, message = std::string(error.what()), id] {
          if (refused) {
            showError(DesignRuleError(message));
          } else {
            showError(std::runtime_error(message));
          }
          if (!id.isValid()) return;
          try {
            refresh(id.toLongLong());
          } catch (const std::exception& again) {
            showError(again);
          }
        },
        Qt::QueuedConnection);
  }
}

void TdizaynFrm::deleteCurrentRow() {
  const QModelIndex current = grid_.currentIndex();
  if (!current.isValid()) return;
  const auto id = currentRowId();
  if (!id) {  // never written: nothing to ask
    filling_ = true;
    model_.removeRow(current.row());
    filling_ = false;
    updateEmptyText();
    return;
  }
  if (!confirmDeletion(this, webAddress_)) return;
  try {
    store_.deleteRow(*id);
    const int row = current.row();
    std::optional<std::int64_t> next;
    for (const int neighbour : {row + 1, row - 1}) {
      if (next || neighbour < 0 || neighbour >= model_.rowCount()) continue;
      const QVariant nextId = model_.item(neighbour, kCodeColumn)->data(kIdRole);
      if (nextId.isValid()) next = nextId.toLongLong();
    }
    refresh(next);
  } catch (const std::exception& error) {
    showError(error);
  }
}

bool TdizaynFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &grid_ || event->type() != QEvent::KeyPress || grid_.editing()) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Insert:
      appendRow();
      return true;
    case Qt::Key_Delete:
      deleteCurrentRow();
      return true;
    case Qt::Key_Down:
      // Down on the last row appends one, as in a data grid.
      if (key->modifiers() == Qt::NoModifier &&
          (model_.rowCount() == 0 || grid_.currentIndex().row() == model_.rowCount() - 1)) {
        appendRow();
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TdizaynFrm::showError(const std::exception& error) {
  if (dynamic_cast<const DesignRuleError*>(&error) != nullptr) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
  } else {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
  }
}

}  // namespace zt::admin
