/*
 * Runs the permissions screen: a one-column grid of the rows from PermissionStore, with controls
 * on the right for whichever row is current. The constructor reads the ERP lists once into look-up
 * models and staff_. refresh then reloads rows_ and rebuilds the grid, and showCurrent copies the
 * current row into the controls and records it in shownId_. Each control's signal goes through
 * post, which writes one field for shownId_ and reloads rows_; a failure shows a message and
 * refreshes. filling_ is set while code fills the grid or the controls, so the signals this raises
 * are ignored instead of being posted back.
 */
#include "server/admin/permissions_form.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "server/admin/grid_items.h"

namespace zt::admin {
namespace {

// Both roles sit on the grid's single item: the permission row id and the staff card number that
// the name look-up edits.
constexpr int kIdRole = Qt::UserRole;
constexpr int kCardNoRole = Qt::UserRole + 1;

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The "Adı Soy adı" cell edits the row's staff card number through a list of the staff names.
class StaffLookupDelegate : public QStyledItemDelegate {
 public:
  // Holds a reference to the form's staff_, which is filled before buildLayout creates this
  // delegate and lives as long as the form.
  StaffLookupDelegate(const std::vector<StaffMember>& staff, QObject* parent)
      : QStyledItemDelegate(parent), staff_(staff) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    for (const StaffMember& member : staff_) {
      // The card number is the item data, so setEditorData and setModelData can match a row by it.
      box->addItem(QString::fromStdString(member.name), member.cardNo);
    }
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // findData returns -1 for a card that is not in the list or a row that has none, which shows
    // an empty box.
    box->setCurrentIndex(box->findData(index.data(kCardNoRole)));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const auto* box = static_cast<QComboBox*>(editor);
    // Only a changed card is written, into kCardNoRole and not the displayed name; the itemChanged
    // signal this raises is what starts staffEdited.
    if (box->currentIndex() < 0 || box->currentData() == index.data(kCardNoRole)) return;
    model->setData(index, box->currentData(), kCardNoRole);
  }

 private:
  const std::vector<StaffMember>& staff_;
};

// A look-up list of two columns; the box shows `shownColumn`, whose items carry the key.
void setupLookup(QComboBox& box, QStandardItemModel& list, int shownColumn) {
  // The box takes ownership of the view; rows are selected whole and the headers hidden, so both
  // columns show as plain rows.
  auto* view = new QTableView;
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  view->horizontalHeader()->hide();
  box.setModel(&list);
  box.setView(view);
  box.setModelColumn(shownColumn);
}

}  // namespace

TyetkilerForm::TyetkilerForm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
                             QWidget* parent)
    : QDialog(parent), store_(exeDir) {
  setWindowTitle(QStringLiteral("Yetkiler / Seçenekler"));
  setFixedSize(623, 426);

  // The warehouse code is the shown column and carries the id, with the name beside it.
  for (const Warehouse& warehouse : readWarehouses(adapter)) {
    auto* code = new QStandardItem(QString::fromStdString(warehouse.code));
    code->setData(warehouse.id, kIdRole);
    warehouseList_.appendRow({code, new QStandardItem(QString::fromStdString(warehouse.name))});
  }
  // For cash boxes, the name in the second column carries the id and is the one shown, with the
  // branch name before it.
  for (const CashBox& box : readCashBoxes(adapter)) {
    auto* name = new QStandardItem(QString::fromStdString(box.name));
    name->setData(box.id, kIdRole);
    cashBoxList_.appendRow({new QStandardItem(QString::fromStdString(box.branchName)), name});
  }
  // Must be read before buildLayout, which gives the delegate a reference to staff_.
  staff_ = readStaff(adapter);

  buildLayout();
  connectControls();
  refresh();  // a store error leaves the constructor: the screen does not open
}

