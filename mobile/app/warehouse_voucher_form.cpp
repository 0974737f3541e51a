/*
 * A warehouse voucher screen driven by an editor chosen by `kind`. The kind supplies the caption,
 * the choice caption and the combo entries, and the editor keeps the lines, applies scans, typed
 * quantities and picks, and saves. The form sends field texts to the editor, applies the
 * EntryState that comes back and redraws stokList_ from editor_.lines() after each change, keeping
 * the selected row by position. TsayimFrm reuses all of this for counting: it hides the combo in
 * favour of a count name field, shows the Envanter column and saves through saveCount.
 * TstokBilgiForm is the quantity dialog for one line.
 */
#include "mobile/app/warehouse_voucher_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/print_flow.h"
#include "mobile/app/product_add_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/stock_choice_form.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::app {
namespace {

// Column index of Envanter, which is hidden on vouchers and shown on counts.
constexpr int kEnvanterColumn = 3;

}  // namespace

TdepoHareketForm::TdepoHareketForm(TerminalSession& session, int kind, QWidget* parent)
    : TztMiniForm(parent), session_(session), editor_(session.dm, session.login.UserRights, kind) {
  const ops::VoucherKind& def = editor_.kind();
  setObjectName(QStringLiteral("depoHareketForm"));
  setWindowTitle(q(def.caption));
  captionLabel_ = place(new QLabel(q(def.caption), this), 36, 2, 198, 20);
  captionLabel_->setObjectName(QStringLiteral("captionLabel"));
  captionLabel_->setFont(terminalFont(10, true));

  choiceLabel_ = place(new QLabel(q(def.choiceCaption), this), 4, 26, 60, 22);
  choiceLabel_->setObjectName(QStringLiteral("choiceLabel"));
  depoCombo_ = place(new QComboBox(this), 66, 26, 170, 22);
  depoCombo_->setObjectName(QStringLiteral("depoCombo"));
  for (const ops::VoucherChoice& choice : editor_.choices()) {
    // Each entry's data is the choice's number. save hands the editor the combo index, which
    // follows the order of editor_.choices().
    depoCombo_->addItem(q(choice.caption), QVariant::fromValue<qlonglong>(choice.number));
  }
  // An empty combo keeps index -1, and save turns that into nullopt.
  if (depoCombo_->count() > 0) depoCombo_->setCurrentIndex(0);

  bKodEdit_ = place(new TZTEdit(this), 4, 52, 196, TZTEdit::kDefaultHeight - 2);
  bKodEdit_->setObjectName(QStringLiteral("bKodEdit"));
  stokSecBtn_ = addButton(this, QStringLiteral("..."), "stokSecBtn", 204, 52, 32, 24);
  miktarEdit_ = place(new TZTEdit(this), 4, 80, 90, TZTEdit::kDefaultHeight - 2);
  miktarEdit_->setObjectName(QStringLiteral("miktarEdit"));
  miktarEdit_->setText(QStringLiteral("1"));
  cbFast_ = place(new QCheckBox(QStringLiteral("Hızlı"), this), 100, 82, 70, 20);
  cbFast_->setObjectName(QStringLiteral("cbFast"));

  stokList_ = place(new QTreeWidget(this), 4, 108, 232, 136);
  stokList_->setObjectName(QStringLiteral("stokList"));
  stokList_->setRootIsDecorated(false);
  stokList_->setHeaderLabels({QStringLiteral("Cinsi"), QStringLiteral("Birimi"),
                              QStringLiteral("Miktarı"), QStringLiteral("Envanter")});
  const int widths[] = {96, 40, 50, 46};
  for (int column = 0; column < 4; ++column) stokList_->setColumnWidth(column, widths[column]);
  stokList_->setColumnHidden(kEnvanterColumn, true);
  // A right click opens popup_ through customContextMenuRequested, and the list's Delete, Enter
  // and Menu keys reach eventFilter.
  stokList_->setContextMenuPolicy(Qt::CustomContextMenu);
  stokList_->installEventFilter(this);
  toplamLabel_ = place(new QLabel(this), 4, 246, 232, 18);
  toplamLabel_->setObjectName(QStringLiteral("toplamLabel"));

  ekleBtn_ = addButton(this, QStringLiteral("Ekle"), "ekleBtn", 2, 268, 76, 34);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 82, 268, 76, 34);
  kaydetBtn_ = addButton(this, QStringLiteral("Kaydet"), "kaydetBtn", 162, 268, 76, 34);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("popup"));
  // showLines finds these actions again by caption through action(), so these texts must match the
  // ones it looks up.
  popup_->addAction(QStringLiteral("Satır Sil"), this, [this] { deleteSelectedLine(); });
  popup_->addAction(QStringLiteral("Miktar Düzelt"), this, [this] { changeSelectedQuantity(); });

  connect(bKodEdit_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { runGuarded(session_.dm, [this] { onBarcodeEnter(); }); });
  connect(miktarEdit_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { runGuarded(session_.dm, [this] { onQuantityEnter(); }); });
  // Hızlı disables the quantity field. scanBarcode then gets fast set to true, and apply never
  // moves focus to the disabled field.
  connect(cbFast_, &QCheckBox::toggled, this,
          [this](bool fast) { miktarEdit_->setEnabled(!fast); });
  connect(stokSecBtn_, &QPushButton::clicked, this, [this] { chooseFromStockList(); });
  connect(ekleBtn_, &QPushButton::clicked, this, [this] { addProducts(); });
  // Connected to this class's reject, so İptal asks first before leaving an unsaved voucher.
  connect(iptalBtn_, &QPushButton::clicked, this, &TdepoHareketForm::reject);
  connect(kaydetBtn_, &QPushButton::clicked, this, [this] { save(); });
  connect(stokList_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(stokList_->viewport()->mapToGlobal(at)); });

  showLines();
}

void TdepoHareketForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  bKodEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
}

// Linear search of the popup's actions by text; returns nullptr when no action has that caption.
QAction* TdepoHareketForm::action(const QString& caption) const {
  for (QAction* a : popup_->actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

void TdepoHareketForm::apply(const ops::EntryState& state) {
  bKodEdit_->setText(q(state.barcodeText));
  miktarEdit_->setText(q(state.quantityText));
  showLines();
  // Focus on the quantity is honoured only while the field is enabled, so in fast mode focus
  // always returns to the barcode field.
  TZTEdit* target = state.focus == ops::EntryFocus::Quantity && miktarEdit_->isEnabled()
                        ? miktarEdit_
                        : bKodEdit_;
  target->EditControl()->setFocus();
  target->EditControl()->selectAll();
}

void TdepoHareketForm::onBarcodeEnter() {
  apply(editor_.scanBarcode(utf8(bKodEdit_->text()), utf8(miktarEdit_->text()),
                            cbFast_->isChecked()));
}

void TdepoHareketForm::onQuantityEnter() {
  apply(editor_.enterQuantity(utf8(bKodEdit_->text()), utf8(miktarEdit_->text())));
}

void TdepoHareketForm::chooseFromStockList() {
  const std::optional<ops::StockPick> pick = chooseStock(session_, this);
  if (pick) {
    // The quantity field's text goes with the pick, and the field resets to "1" only when
    // something was picked.
    runGuarded(session_.dm, [&] { editor_.addChosen(*pick, utf8(miktarEdit_->text())); });
    miktarEdit_->setText(QStringLiteral("1"));
  }
  showLines();
  bKodEdit_->EditControl()->setFocus();
}

void TdepoHareketForm::addProducts() {
  const std::vector<ops::ProductPick> picks = chooseProducts(session_, this);
  // The picks go to the editor exactly as chooseProducts returns them; the lines are redrawn
  // either way.
  editor_.addProducts(picks);
  showLines();
  bKodEdit_->EditControl()->setFocus();
}

int TdepoHareketForm::selectedRow() const {
  QTreeWidgetItem* item = stokList_->currentItem();
  // A row index in the list equals an index into editor_.lines(), because showLines builds one
  // item per line in order. Returns -1 when nothing is current.
  return item == nullptr ? -1 : stokList_->indexOfTopLevelItem(item);
}

void TdepoHareketForm::deleteSelectedLine() {
  const int row = selectedRow();
  if (row < 0) return;
  if (!AskConfirm(QStringLiteral("Danışma"), QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"))) {
    return;
  }
  // Deletes by position. showLines then keeps the same row number, clamped to the list, so the
  // next line takes the deleted one's place.
  editor_.deleteLine(static_cast<std::size_t>(row));
  showLines();
}

void TdepoHareketForm::changeSelectedQuantity() {
  const int row = selectedRow();
  if (row < 0) return;
  // The dialog shows the line at that position. Only the typed text comes back, and it goes to
  // changeQuantity as text.
  TstokBilgiForm dialog(editor_.lines()[static_cast<std::size_t>(row)], this);
  if (dialog.exec() != QDialog::Accepted) return;
  editor_.changeQuantity(static_cast<std::size_t>(row), utf8(dialog.miktar()->text()));
  showLines();
}

bool TdepoHareketForm::save() {
  const int index = depoCombo_->currentIndex();
  // -1 (an empty combo) becomes nullopt; any other index passes through as the choice's position.
  const std::optional<std::size_t> choice =
      index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index));
  const std::optional<ops::SavedVoucher> saved = editor_.save(choice, wire::nowLocal());
  if (!saved) {
    // On failure the lines and the summary are redrawn, and the dialog stays open.
    showLines();
    return false;
  }
  // saved_ is set first, so any later reject on this form closes without the question.
  saved_ = true;
  // Printed only now: the save holds the database, the print holds the network, never both.
  printSavedVoucher(session_, *saved, this);
  accept();
  return true;
}

void TdepoHareketForm::reject() {
  // In a QDialog, Escape also calls reject, so the same question guards it. Once saved_ is set,
  // the question is skipped.
  if (!saved_ && !AskConfirm(QStringLiteral("Danışma"),
                             QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"))) {
    return;
  }
  QDialog::reject();
}

bool TdepoHareketForm::eventFilter(QObject* watched, QEvent* event) {
  // Keys are read raw here. Return and the keypad's Enter both open the quantity dialog, Delete
  // asks to delete the line, and Menu opens the popup at the list's top left corner.
  if (watched == stokList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      deleteSelectedLine();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      changeSelectedQuantity();
      return true;
    }
    if (key == Qt::Key_Menu) {
      popup_->popup(stokList_->viewport()->mapToGlobal(QPoint(0, 0)));
      return true;
    }
  }
  return TztMiniForm::eventFilter(watched, event);
}

// Fills the kind, the unit name and the quantity with three decimals; the Envanter column is left
// to TsayimFrm.
void TdepoHareketForm::fillRow(QTreeWidgetItem& item, const ops::TStok& line) {
  item.setText(0, q(line.Cinsi));
  item.setText(1, q(line.BirimAdi));
  item.setText(2, q(ops::formatPattern(line.Miktar, ",0.000")));
}

void TdepoHareketForm::showLines() {
  // The row is taken before the clear, because clearing loses the current item. For example, with
  // row 5 selected and a line deleted, 5 rows remain and clamp(5, 0, 4) selects row 4. A row of -1
  // selects row 0.
  const int selected = selectedRow();
  stokList_->clear();
  for (const ops::TStok& line : editor_.lines()) {
    auto* item = new QTreeWidgetItem(stokList_);
    fillRow(*item, line);
  }
  const int rows = stokList_->topLevelItemCount();
  if (rows > 0) {
    stokList_->setCurrentItem(stokList_->topLevelItem(std::clamp(selected, 0, rows - 1)));
  }
  toplamLabel_->setText(q(editor_.summary()));
  const bool any = rows > 0;
  // Both popup actions are disabled while the list is empty and enabled again once it has a line.
  action(QStringLiteral("Satır Sil"))->setEnabled(any);
  action(QStringLiteral("Miktar Düzelt"))->setEnabled(any);
}

TsayimFrm::TsayimFrm(TerminalSession& session, QWidget* parent)
    : TdepoHareketForm(session, ops::kCountKind, parent) {
  setObjectName(QStringLiteral("sayimFrm"));
  // A count has no choice combo; the name field takes its place at nearly the same spot.
  depoCombo()->hide();
  sayimAdi_ = place(new TZTEdit(this), 66, 24, 170, TZTEdit::kDefaultHeight - 2);
  sayimAdi_->setObjectName(QStringLiteral("sayimAdi"));
  // Placed after the combo, so Tab still goes from the name on to the barcode field.
  setTabOrder(sayimAdi_->EditControl(), bKodEdit()->EditControl());
  // Enter in the name moves on to the barcode field instead of saving.
  connect(sayimAdi_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { bKodEdit()->EditControl()->setFocus(Qt::OtherFocusReason); });
  stokList()->setColumnHidden(kEnvanterColumn, false);
  stokList()->setColumnWidth(0, 80);
  stokList()->setColumnWidth(1, 34);
  // The rows built during TdepoHareketForm's constructor came before the Envanter column was shown
  // and the widths were set, so they are built again here.
  showLines();
}

void TsayimFrm::showEvent(QShowEvent* event) {
  TdepoHareketForm::showEvent(event);
  // Runs after the base handler, so the name field takes focus away from the barcode field that
  // the base set.
  sayimAdi_->EditControl()->setFocus(Qt::OtherFocusReason);
}

void TsayimFrm::fillRow(QTreeWidgetItem& item, const ops::TStok& line) {
  TdepoHareketForm::fillRow(item, line);
  // Adds the Envanter value in the same three-decimal form as the quantity.
  item.setText(kEnvanterColumn, q(ops::formatPattern(line.Envanter, ",0.000")));
}

bool TsayimFrm::save() {
  // A rejected name puts focus back on the name field and redraws the lines. Unlike the voucher's
  // save, a count is not printed.
  if (!editor().saveCount(utf8(sayimAdi_->text()))) {
    sayimAdi_->EditControl()->setFocus(Qt::OtherFocusReason);
    showLines();
    return false;
  }
  saved_ = true;
  accept();
  return true;
}

TstokBilgiForm::TstokBilgiForm(const ops::TStok& line, QWidget* parent) : TztMiniForm(parent) {
  setObjectName(QStringLiteral("stokBilgiForm"));
  setWindowTitle(QStringLiteral("Stok Bilgileri"));
  auto* heading = place(new QLabel(QStringLiteral("Stok Bilgileri"), this), 40, 3, 190, 22);
  heading->setFont(terminalFont(11, true));
  cinsi_ = place(new QLabel(q(line.Cinsi), this), 6, 34, 228, 36);
  cinsi_->setObjectName(QStringLiteral("cinsi"));
  cinsi_->setWordWrap(true);
  cinsi_->setFont(terminalFont(10, true));
  birim_ = place(new QLabel(q(line.BirimAdi), this), 6, 72, 228, 20);
  birim_->setObjectName(QStringLiteral("birim"));
  place(new QLabel(QStringLiteral("Miktar"), this), 6, 100, 110, 18);
  miktar_ = place(new TZTEdit(this), 6, 118, 140, TZTEdit::kDefaultHeight);
  miktar_->setObjectName(QStringLiteral("miktar"));
  // The quantity opens as an editable number with three decimals.
  miktar_->setText(q(ops::editableNumber(line.Miktar, 3)));

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 6, 256, 110, 40);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 256, 110, 40);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  // Unlike the buttons from addButton, these are plain QPushButtons. Tamam is made the dialog's
  // default, and İptal is kept from becoming one.
  okBtn_->setDefault(true);
  cancelBtn_->setAutoDefault(false);
  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TstokBilgiForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  miktar_->EditControl()->setFocus(Qt::OtherFocusReason);
  // The quantity is selected, so typing replaces the old value.
  miktar_->EditControl()->selectAll();
}

void openWarehouseVoucher(TerminalSession& session, int kind, QWidget* parent) {
  // Modal; the result of the voucher is not passed back to the caller.
  TdepoHareketForm form(session, kind, parent);
  form.exec();
}

void openCount(TerminalSession& session, QWidget* parent) {
  TsayimFrm form(session, parent);
  form.exec();
}

}  // namespace zt::mobile::app
