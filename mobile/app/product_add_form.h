#pragma once
// TUrunEkleFrm "Ürün Ekle": several items for a voucher at once. Enter in "Değer" searches;
// digits typed on a row of the grid go into its "Miktar" cell; "Ekle" (or Enter on the grid)
// returns every row with a quantity above 0.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/product_list.h"

namespace zt::mobile::app {

class TUrunEkleFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TUrunEkleFrm(TerminalSession& session, QWidget* parent = nullptr);

  QComboBox* alanCombo() const { return alanCombo_; }
  TZTEdit* deger() const { return deger_; }
  QPushButton* araBtn() const { return araBtn_; }
  QTableWidget* grid() const { return grid_; }
  QPushButton* ekleBtn() const { return ekleBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }
  static constexpr int kMiktarColumn = 0;

  // The search: false after the short-value message.
  bool search();
  // "Ekle": false, after a message, when a quantity is refused.
  bool add();
  const std::vector<ops::ProductPick>& picks() const { return picks_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fillGrid();

  TerminalSession& session_;
  ops::ProductList list_;
  QComboBox* alanCombo_;
  TZTEdit* deger_;
  QPushButton* araBtn_;
  QTableWidget* grid_;
  QPushButton* ekleBtn_;
  QPushButton* cancelBtn_;
  std::vector<ops::ProductPick> picks_;
};

// The rows "Ekle" returned; none when cancelled.
std::vector<ops::ProductPick> chooseProducts(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