void TyetkilerForm::buildLayout() {
  model_.setHorizontalHeaderLabels({QStringLiteral("Adı Soy adı")});
  setupGrid(grid_, model_);
  grid_.setTabKeyNavigation(false);  // Tab moves on to the controls on the right
  grid_.setItemDelegateForColumn(0, new StaffLookupDelegate(staff_, &grid_));

  // The store keeps the box index as the customer search field, so the items must stay in
  // kCustomerSearchFields order.
  for (const std::string_view field : kCustomerSearchFields) customerSearch_.addItem(qText(field));
  setupLookup(warehouse_, warehouseList_, 0);
  setupLookup(cashBox_, cashBoxList_, 1);

  auto* right = new QWidget;
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Yazıcı Portu"), &printerPort_);
  fields->addRow(QStringLiteral("Cari Listeleme Alanı"), &customerSearch_);
  fields->addRow(QStringLiteral("Depo"), &warehouse_);
  fields->addRow(QStringLiteral("Kasa"), &cashBox_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->addLayout(fields);
  // Each check box takes its caption from kPermissionSwitches at the same index.
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    switches_[i].setText(qText(kPermissionSwitches[i].caption));
    switches_[i].setLayoutDirection(Qt::RightToLeft);  // caption on the left of the box
    rightLayout->addWidget(&switches_[i], 0, Qt::AlignLeft);
  }
  rightLayout->addStretch();
  save_.setFixedSize(75, 25);
  rightLayout->addWidget(&save_, 0, Qt::AlignRight);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(&grid_);
  splitter->addWidget(right);
  // Gives the grid 250 pixels of the fixed 623-pixel width and the rest to the controls.
  splitter->setSizes({250, 623 - 250});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);

  std::vector<QWidget*> order{&grid_, &printerPort_, &customerSearch_, &warehouse_, &cashBox_};
  for (QCheckBox& box : switches_) order.push_back(&box);
  order.push_back(&save_);
  // Chains each widget to the next: the grid, the port edit, the three boxes, the eight switches,
  // then Save.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TyetkilerForm::connectControls() {
  // Fires after the selection has moved while shownId_ still names the row that was shown, which
  // is why the port is posted before showCurrent.
  connect(grid_.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (filling_) return;  // the grid is being filled; refresh() shows the row itself
    postPrinterPort();     // what was typed belongs to the row that was current
    showCurrent();
  });
  connect(&model_, &QStandardItemModel::itemChanged, this, &TyetkilerForm::staffEdited);
  grid_.installEventFilter(this);  // the Delete key deletes the current row

  connect(&printerPort_, &QLineEdit::editingFinished, this, &TyetkilerForm::postPrinterPort);
  connect(&customerSearch_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    // The lambda captures locals by reference; post calls it at once, before they go out of scope.
    post([&](std::int64_t id) { store_.setCustomerSearchField(id, index); });
  });
  connect(&warehouse_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    const int warehouseId = warehouse_.currentData().toInt();
    post([&](std::int64_t id) { store_.setWarehouse(id, warehouseId); });
  });
  connect(&cashBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ || index < 0) return;
    const int cashBoxId = cashBox_.currentData().toInt();
    post([&](std::int64_t id) { store_.setCashBox(id, cashBoxId); });
  });
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    // i is captured by value, so each box writes its own switch.
    connect(&switches_[i], &QCheckBox::toggled, this, [this, i](bool on) {
      if (filling_) return;
      post([&](std::int64_t id) { store_.setSwitch(id, kPermissionSwitches[i].which, on); });
    });
  }
  connect(&save_, &QPushButton::clicked, this, &TyetkilerForm::save);
}

std::optional<std::int64_t> TyetkilerForm::currentPermissionId() const {
  const QModelIndex current = grid_.currentIndex();
  if (!current.isValid()) return std::nullopt;
  // The row id sits on the column-0 item under kIdRole.
  return model_.item(current.row(), 0)->data(kIdRole).toLongLong();
}

void TyetkilerForm::refresh(std::optional<std::int64_t> select) {
  // With no explicit target, the row that was current before reading stays current, found by its
  // id rather than its position.
  if (!select) select = currentPermissionId();
  rows_ = store_.permissions();
  // removeRows and appendRow move the current index; filling_ keeps the currentRowChanged handler
  // from posting or showing meanwhile.
  filling_ = true;
  model_.removeRows(0, model_.rowCount());
  int selectRow = 0;
  for (const Permission& row : rows_) {
    // The look-up shows the staff list's name; a card the list lacks keeps the stored one.
    QString name = QString::fromStdString(row.staffName);
    for (const StaffMember& member : staff_) {
      if (row.staffCardNo == member.cardNo) name = QString::fromStdString(member.name);
    }
    auto* item = new QStandardItem(name);
    item->setData(QVariant::fromValue<qlonglong>(row.id), kIdRole);
    // A row without a staff card gets an invalid card value, which the look-up shows as no
    // selection.
    item->setData(row.staffCardNo ? QVariant(*row.staffCardNo) : QVariant(), kCardNoRole);
    // rowCount before appendRow is the index the item gets; an id that is not found leaves
    // selectRow at 0, the first row.
    if (select && row.id == *select) selectRow = model_.rowCount();
    model_.appendRow(item);
  }
  filling_ = false;
  // Cleared so nothing is posted until showCurrent has set which row the controls show.
  shownId_.reset();
  if (!rows_.empty()) grid_.setCurrentIndex(model_.index(selectRow, 0));
  showCurrent();
}

