/*
 * Implements the stock choice dialog over `ops::StockChoice`, which holds the search results and
 * the per-unit quantities. A search fills `choice_` and `fillList` mirrors its rows into the
 * table, row for row. In multiple mode, edits to the quantity column flow back through
 * `itemChanged` into `choice_`. `choose` then reads either `choice_.picks()` or the current row
 * into `picks_`/`selected_` before accepting. The two free functions run the dialog modally and
 * hand back what was stored.
 */
#include "mobile/app/stock_choice_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/search_header.h"
#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {
namespace {

// Without `ItemIsEditable`, so even under multiple mode's edit triggers only the quantity cells
// can be edited.
QTableWidgetItem* readOnlyItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TstokSecFrm::TstokSecFrm(TerminalSession& session, bool multiple, QWidget* parent)
    : TztMiniForm(parent), session_(session), choice_(multiple) {
  setObjectName(QStringLiteral("stokSecFrm"));
  setWindowTitle(QStringLiteral("Stok Seç"));
  auto* heading = place(new QLabel(QStringLiteral("Stok Seç"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  // `withAllBox` is true, so `tumListe_` is never null; `search` reads it unguarded.
  const SearchHeader header = addSearchHeader(*this, ops::stockSearchFields(), 0, true);
  alanCombo_ = header.alanCombo;
  deger_ = header.deger;
  araBtn_ = header.araBtn;
  tumListe_ = header.tumListe;

  stokList_ = place(new QTableWidget(this), 6, 110, 228, 150);
  stokList_->setObjectName(QStringLiteral("stokList"));
  QStringList headers;
  // In multiple mode "Miktar" is prepended, shifting every other column right by one (see
  // `firstTextColumn`).
  if (multiple) headers << QStringLiteral("Miktar");
  headers << QStringLiteral("St.Kod") << QStringLiteral("Cinsi") << QStringLiteral("Birimi")
          << QStringLiteral("Barkod");
  stokList_->setColumnCount(static_cast<int>(headers.size()));
  stokList_->setHorizontalHeaderLabels(headers);
  stokList_->verticalHeader()->hide();
  stokList_->setShowGrid(false);
  stokList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  stokList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table instead of moving between its cells.
  stokList_->setTabKeyNavigation(false);
  // Only the quantity cells edit, and only in multiple mode: typing on a row starts it.
  stokList_->setEditTriggers(multiple ? QAbstractItemView::AnyKeyPressed |
                                            QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::DoubleClicked
                                      : QAbstractItemView::NoEditTriggers);

  secBtn_ = place(new QPushButton(QStringLiteral("Seç"), this), 6, 266, 110, 36);
  secBtn_->setObjectName(QStringLiteral("secBtn"));
  // As the default button, Enter in the dialog reaches `choose` unless `keyPressEvent` takes it
  // first.
  secBtn_->setDefault(true);
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 266, 110, 36);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));

  connect(araBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { search(); }); });
  connect(secBtn_, &QPushButton::clicked, this, &TstokSecFrm::choose);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // The table rows are built in the order of `choice_.rows()`, so the row index addresses the same
  // stock row. The bounds check guards against an index past the stored rows.
  connect(stokList_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!choice_.multiple() || item->column() != kMiktarColumn) return;
    const auto row = static_cast<std::size_t>(item->row());
    if (row < choice_.rows().size()) {
      choice_.setQuantity(choice_.rows()[row], item->text().toStdString());
    }
  });
}

void TstokSecFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  deger_->setFocus(Qt::OtherFocusReason);
}

// Enter while the inner edit of "Değer" has focus searches instead of triggering the default
// "Seç".
void TstokSecFrm::keyPressEvent(QKeyEvent* event) {
  if (isEnter(*event) && focusWidget() == deger_->EditControl()) {
    runGuarded(session_.dm, [this] { search(); });
    return;
  }
  TztMiniForm::keyPressEvent(event);
}

// A too-short value leaves the list as it was, refocuses the value, and returns false. Other
// exceptions leave this method to whoever called it.
bool TstokSecFrm::search() {
  ops::StockSearch request;
  request.field = alanCombo_->currentIndex();
  request.value = deger_->text().toStdString();
  request.all = tumListe_->isChecked();
  try {
    choice_.search(session_.dm.db(), request);
  } catch (const ops::ShortSearchValue& e) {
    deger_->setFocus(Qt::OtherFocusReason);
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  fillList();
  return true;
}

void TstokSecFrm::fillList() {
  // Blocks `itemChanged` while the code itself fills cells, so filling does not write quantities
  // back into `choice_`.
  const QSignalBlocker quiet(stokList_);
  const auto& rows = choice_.rows();
  stokList_->clearContents();
  stokList_->setRowCount(static_cast<int>(rows.size()));
  const int first = firstTextColumn();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ops::StockRow& row = rows[static_cast<std::size_t>(r)];
    if (choice_.multiple()) {
      // Read from `choice_` by `row.unit`, so a quantity typed before a new search shows again for
      // the same unit.
      auto* quantity = new QTableWidgetItem(QString::fromStdString(choice_.quantity(row.unit)));
      quantity->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      stokList_->setItem(r, kMiktarColumn, quantity);
    }
    stokList_->setItem(r, first, readOnlyItem(row.stokKodu));
    stokList_->setItem(r, first + 1, readOnlyItem(row.cinsi));
    stokList_->setItem(r, first + 2, readOnlyItem(row.birimAdi));
    stokList_->setItem(r, first + 3, readOnlyItem(row.barkod));
  }
  if (!rows.empty()) {
    stokList_->setCurrentCell(0, 0);
    stokList_->setFocus(Qt::OtherFocusReason);
  }
}

// Multiple mode: a refused quantity clears `picks_`, sounds an error, shows the message and keeps
// the dialog open. Single mode: with no current row (`currentRow` is -1), or when `pickRow` yields
// nothing, it returns false silently.
bool TstokSecFrm::choose() {
  if (choice_.multiple()) {
    try {
      picks_ = choice_.picks();
    } catch (const ops::InputError& e) {
      picks_.clear();
      session_.dm.playErrorSound();
      ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
      stokList_->setFocus(Qt::OtherFocusReason);
      return false;
    }
    accept();
    return true;
  }
  const int row = stokList_->currentRow();
  selected_ = row < 0 ? std::nullopt : choice_.pickRow(static_cast<std::size_t>(row));
  if (!selected_) return false;
  accept();
  return true;
}

// Cancel gives an empty vector; otherwise whatever `choose` stored in `picks_`.
std::vector<ops::StockPick> pickStockLines(TerminalSession& session, QWidget* parent) {
  TstokSecFrm form(session, true, parent);
  if (form.exec() != QDialog::Accepted) return {};
  return form.picks();
}

std::optional<ops::StockPick> chooseStock(TerminalSession& session, QWidget* parent) {
  TstokSecFrm form(session, false, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.selected();
}

}  // namespace zt::mobile::app
