/*
 * Edits regions and the customers assigned to them. The left grid lists the stored regions, and
 * the right grid lists the current region's customers, filtered by the weekday box once a day has
 * been chosen. Changing the current region or the day reloads the customer grid, and editing a
 * description writes it to the store at once. The buttons add a region through TbolgeDetayForm,
 * add customers picked in TcariListForm for the current day, and delete regions or ticked
 * customers after confirmDeletion. The filling_ flag keeps description saves off while the region
 * grid is rebuilt.
 */
#include "server/admin/regions_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "server/admin/customer_list_form.h"
#include "server/admin/delete_confirmation.h"
#include "server/admin/grid_items.h"
#include "server/admin/region_detail_form.h"
#include "server/admin/rules/weekdays.h"

namespace zt::admin {
namespace {

// The two roles share Qt::UserRole on different models: region ids sit on the region description
// items, and assignment row ids on the customer tick items. Those tick items keep the card number
// one role above.
constexpr int kRegionIdRole = Qt::UserRole;
constexpr int kRowIdRole = Qt::UserRole;
constexpr int kCardNoRole = Qt::UserRole + 1;

// Fixed size, with autoDefault off so the button does not act as the dialog's auto-default button
// on Enter.
void sizeButton(QPushButton& button) {
  button.setFixedSize(110, 35);
  button.setAutoDefault(false);
}

}  // namespace

TbolgelerFrm::TbolgelerFrm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
                           std::string webAddress, QWidget* parent)
    : QDialog(parent), store_(exeDir), adapter_(adapter), webAddress_(std::move(webAddress)) {
  setWindowTitle(QStringLiteral("Bölge Tanımları"));
  resize(989, 408);

  regionModel_.setHorizontalHeaderLabels({QStringLiteral("Açıklama"), QStringLiteral("Personel")});
  setupGrid(regionGrid_, regionModel_);
  customerModel_.setHorizontalHeaderLabels(
      {QStringLiteral("Seçim"), QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı")});
  setupGrid(customerGrid_, customerModel_);
  for (const Weekday& weekday : kWeekdays) {
    day_.addItem(
        QString::fromUtf8(weekday.name.data(), static_cast<qsizetype>(weekday.name.size())),
        weekday.code);
  }
  // Stays disabled until refreshRegions finds at least one region.
  day_.setEnabled(false);

  auto* right = new QWidget;
  auto* dayRow = new QHBoxLayout;
  dayRow->addWidget(new QLabel(QStringLiteral("Gün")));
  dayRow->addWidget(&day_);
  dayRow->addStretch();
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addLayout(dayRow);
  rightLayout->addWidget(&customerGrid_);
  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(&regionGrid_);
  splitter->addWidget(right);
  splitter->setChildrenCollapsible(true);
  // The regions get 361 of the 989-pixel width, and the customer side gets 628.
  splitter->setSizes({361, 989 - 361});

  for (QPushButton* button : {&addRegion_, &deleteRegion_, &addCustomers_, &deleteCustomers_}) {
    sizeButton(*button);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(&addRegion_);
  buttons->addWidget(&deleteRegion_);
  buttons->addStretch();
  buttons->addWidget(&addCustomers_);
  buttons->addWidget(&deleteCustomers_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  layout->addLayout(buttons);

  connect(&addRegion_, &QPushButton::clicked, this, &TbolgelerFrm::addRegion);
  connect(&deleteRegion_, &QPushButton::clicked, this, &TbolgelerFrm::deleteRegion);
  connect(&addCustomers_, &QPushButton::clicked, this, &TbolgelerFrm::addCustomers);
  connect(&deleteCustomers_, &QPushButton::clicked, this, &TbolgelerFrm::deleteCustomers);
  // No exception may leave a slot: a store error while following the grid is shown instead.
  const auto followCurrent = [this] {
    try {
      refreshCustomers();
    } catch (const std::exception& error) {
      showError(error);
    }
  };
  // The list is filtered by weekday only once a day has been chosen (Monday too, chosen again).
  const auto dayChosen = [this, followCurrent] {
    dayChosen_ = true;
    followCurrent();
  };
  // Both signals are wired because currentIndexChanged does not fire when the day already shown is
  // picked again, while activated fires on every user choice.
  connect(&day_, &QComboBox::currentIndexChanged, this, dayChosen);
  connect(&day_, &QComboBox::activated, this, dayChosen);
  connect(regionGrid_.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          followCurrent);
  // Every item edit reaches descriptionEdited, which ignores edits outside column 0 and those made
  // during a refill.
  connect(&regionModel_, &QStandardItemModel::itemChanged, this, &TbolgelerFrm::descriptionEdited);

  refreshRegions();  // a store error leaves the constructor: the screen does not open
}

std::optional<std::int64_t> TbolgelerFrm::currentRegionId() const {
  const QModelIndex current = regionGrid_.currentIndex();
  if (!current.isValid()) return std::nullopt;
  // The id is read from the description item in column 0 of the current row.
  return regionModel_.item(current.row(), 0)->data(kRegionIdRole).toLongLong();
}

int TbolgelerFrm::currentDay() const {
  return day_.currentData().toInt();
}

void TbolgelerFrm::refreshRegions(std::optional<std::int64_t> select) {
  // Without an explicit id, the current region stays selected after the reload.
  if (!select) select = currentRegionId();
  const std::vector<Region> regions = store_.regions();
  // While set, itemChanged signals raised as the rows are rebuilt are ignored by
  // descriptionEdited.
  filling_ = true;
  regionModel_.removeRows(0, regionModel_.rowCount());
  int selectRow = 0;
  for (const Region& region : regions) {
    auto* description = new QStandardItem(QString::fromStdString(region.description));
    description->setData(QVariant::fromValue<qlonglong>(region.id), kRegionIdRole);
    // selectRow becomes the row the matching region is about to get, which is the row count before
    // its append. With no match it stays 0, the first region.
    if (select && region.id == *select) selectRow = regionModel_.rowCount();
    regionModel_.appendRow({description, readOnlyItem(region.staffName)});
  }
  filling_ = false;
  {
    // The blocker keeps the reset to index 0 from firing dayChosen, so dayChosen_ keeps its value
    // and no extra customer reload runs.
    const QSignalBlocker quiet(&day_);
    day_.setEnabled(!regions.empty());
    if (!regions.empty()) day_.setCurrentIndex(0);  // Monday
  }
  if (!regions.empty()) regionGrid_.setCurrentIndex(regionModel_.index(selectRow, 0));
  // Setting the current row triggers a reload only when the row changes. This explicit call covers
  // an unchanged row and an empty region list, where it just clears the customer grid.
  refreshCustomers();
}

void TbolgelerFrm::refreshCustomers() {
  customerModel_.removeRows(0, customerModel_.rowCount());
  const auto region = currentRegionId();
  if (!region) return;
  // Until a day has been chosen, the store is asked with nullopt for the day.
  const std::optional<int> day = dayChosen_ ? std::optional<int>(currentDay()) : std::nullopt;
  for (const RegionCustomer& customer : store_.customers(*region, day)) {
    QStandardItem* tick = tickItem();
    // The row id is used by deleteCustomers, and the card number is used to tell the picker which
    // customers are already listed.
    tick->setData(QVariant::fromValue<qlonglong>(customer.id), kRowIdRole);
    tick->setData(customer.cardNo, kCardNoRole);
    customerModel_.appendRow({tick, readOnlyItem(customer.code), readOnlyItem(customer.name)});
  }
}

void TbolgelerFrm::descriptionEdited(QStandardItem* item) {
  if (filling_ || item->column() != 0) return;
  try {
    // The region id comes from the edited item itself, not from the current row.
    store_.setDescription(item->data(kRegionIdRole).toLongLong(), item->text().toStdString());
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TbolgelerFrm::addRegion() {
  try {
    // The form gets the current regions to check the new one against. It reads the staff list in
    // its constructor, so an ERP failure there is caught below.
    TbolgeDetayForm detail(adapter_, store_.regions(), this);
    if (detail.exec() != QDialog::Accepted) return;
    // The new region's id is selected after the reload.
    refreshRegions(store_.addRegion(detail.region()));
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TbolgelerFrm::deleteRegion() {
  const auto region = currentRegionId();
  if (!region) return;
  if (!confirmDeletion(this, webAddress_)) return;
  try {
    store_.deleteRegion(*region);
    refreshRegions();
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TbolgelerFrm::addCustomers() {
  const auto region = currentRegionId();
  if (!region) return;
  // Card numbers of the rows now in the grid go to the picker as already listed.
  std::vector<int> listed;
  for (int row = 0; row < customerModel_.rowCount(); ++row) {
    listed.push_back(customerModel_.item(row, 0)->data(kCardNoRole).toInt());
  }
  try {
    TcariListForm picker(adapter_, listed, this);
    if (picker.exec() != QDialog::Accepted) return;
    const std::vector<int> chosen = picker.selectedCardNumbers();
    if (chosen.empty()) return;  // nothing ticked adds nothing
    // currentDay() is used whether or not a day was chosen, so before any choice it is the entry
    // the box shows.
    store_.addCustomers(*region, currentDay(), readCustomerCards(adapter_, chosen));
    refreshCustomers();
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TbolgelerFrm::deleteCustomers() {
  std::vector<std::int64_t> ticked;
  for (int row = 0; row < customerModel_.rowCount(); ++row) {
    const QStandardItem* tick = customerModel_.item(row, 0);
    // Any state but Unchecked counts, so a partially checked tick is deleted as well.
    if (tick->checkState() != Qt::Unchecked) ticked.push_back(tick->data(kRowIdRole).toLongLong());
  }
  if (ticked.empty()) return;  // nothing to delete, nothing to ask
  if (!confirmDeletion(this, webAddress_)) return;
  try {
    store_.deleteCustomers(ticked);
    refreshCustomers();
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TbolgelerFrm::showError(const std::exception& error) {
  // Rule refusals get a plain warning under the window title; any other exception gets a critical
  // box titled "Hata".
  const bool refused = dynamic_cast<const RegionRuleError*>(&error) != nullptr;
  if (refused) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
  } else {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
  }
}

}  // namespace zt::admin