void TyetkilerForm::showCurrent() {
  const auto id = currentPermissionId();
  const Permission* row = nullptr;
  // With no current row, or an id no longer in rows_, row stays null and the controls are disabled
  // without changing their contents.
  for (const Permission& candidate : rows_) {
    if (id && candidate.id == *id) row = &candidate;
  }
  // Setting the controls fires their change signals; filling_ makes those handlers return without
  // posting.
  filling_ = true;
  shownId_ = row ? std::optional(row->id) : std::nullopt;
  for (QWidget* control :
       std::initializer_list<QWidget*>{&printerPort_, &customerSearch_, &warehouse_, &cashBox_}) {
    control->setEnabled(row != nullptr);
  }
  for (QCheckBox& box : switches_) box.setEnabled(row != nullptr);
  if (row) {
    printerPort_.setText(QString::fromStdString(row->printerPort));
    customerSearch_.setCurrentIndex(row->customerSearchField);  // out of range shows none
    // findData returns -1 for an id that is not in the ERP list, which clears the box.
    warehouse_.setCurrentIndex(warehouse_.findData(row->warehouseId));
    cashBox_.setCurrentIndex(cashBox_.findData(row->cashBoxId));
    for (std::size_t i = 0; i < switches_.size(); ++i) switches_[i].setChecked(row->switches[i]);
  }
  filling_ = false;
}

void TyetkilerForm::post(const std::function<void(std::int64_t)>& change) {
  // Nothing is posted while no row is shown, for example on an empty grid.
  if (!shownId_) return;
  try {
    change(*shownId_);
    // Keep the copy in step, so the row shows what was posted when it becomes current again.
    rows_ = store_.permissions();
  } catch (const std::exception& error) {
    showError(error);
    try {
      // refresh reads the store again, so its own failure is caught separately and shown as a
      // second message.
      refresh(shownId_);
    } catch (const std::exception& again) {
      showError(again);
    }
  }
}

void TyetkilerForm::postPrinterPort() {
  // Called on editingFinished, on a row change and from save, so it compares with rows_ first and
  // posts only a changed port.
  if (filling_ || !shownId_) return;
  const std::string port = printerPort_.text().toStdString();
  for (const Permission& row : rows_) {
    if (row.id == *shownId_ && row.printerPort == port) return;  // nothing typed
  }
  post([&](std::int64_t id) { store_.setPrinterPort(id, port); });
}

void TyetkilerForm::staffEdited(QStandardItem* item) {
  if (filling_) return;
  const QVariant card = item->data(kCardNoRole);
  // Changes that leave no card on the item are ignored.
  if (!card.isValid()) return;
  const std::int64_t id = item->data(kIdRole).toLongLong();
  // The grid's editor is still closing: rebuild the grid once it has.
  QMetaObject::invokeMethod(
      this, [this, id, cardNo = card.toInt()] { applyStaff(id, cardNo); }, Qt::QueuedConnection);
}

void TyetkilerForm::applyStaff(std::int64_t id, int cardNo) {
  try {
    store_.setStaff(id, cardNo, staff_);
  } catch (const std::exception& error) {
    showError(error);
  }
  // Either way the grid shows the store: the new name, or the old staff member on refusal.
  try {
    refresh(id);
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TyetkilerForm::changeStaff(int cardNo) {
  // Does nothing when there is no current row.
  if (const auto id = currentPermissionId()) applyStaff(*id, cardNo);
}

void TyetkilerForm::deleteCurrentRow() {
  const auto id = currentPermissionId();
  if (!id) return;
  try {
    store_.deleteRow(*id);
    // The neighbour is taken from the grid as it was before refresh: the next row, else the
    // previous one, else none. For example, deleting the last of three rows (index 2) makes index
    // 1 current.
    const int row = grid_.currentIndex().row();
    std::optional<std::int64_t> next;
    if (row + 1 < model_.rowCount()) {
      next = model_.item(row + 1, 0)->data(kIdRole).toLongLong();
    } else if (row > 0) {
      next = model_.item(row - 1, 0)->data(kIdRole).toLongLong();
    }
    refresh(next);
  } catch (const std::exception& error) {
    showError(error);
  }
}

bool TyetkilerForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the Delete key pressed on the grid itself is consumed; every other event goes on to
  // QDialog.
  if (watched == &grid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    deleteCurrentRow();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TyetkilerForm::save() {
  // postPrinterPort skips an unchanged port, so this adds no write when the edit has already
  // posted.
  postPrinterPort();
  accept();
}

void TyetkilerForm::showError(const std::exception& error) {
  // A PermissionRuleError is a refusal by the rules and gets a warning with the screen's title;
  // any other failure gets a critical box.
  if (dynamic_cast<const PermissionRuleError*>(&error) != nullptr) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
  } else {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
  }
}

}  // namespace zt::admin
