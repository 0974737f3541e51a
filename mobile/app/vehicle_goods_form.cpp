/*
 * Shows one delivery document's goods being loaded onto a vehicle loading. A VehicleLoadingEditor
 * built from the session's data module, the loading ID and the document holds every rule; the form
 * only passes field texts into it and draws back what it returns. Each Enter in the barcode or
 * quantity field sends both texts to the editor. The EntryState it returns rewrites both fields,
 * picks the focused field and redraws both lists in full. The stock list button adds a chosen unit
 * the same way, and Kaydet closes the dialog with OK only when the editor's save succeeds.
 */
#include "mobile/app/vehicle_goods_form.h"

#include <QLineEdit>

#include "mobile/app/error_handler.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/stock_choice_form.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/number_display.h"

namespace zt::mobile::app {
namespace {

// The same three columns serve both pages: the quantity with its unit, the stock code and the
// kind. Rows are flat, so no root decoration is drawn.
QTreeWidget* addGoodsList(QWidget* page, const char* name) {
  auto* list = new QTreeWidget(page);
  list->setObjectName(QString::fromLatin1(name));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(
      {QStringLiteral("Miktarı"), QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi")});
  list->setColumnWidth(0, 70);
  list->setColumnWidth(1, 60);
  list->setColumnWidth(2, 120);
  return list;
}

// The quantity shown comes from the caller and not from the line, so one row shape serves both the
// amount left to load and the amount loaded. The line's SatirId is kept in column 0's UserRole,
// and the unit name follows the three-decimal number after a space.
void addRow(QTreeWidget& list, double quantity, const ops::TSevkFaturaSatir& line) {
  auto* item = new QTreeWidgetItem(&list);
  item->setText(0, q(ops::formatPattern(quantity, ",0.000") + " " + line.BirimAdi));
  item->setText(1, q(line.StokKodu));
  item->setText(2, q(line.Cinsi));
  item->setData(0, Qt::UserRole, line.SatirId);
}

}  // namespace

TaracUrunYukleFrm::TaracUrunYukleFrm(TerminalSession& session,
                                     const ops::DeliveryDocument& document, std::int64_t loadingId,
                                     QWidget* parent)
    : TztMiniForm(parent), session_(session), editor_(session.dm, loadingId, document) {
  setObjectName(QStringLiteral("aracUrunYukleFrm"));
  setWindowTitle(QStringLiteral("Araç Ürün Yukleme"));
  auto* caption = place(new QLabel(QStringLiteral("Araç Ürün Yukleme"), this), 36, 2, 198, 20);
  caption->setFont(terminalFont(10, true));
  place(new QLabel(QStringLiteral("Müşteri"), this), 4, 24, 50, 20);
  musteriLabel_ = place(new QLabel(q(editor_.customer()), this), 56, 24, 180, 20);
  musteriLabel_->setObjectName(QStringLiteral("musteriLabel"));
  musteriLabel_->setFont(terminalFont(9, true));

  bKodEdit_ = place(new TZTEdit(this), 4, 46, 196, TZTEdit::kDefaultHeight - 2);
  bKodEdit_->setObjectName(QStringLiteral("bKodEdit"));
  stokSecBtn_ = addButton(this, QStringLiteral("..."), "stokSecBtn", 204, 46, 32, 24);
  miktarEdit_ = place(new TZTEdit(this), 4, 74, 90, TZTEdit::kDefaultHeight - 2);
  miktarEdit_->setObjectName(QStringLiteral("miktarEdit"));
  // The quantity field starts at "1"; after each entry the editor's answer rewrites it.
  miktarEdit_->setText(QStringLiteral("1"));

  pages_ = place(new QTabWidget(this), 2, 102, 236, 162);
  pages_->setObjectName(QStringLiteral("pages"));
  teslimatList_ = addGoodsList(pages_, "teslimatList");
  sevkiyatList_ = addGoodsList(pages_, "sevkiyatList");
  pages_->addTab(teslimatList_, QStringLiteral("Teslimat Listesi"));
  pages_->addTab(sevkiyatList_, QStringLiteral("Sevkiyat"));

  kaydetBtn_ = addButton(this, QStringLiteral("Kaydet"), "kaydetBtn", 4, 268, 114, 34);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 122, 268, 114, 34);

  // Enter from the scanner or the keyboard in the barcode field hands both texts to enterBarcode,
  // and the returned state drives apply.
  connect(bKodEdit_->EditControl(), &QLineEdit::returnPressed, this, [this] {
    apply(editor_.enterBarcode(utf8(bKodEdit_->text()), utf8(miktarEdit_->text())));
  });
  connect(miktarEdit_->EditControl(), &QLineEdit::returnPressed, this, [this] {
    // The quantity field's Enter runs enterQuantity inside runGuarded with the data module.
    runGuarded(session_.dm, [this] {
      apply(editor_.enterQuantity(utf8(bKodEdit_->text()), utf8(miktarEdit_->text())));
    });
  });
  connect(stokSecBtn_, &QPushButton::clicked, this, [this] { chooseFromStockList(); });
  connect(kaydetBtn_, &QPushButton::clicked, this, [this] { save(); });
  connect(iptalBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // Fills both lists once at construction, before the dialog is shown.
  showLists();
}

void TaracUrunYukleFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Focus goes to the inner edit control after the base class's show handling, so the first scan
  // lands in the barcode field.
  bKodEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
}

// Both fields are overwritten from the state, so whatever the editor cleared or changed replaces
// what was typed. The lists are then redrawn, and the chosen field gets focus with its text
// selected, so the next keystroke or scan replaces it.
void TaracUrunYukleFrm::apply(const ops::EntryState& state) {
  bKodEdit_->setText(q(state.barcodeText));
  miktarEdit_->setText(q(state.quantityText));
  showLists();
  TZTEdit* target = state.focus == ops::EntryFocus::Quantity ? miktarEdit_ : bKodEdit_;
  target->EditControl()->setFocus();
  target->EditControl()->selectAll();
}

void TaracUrunYukleFrm::chooseFromStockList() {
  const std::optional<ops::StockPick> pick = chooseStock(session_, this);
  // A cancelled pick adds nothing, but the lists are still redrawn and focus still returns to the
  // barcode field.
  if (pick) runGuarded(session_.dm, [&] { editor_.addChosen(pick->unit); });
  showLists();
  activateWindow();  // back from the stock list
  bKodEdit_->EditControl()->setFocus();
}

void TaracUrunYukleFrm::showLists() {
  teslimatList_->clear();
  // Teslimat rows show leftToLoad of each delivery line; the sevkiyat rows below show each row's
  // loaded amount Yuklenen.
  for (const ops::TSevkFaturaSatir& line : editor_.deliveryList()) {
    addRow(*teslimatList_, ops::VehicleLoadingEditor::leftToLoad(line), line);
  }
  sevkiyatList_->clear();
  for (const ops::TSevkFaturaSatir& row : editor_.shipment()) {
    addRow(*sevkiyatList_, row.Yuklenen, row);
  }
  // Clearing drops the current item, so each non-empty list gets row 0 back as current.
  for (QTreeWidget* list : {teslimatList_, sevkiyatList_}) {
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  }
}

bool TaracUrunYukleFrm::save() {
  // A failed save leaves the dialog open with everything entered so far.
  if (!editor_.save()) return false;
  accept();
  return true;
}

}  // namespace zt::mobile::app
