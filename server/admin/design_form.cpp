/*
 * Builds the design screen around an AppendingGrid: the first column picks a field code from a
 * drop-down model filled from designFieldCodes, and the second takes text up to
 * kDesignDataMaxLength characters. The grid drives the store through callbacks: postRow writes or
 * inserts a row, deleteRow asks for confirmation and deletes, and the reload callback calls
 * refresh with the current row id. postRow and the warn callback share storeFailed_, so a store
 * failure gets a critical box while a rule refusal gets a warning. refresh runs last in the
 * constructor, after the grid and the overlay are wired, and any exception it throws propagates
 * out of the constructor.
 */
#include "server/admin/design_form.h"

#include <QMessageBox>
#include <QVBoxLayout>

#include "server/admin/delete_confirmation.h"
#include "server/admin/rules/design_field_codes.h"

namespace zt::admin {
namespace {

constexpr int kCodeColumn = 0;
constexpr int kDataColumn = 1;

// Builds the string from a pointer and a length, so the string_view need not be null-terminated.
QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// fieldCodes_ is declared before grid_, so it already exists when grid_ stores its address for the
// Choice column.
TdizaynFrm::TdizaynFrm(const std::filesystem::path& exeDir, int designNumber,
                       std::string webAddress, QWidget* parent)
    : QDialog(parent),
      store_(exeDir, designNumber),
      webAddress_(std::move(webAddress)),
      grid_({{QStringLiteral("İşlem"), CellKind::Choice, 0, &fieldCodes_},
             {QStringLiteral("Değer"), CellKind::Text, static_cast<int>(kDesignDataMaxLength)}}) {
  setWindowTitle(qText(designCaption(designNumber)));
  resize(447, 447);

  const auto codes = designFieldCodes(designNumber);
  for (const DesignFieldCode& entry : codes) {
    auto* item = new QStandardItem(qText(entry.caption));
    // The code goes on the item under kChoiceCodeRole, so the delegate can map a cell's stored
    // code back to this caption and this list row.
    item->setData(entry.code, kChoiceCodeRole);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fieldCodes_.appendRow(item);
  }
  // A new row offers the list's first code; it is written once something is changed.
  grid_.setNewRowValues({codes.front().code});
  // SelectedClicked adds editing by clicking a cell that is already selected, on top of the grid's
  // existing triggers.
  grid_.setEditTriggers(grid_.editTriggers() | QAbstractItemView::SelectedClicked);
  grid_.setColumnWidth(kCodeColumn, 180);
  // postRow returns nullopt on success, or else the message to show for that row.
  grid_.setPost([this](int row) { return postRow(row); });
  grid_.setRefuseAtOnce(true);
  // Relies on postRow having just set storeFailed_: true means the store itself failed, so the box
  // is critical rather than a plain warning.
  grid_.setWarn([this](const QString& text) {
    if (storeFailed_) {
      QMessageBox::critical(this, QStringLiteral("Hata"), text);
    } else {
      QMessageBox::warning(this, windowTitle(), text);
    }
  });
  // Reading again keeps the same stored row current, and an error while reading is shown instead
  // of escaping the callback.
  grid_.setReload([this] {
    try {
      refresh(grid_.currentRowId());
    } catch (const std::exception& error) {
      showError(error);
    }
  });
  grid_.setDeleteRow([this](int row) { return deleteRow(row); });

  emptyText_.setAlignment(Qt::AlignCenter);
  // The label is laid out inside the viewport, so it sits centred over the empty grid rather than
  // beside it.
  auto* overlay = new QVBoxLayout(grid_.viewport());
  overlay->addWidget(&emptyText_);
  // Adding or removing rows in the grid model shows or hides the label.
  for (const auto rowsChanged :
       {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(grid_.rows(), rowsChanged, this, &TdizaynFrm::updateEmptyText);
  }

  close_.setFixedSize(75, 25);
  close_.setAutoDefault(false);  // Enter belongs to the grid's editing, never closes the screen
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&grid_);
  layout->addWidget(&close_, 0, Qt::AlignRight);
  setTabOrder(&grid_, &close_);
  connect(&close_, &QPushButton::clicked, this, &QDialog::accept);

  refresh();  // a store error leaves the constructor: the screen does not open
}

// Returns the cell's stored value, which is the code, not the caption the delegate displays.
int TdizaynFrm::fieldCodeAt(int row) const {
  return grid_.value(row, kCodeColumn).toInt();
}

void TdizaynFrm::refresh(std::optional<std::int64_t> select) {
  // The store is read before the grid is cleared, so a read error leaves the grid as it was.
  const std::vector<DesignRow> rows = store_.rows();
  grid_.clearRows();
  for (const DesignRow& row : rows) {
    grid_.addStoredRow(row.id, {row.fieldCode, QString::fromStdString(row.data)});
  }
  grid_.selectStoredRow(select);
  updateEmptyText();
}

void TdizaynFrm::updateEmptyText() {
  emptyText_.setVisible(grid_.rowCount() == 0);
}

std::optional<QString> TdizaynFrm::postRow(int row) {
  const int fieldCode = fieldCodeAt(row);
  const std::string text = grid_.value(row, kDataColumn).toString().toStdString();
  try {
    // Reset first, so that a refusal coming after an earlier store failure is shown as a warning.
    storeFailed_ = false;
    // Id 0 means the row has not been stored yet, so it is inserted and the new id is recorded on
    // the grid row; the next change to that row then updates it instead of inserting again.
    if (const std::int64_t id = grid_.rowId(row)) {
      store_.updateRow(id, fieldCode, text);
    } else {
      grid_.setRowId(row, store_.addRow(fieldCode, text));
    }
    return std::nullopt;
  } catch (const DesignRuleError& refused) {
    return QString::fromUtf8(refused.what());
  } catch (const std::exception& error) {
    storeFailed_ = true;
    return QString::fromUtf8(error.what());
  }
}

bool TdizaynFrm::deleteRow(int row) {
  // The row's id is captured before the confirmation, so the delete does not read the grid again.
  return confirmAndDelete(
      this, webAddress_, [this, id = grid_.rowId(row)] { store_.deleteRow(id); },
      [this](const std::exception& error) { showError(error); });
}

void TdizaynFrm::showError(const std::exception& error) {
  // Follows the same split as the warn callback, but by exception type: DesignRuleError gets a
  // warning titled with the screen, and anything else gets a critical box.
  if (dynamic_cast<const DesignRuleError*>(&error) != nullptr) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
  } else {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
  }
}

}  // namespace zt::admin
