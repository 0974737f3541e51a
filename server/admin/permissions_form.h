#pragma once
// "Yetkiler / Seçenekler": per staff member the terminal's printer port, default warehouse and
// cash box, customer search field and eight switches. Every control posts its change at once,
// each in its own store transaction. The ERP lists are read when the screen is made and kept
// in memory, so an open screen never holds up a terminal.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "server/admin/rules/permission_store.h"

namespace zt::admin {

class TyetkilerForm : public QDialog {
  Q_OBJECT

 public:
  // Opens the store of `exeDir` and reads the warehouses, cash boxes and staff from the ERP;
  // throws when either cannot be read (the screen does not open then).
  TyetkilerForm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
                QWidget* parent = nullptr);

  // The row of the current grid line; nullopt when there is none.
  std::optional<std::int64_t> currentPermissionId() const;
  // Gives the current row to staff member `cardNo` (what the grid's look-up does); a staff
  // member who has a row already is refused with a message and nothing changes.
  void changeStaff(int cardNo);
  // Deletes the current row without asking (the Delete key in the grid).
  void deleteCurrentRow();
  // "Kaydet": posts what is still being typed and closes the screen.
  void save();

  QTableView* grid() { return &grid_; }
  QStandardItemModel* model() { return &model_; }
  QLineEdit* printerPortEdit() { return &printerPort_; }
  QComboBox* customerSearchBox() { return &customerSearch_; }
  QComboBox* warehouseBox() { return &warehouse_; }
  QComboBox* cashBoxBox() { return &cashBox_; }
  QCheckBox* switchBox(PermissionSwitch which) {
    return &switches_[static_cast<std::size_t>(which)];
  }
  QPushButton* saveButton() { return &save_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void connectControls();
  // Reads the rows again and keeps `select` (else the current row) current.
  void refresh(std::optional<std::int64_t> select = std::nullopt);
  // Shows the current row in the controls on the right.
  void showCurrent();
  // Posts one control's change for the row the controls show; a failure is shown and the
  // screen reads the store again.
  void post(const std::function<void(std::int64_t)>& change);
  void postPrinterPort();
  void staffEdited(QStandardItem* item);
  void applyStaff(std::int64_t id, int cardNo);
  void showError(const std::exception& error);

  PermissionStore store_;
  std::vector<StaffMember> staff_;
  std::vector<Permission> rows_;
  std::optional<std::int64_t> shownId_;  // the row the controls show
  QStandardItemModel model_;
  QTableView grid_;
  QLineEdit printerPort_;
  QComboBox customerSearch_;
  QStandardItemModel warehouseList_;
  QComboBox warehouse_;
  QStandardItemModel cashBoxList_;
  QComboBox cashBox_;
  std::array<QCheckBox, 8> switches_;
  QPushButton save_{QStringLiteral("Kaydet")};
  bool filling_ = false;  // the controls are being filled, not edited
};

}  // namespace zt::admin
