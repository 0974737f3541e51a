#pragma once
// "Cari Kartlar Listesi": picks ERP customers to add to a region, leaving out those already
// there. The rows are read from the ERP when the picker is made and kept in memory.
#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "server/admin/rules/erp_lists.h"

namespace zt::admin {

class TcariListForm : public QDialog {
  Q_OBJECT

 public:
  // Reads the customers not in `excluded` from the ERP (throws when it cannot).
  TcariListForm(protocol::SharedAdapter& adapter, const std::vector<int>& excluded,
                QWidget* parent = nullptr);

  // After "Tamam": the card numbers of the ticked rows in grid order, joined with "," (FSel);
  // empty when none was ticked or the picker was cancelled.
  const std::string& selection() const { return FSel; }
  std::vector<int> selectedCardNumbers() const;

  // Ticks or clears every row ("Hepsini Seç", "Hepsini Kaldır").
  void setAllTicked(bool ticked);

  QTableView* grid() { return &grid_; }
  QStandardItemModel* model() { return &model_; }
  QPushButton* selectAllButton() { return &selectAll_; }
  QPushButton* clearAllButton() { return &clearAll_; }
  QPushButton* okButton() { return &ok_; }

  void accept() override;

 private:
  std::string FSel;
  QStandardItemModel model_;
  QTableView grid_;
  QPushButton selectAll_{QStringLiteral("Hepsini Seç")};
  QPushButton clearAll_{QStringLiteral("Hepsini Kaldır")};
  QPushButton ok_{QStringLiteral("Tamam")};
  QPushButton cancel_{QStringLiteral("İptal")};
};

}  // namespace zt::admin
