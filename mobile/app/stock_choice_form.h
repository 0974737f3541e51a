#pragma once
// TstokSecFrm "Stok Seç": the stock list. In multiple mode the first column "Miktar" takes a
// quantity per row (type digits on a row, Enter); quantities stay when the user searches again,
// and "Seç" returns every row with a quantity. In single mode "Seç" returns the selected row.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/stock_search.h"

namespace zt::mobile::app {

class TstokSecFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TstokSecFrm(TerminalSession& session, bool multiple, QWidget* parent = nullptr);

  QComboBox* alanCombo() const { return alanCombo_; }
  TZTEdit* deger() const { return deger_; }
  QCheckBox* tumListe() const { return tumListe_; }
  QPushButton* araBtn() const { return araBtn_; }
  QTableWidget* stokList() const { return stokList_; }
  QPushButton* secBtn() const { return secBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }
  // The column of "Miktar" in multiple mode; the other columns follow it.
  static constexpr int kMiktarColumn = 0;

  // The search button (and Enter in "Değer"): false after the short-value message.
  bool search();
  // "Seç" (and Enter on the list): false, after a message, when a quantity is refused; no row
  // is returned then.
  bool choose();

  // Multiple mode: what "Seç" returned.
  const std::vector<ops::StockPick>& picks() const { return picks_; }
  // Single mode: the row "Seç" took.
  const std::optional<ops::StockPick>& selected() const { return selected_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fillList();
  int firstTextColumn() const { return choice_.multiple() ? 1 : 0; }

  TerminalSession& session_;
  ops::StockChoice choice_;
  QComboBox* alanCombo_;
  TZTEdit* deger_;
  QCheckBox* tumListe_;
  QPushButton* araBtn_;
  QTableWidget* stokList_;
  QPushButton* secBtn_;
  QPushButton* cancelBtn_;
  std::vector<ops::StockPick> picks_;
  std::optional<ops::StockPick> selected_;
};

// The list in multiple mode: the picked rows, none when cancelled.
std::vector<ops::StockPick> pickStockLines(TerminalSession& session, QWidget* parent);
// The list in single mode: the chosen unit and stock card, nullopt when cancelled.
std::optional<ops::StockPick> chooseStock(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
