#pragma once
// The design screen of one hand-held printer design ("Fatura Dizayn" ... "Tahsilat Dizayn"):
// a grid of its TBLPRINTER rows, the field code ("İşlem") from the design's list and the text
// ("Değer"). Each change is written at once; a new row once something has been entered in it.
// A change the design store refuses is shown at once and the row shows the store again.
// The store is this screen's own connection to "ZtUNISERVER.DB".
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "server/admin/appending_grid.h"
#include "server/admin/rules/design_store.h"

namespace zt::admin {

class TdizaynFrm : public QDialog {
  Q_OBJECT

 public:
  // Opens the design store of `exeDir` and shows the rows of design `designNumber` (0-5);
  // throws when the store cannot be read or the number names no design (the screen does not
  // open then). `webAddress` goes into the delete confirmation.
  TdizaynFrm(const std::filesystem::path& exeDir, int designNumber, std::string webAddress,
             QWidget* parent = nullptr);

  // The stored row of the current grid line; nullopt when there is none or it is not written.
  std::optional<std::int64_t> currentRowId() const { return grid_.currentRowId(); }
  // The field code the grid holds in `row`.
  int fieldCodeAt(int row) const;

  AppendingGrid* grid() { return &grid_; }
  QStandardItemModel* model() { return grid_.rows(); }
  QLabel* emptyListLabel() { return &emptyText_; }
  QPushButton* closeButton() { return &close_; }

 private:
  // Reads the rows again; `select` (else the first row) becomes current.
  void refresh(std::optional<std::int64_t> select = std::nullopt);
  // Writes row `row`; the store's refusal or failure when it cannot.
  std::optional<QString> postRow(int row);
  bool deleteRow(int row);
  void updateEmptyText();
  void showError(const std::exception& error);

  DesignStore store_;
  std::string webAddress_;
  QStandardItemModel fieldCodes_;  // the "İşlem" drop-down
  AppendingGrid grid_;
  QLabel emptyText_{QStringLiteral("Gösterilecek Veri Buluınamadı")};
  QPushButton close_{QStringLiteral("Kapat")};
  bool storeFailed_ = false;  // the last write failed in the store, not by its rules
};

}  // namespace zt::admin
