#pragma once
// "Bölge Tanımları": regions of the staff members and their customers by weekday. The store
// is this screen's own connection to "ZENTARO.DB"; ERP lists are read under the adapter lock
// only while a dialog is being made, so an open screen never holds up a terminal.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/admin/rules/region_store.h"

namespace zt::admin {

class TbolgelerFrm : public QDialog {
  Q_OBJECT

 public:
  // Opens the store of `exeDir` and shows its regions; throws when the store cannot be read
  // (the screen does not open then). `webAddress` goes into the delete confirmations.
  TbolgelerFrm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
               std::string webAddress, QWidget* parent = nullptr);

  // The buttons' actions. Each does nothing when its list is empty; a store or ERP error is
  // shown in an error box.
  void addRegion();        // "Bölge Ekle"
  void deleteRegion();     // "Bölge Sil"
  void addCustomers();     // "Kart Ekle"
  void deleteCustomers();  // "Kart Sil": the ticked customers

  // The region of the current grid row; nullopt when there is none.
  std::optional<std::int64_t> currentRegionId() const;
  // The weekday code of the day selector (the day new customers are added on).
  int currentDay() const;

  QTableView* regionGrid() { return &regionGrid_; }
  QTableView* customerGrid() { return &customerGrid_; }
  QStandardItemModel* regionModel() { return &regionModel_; }
  QStandardItemModel* customerModel() { return &customerModel_; }
  QComboBox* daySelector() { return &day_; }
  QPushButton* addRegionButton() { return &addRegion_; }
  QPushButton* deleteRegionButton() { return &deleteRegion_; }
  QPushButton* addCustomersButton() { return &addCustomers_; }
  QPushButton* deleteCustomersButton() { return &deleteCustomers_; }

 private:
  // Reads the regions again and keeps `select` (else the current region) current; the day
  // selector is enabled exactly when there is a region, and then set to Monday.
  void refreshRegions(std::optional<std::int64_t> select = std::nullopt);
  void refreshCustomers();
  void descriptionEdited(QStandardItem* item);
  void showError(const std::exception& error);

  RegionStore store_;
  protocol::SharedAdapter& adapter_;
  std::string webAddress_;
  QStandardItemModel regionModel_;
  QStandardItemModel customerModel_;
  QTableView regionGrid_;
  QTableView customerGrid_;
  QComboBox day_;
  QPushButton addRegion_{QStringLiteral("Bölge Ekle")};
  QPushButton deleteRegion_{QStringLiteral("Bölge Sil")};
  QPushButton addCustomers_{QStringLiteral("Kart Ekle")};
  QPushButton deleteCustomers_{QStringLiteral("Kart Sil")};
  bool filling_ = false;  // the models are being filled, not edited
  // Until a day is chosen the customer list shows the region's customers of every weekday.
  bool dayChosen_ = false;
};

}  // namespace zt::admin
