#pragma once
// The design screen of one hand-held printer design ("Fatura Dizayn" ... "Tahsilat Dizayn"):
// a grid of its TBLPRINTER rows, the field code ("İşlem") from the design's list and the text
// ("Değer"). Each change is written at once; a new row once something has been entered in it.
// The store is this screen's own connection to "ZtUNISERVER.DB".
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/admin/rules/design_store.h"

namespace zt::admin {

// The design grid, telling whether a cell editor is open.
class DesignGrid : public QTableView {
 public:
  bool editing() const { return state() == EditingState; }
};

class TdizaynFrm : public QDialog {
  Q_OBJECT

 public:
  // Opens the design store of `exeDir` and shows the rows of design `designNumber` (0-5);
  // throws when the store cannot be read or the number names no design (the screen does not
  // open then). `webAddress` goes into the delete confirmation.
  TdizaynFrm(const std::filesystem::path& exeDir, int designNumber, std::string webAddress,
             QWidget* parent = nullptr);

  // Appends a new row (Insert, or Down on the last row) and opens its "İşlem" drop-down. The
  // row is written once a code is chosen or a value typed; left untouched, it goes away.
  void appendRow();
  // Deletes the current row (Delete) after the delete confirmation; a row not yet written goes
  // without a question.
  void deleteCurrentRow();

  // The stored row of the current grid line; nullopt when there is none or it is not written.
  std::optional<std::int64_t> currentRowId() const;
  // The field code the grid shows in `row`.
  int fieldCodeAt(int row) const;

  QTableView* grid() { return &grid_; }
  QStandardItemModel* model() { return &model_; }
  QLabel* emptyListLabel() { return &emptyText_; }
  QPushButton* closeButton() { return &close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the rows again; `select` (else the first row) becomes current.
  void refresh(std::optional<std::int64_t> select = std::nullopt);
  void cellEdited(QStandardItem* item);
  // Removes a row that was appended but never written, once the grid has left it.
  void dropUnwrittenRow(int row);
  void updateEmptyText();
  void showError(const std::exception& error);

  DesignStore store_;
  std::string webAddress_;
  QStandardItemModel model_;
  DesignGrid grid_;
  QLabel emptyText_{QStringLiteral("Gösterilecek Veri Buluınamadı")};
  QPushButton close_{QStringLiteral("Kapat")};
  bool filling_ = false;  // the model is being filled, not edited
};

}  // namespace zt::admin
