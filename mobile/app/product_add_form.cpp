/*
 * Runs the "Ürün Ekle" dialog, which searches stock through the shared search header and lets a
 * quantity be typed on each result row before the rows are taken together. The ProductList member
 * holds both the search rows and their quantities. The grid only shows them, and each edit of a
 * Miktar cell is written back through itemChanged. search() refills the list and then the grid.
 * add() asks the list for its picks and accepts only when no quantity is refused. chooseProducts
 * returns those picks after the dialog closes.
 */
#include "mobile/app/product_add_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/search_header.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/stock_search.h"

namespace zt::mobile::app {
namespace {

// Cells other than Miktar can be selected but not edited.
QTableWidgetItem* readOnlyItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TUrunEkleFrm::TUrunEkleFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("urunEkleFrm"));
  setWindowTitle(QStringLiteral("Ürün Ekle"));
  auto* heading = place(new QLabel(QStringLiteral("Ürün Ekle"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  const SearchHeader header = addSearchHeader(*this, ops::stockSearchFields(), 0, false);
  alanCombo_ = header.alanCombo;
  deger_ = header.deger;
  araBtn_ = header.araBtn;
  // Not auto-default, like the other buttons here, so Enter is handled only by keyPressEvent.
  araBtn_->setAutoDefault(false);

  grid_ = place(new QTableWidget(this), 6, 86, 228, 174);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setColumnCount(4);
  grid_->setHorizontalHeaderLabels({QStringLiteral("Miktar"), QStringLiteral("Cinsi"),
                                    QStringLiteral("Stok Kodu"), QStringLiteral("Birim Adı")});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid instead of moving between its cells.
  grid_->setTabKeyNavigation(false);
  // Typing on a row edits its quantity.
  grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::DoubleClicked);

  ekleBtn_ = place(new QPushButton(QStringLiteral("Ekle"), this), 6, 266, 110, 36);
  ekleBtn_->setObjectName(QStringLiteral("ekleBtn"));
  ekleBtn_->setAutoDefault(false);
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 266, 110, 36);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  cancelBtn_->setAutoDefault(false);

  connect(araBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { search(); }); });
  connect(ekleBtn_, &QPushButton::clicked, this, &TUrunEkleFrm::add);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only Miktar edits go to the list. The grid row is used as the index into list_.rows(), which
    // holds only because fillGrid lays out the rows in that same order.
    if (item->column() == kMiktarColumn) {
      list_.setQuantity(static_cast<std::size_t>(item->row()), item->text().toStdString());
    }
  });
}

void TUrunEkleFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  deger_->EditControl()->setFocus(Qt::OtherFocusReason);
}

void TUrunEkleFrm::keyPressEvent(QKeyEvent* event) {
  if (isEnter(*event)) {
    // Enter in Değer searches and Enter on the grid adds; anywhere else it is swallowed.
    if (focusWidget() == deger_->EditControl()) {
      runGuarded(session_.dm, [this] { search(); });
      return;
    }
    if (focusWidget() == grid_) {
      add();
      return;
    }
    return;  // Enter never presses a button by itself
  }
  TztMiniForm::keyPressEvent(event);
}

bool TUrunEkleFrm::search() {
  try {
    list_.search(session_.dm.db(), alanCombo_->currentIndex(), deger_->text().toStdString());
  } catch (const ops::ShortSearchValue& e) {
    deger_->EditControl()->setFocus(Qt::OtherFocusReason);
    session_.dm.playErrorSound();
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  fillGrid();
  return true;
}

void TUrunEkleFrm::fillGrid() {
  // Signals are blocked while items are set, so filling the grid does not fire the itemChanged
  // handler and write the shown quantities back into the list.
  const QSignalBlocker quiet(grid_);
  const auto& rows = list_.rows();
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto row = static_cast<std::size_t>(r);
    // The quantity shown comes from the list, so the grid shows whatever quantity the list holds
    // for each row after a search.
    auto* quantity = new QTableWidgetItem(QString::fromStdString(list_.quantity(row)));
    quantity->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grid_->setItem(r, kMiktarColumn, quantity);
    grid_->setItem(r, 1, readOnlyItem(rows[row].cinsi));
    grid_->setItem(r, 2, readOnlyItem(rows[row].stokKodu));
    grid_->setItem(r, 3, readOnlyItem(rows[row].birimAdi));
  }
  // With results, the first row's Miktar cell becomes current and the grid takes focus, so the
  // digits typed next edit it. An empty result leaves focus where it was.
  if (!rows.empty()) {
    grid_->setCurrentCell(0, kMiktarColumn);
    grid_->setFocus(Qt::OtherFocusReason);
  }
}

bool TUrunEkleFrm::add() {
  try {
    // picks() throws InputError for a refused quantity. picks_ is then cleared so chooseProducts
    // never returns a partial set, and the dialog stays open.
    picks_ = list_.picks();
  } catch (const ops::InputError& e) {
    picks_.clear();
    session_.dm.playErrorSound();
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    grid_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  accept();
  return true;
}

std::vector<ops::ProductPick> chooseProducts(TerminalSession& session, QWidget* parent) {
  TUrunEkleFrm form(session, parent);
  // A cancelled dialog gives an empty vector.
  if (form.exec() != QDialog::Accepted) return {};
  return form.picks();
}

}  // namespace zt::mobile::app
