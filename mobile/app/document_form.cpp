/*
 * The trade document entry form: an editor object owns the document, each widget action hands the
 * typed text to it, and showDocument then redraws the lines, totals and balances and sets which
 * actions are enabled. The products page takes barcode and quantity entry, whose results come back
 * as an EntryState; apply() copies it into the fields and uses it to choose the focus. The info
 * page holds the header codes and the footer discounts. Optional links in DocumentFormLinks supply
 * stock picking, price view, collection and new stock card, and a missing link disables its
 * control. Saving prints and accepts; leaving without a save asks first and then cancels the
 * editor.
 */
#include "mobile/app/document_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "common/wire_date.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/line_form.h"
#include "mobile/app/message_form.h"
#include "mobile/app/print_flow.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/turkish_formats.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::app {
// The editor is built from the data module, the rights, the kind and the customer, which is moved
// in.
TfaturaFrm::TfaturaFrm(TerminalSession& session, int kind, ops::TMusteri customer,
                       DocumentFormLinks links, QWidget* parent)
    : TztMiniForm(parent),
      session_(session),
      editor_(session.dm, session.login.UserRights, kind, std::move(customer)),
      links_(std::move(links)) {
  setObjectName(QStringLiteral("faturaFrm"));
  setWindowTitle(QStringLiteral("Fatura"));
  const TUserRights& rights = session.login.UserRights;
  const DocumentKind& kindDef = editor_.document().kind();

  auto* heading = place(new QLabel(q(std::string(kindDef.caption)), this), 36, 2, 198, 18);
  heading->setObjectName(QStringLiteral("captionLabel"));
  heading->setFont(terminalFont(10, true));
  firmaAdi_ = place(new QLabel(q(editor_.document().customer().FirmaAdi), this), 4, 20, 232, 16);
  firmaAdi_->setObjectName(QStringLiteral("firmaAdi"));
  firmaAdi_->setFont(terminalFont(9, true));
  tarih_ = addCaptionedEdit(this, QStringLiteral("Tarih"), "tarih", 4, 36, 80);
  // Today's date is filled in; it can be changed only when TARIHDEGISTIR is 1.
  tarih_->setText(q(formatShortDate(wire::nowLocal())));
  tarih_->setReadOnly(rights.TARIHDEGISTIR != 1);
  belgeNo_ = addCaptionedEdit(this, QStringLiteral("Belge No"), "belgeNo", 88, 36, 148);
  place(new QLabel(QStringLiteral("Tutarı"), this), 4, 76, 40, 16);
  tutar_ = place(new QLabel(this), 44, 76, 76, 16);
  tutar_->setObjectName(QStringLiteral("tutar"));
  place(new QLabel(QStringLiteral("Son.B."), this), 122, 76, 40, 16);
  sonBakiye_ = place(new QLabel(this), 160, 76, 78, 16);
  sonBakiye_->setObjectName(QStringLiteral("sonBakiye"));

  pages_ = place(new QTabWidget(this), 2, 94, 236, 172);
  pages_->setObjectName(QStringLiteral("pageControl"));
  pages_->addTab(buildProductsPage(), QStringLiteral("Ürünler"));
  pages_->addTab(buildInfoPage(), QStringLiteral("Fatura Bilgileri"));

  kaydetBtn_ = addButton(this, QStringLiteral("Kaydet"), "kaydetBtn", 2, 270, 76, 34);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 82, 270, 76, 34);
  islemlerBtn_ = addButton(this, QStringLiteral("İşlemler"), "islemlerBtn", 162, 270, 76, 34);
  // Must run before showDocument, which looks up popup actions by caption and enables them.
  buildPopup(links_);
  connect(kaydetBtn_, &QPushButton::clicked, this, [this] { saveDocument(); });
  connect(iptalBtn_, &QPushButton::clicked, this, &TfaturaFrm::reject);
  connect(islemlerBtn_, &QPushButton::clicked, this,
          [this] { popup_->popup(islemlerBtn_->mapToGlobal(QPoint(0, 0))); });

  // First draw: no lines, zero totals, and "Kaydet" disabled.
  showDocument();
}

void TfaturaFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Not a focus proxy: that would take the header fields out of the Tab order.
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
}

QWidget* TfaturaFrm::buildProductsPage() {
  auto* page = new QWidget;
  barkod_ = place(new TZTEdit(page), 2, 2, 150, TZTEdit::kDefaultHeight - 2);
  barkod_->setObjectName(QStringLiteral("barkod"));
  cbFast_ = place(new QCheckBox(QStringLiteral("Hızlı"), page), 158, 4, 70, 20);
  cbFast_->setObjectName(QStringLiteral("cbFast"));
  miktar_ = place(new TZTEdit(page), 2, 28, 90, TZTEdit::kDefaultHeight - 2);
  miktar_->setObjectName(QStringLiteral("miktar"));
  // The quantity starts at 1.
  miktar_->setText(QStringLiteral("1"));
  stokSecBtn_ = addButton(page, QStringLiteral("..."), "stokSecBtn", 96, 28, 30, 24);
  // Disabled when no pickStock link was given.
  stokSecBtn_->setEnabled(static_cast<bool>(links_.pickStock));
  koliLabel_ = place(new QLabel(page), 132, 30, 96, 20);
  koliLabel_->setObjectName(QStringLiteral("koliLabel"));
  stokList_ = place(new QTreeWidget(page), 2, 56, 226, 88);
  stokList_->setObjectName(QStringLiteral("stokList"));
  stokList_->setRootIsDecorated(false);
  stokList_->setHeaderLabels({QStringLiteral("Cinsi"), QStringLiteral("Birimi"),
                              QStringLiteral("Miktarı"), QStringLiteral("Fiyatı"),
                              QStringLiteral("Tutarı")});
  const int widths[] = {62, 30, 40, 46, 48};  // the amounts stay in sight on 240 pixels
  // The bound of 5 matches both `widths` and the five header labels.
  for (int column = 0; column < 5; ++column) stokList_->setColumnWidth(column, widths[column]);
  stokList_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Delete and Enter on the list are handled in eventFilter.
  stokList_->installEventFilter(this);

  connect(barkod_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { runGuarded(session_.dm, [this] { onBarcodeEnter(); }); });
  connect(miktar_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { runGuarded(session_.dm, [this] { onQuantityEnter(); }); });
  // Fast mode disables the quantity field, and apply() then never moves focus to it.
  connect(cbFast_, &QCheckBox::toggled, this, [this](bool fast) { miktar_->setEnabled(!fast); });
  connect(stokSecBtn_, &QPushButton::clicked, this, [this] { pickFromStockList(); });
  connect(stokList_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(stokList_->viewport()->mapToGlobal(at)); });
  return page;
}

QWidget* TfaturaFrm::buildInfoPage() {
  auto* page = new QWidget;
  const TUserRights& rights = session_.login.UserRights;
  const ops::TMusteri& customer = editor_.document().customer();
  ok1_ = addCaptionedEdit(page, QStringLiteral("1. Özel Kod"), "ok1", 2, 0, 110);
  ok2_ = addCaptionedEdit(page, QStringLiteral("2. Özel Kod"), "ok2", 116, 0, 110);
  isk1Y_ = addCaptionedEdit(page, QStringLiteral("1.Alt İsk. %"), "isk1Y", 2, 38, 110);
  isk2Y_ = addCaptionedEdit(page, QStringLiteral("2.Alt İsk. %"), "isk2Y", 116, 38, 110);
  isk1T_ = addCaptionedEdit(page, QStringLiteral("1.Alt İsk.Tut."), "isk1T", 2, 76, 110);
  isk2T_ = addCaptionedEdit(page, QStringLiteral("2.Alt İsk.Tut."), "isk2T", 116, 76, 110);
  bakiye_ = addCaptionedEdit(page, QStringLiteral("Bakiye"), "bakiye", 2, 114, 110);
  bakiye_->setReadOnly(true);
  kapaliFatura_ = place(new QCheckBox(QStringLiteral("Kapalı Fatura"), page), 116, 126, 110, 20);
  kapaliFatura_->setObjectName(QStringLiteral("kapaliFatura"));
  // Shown only for document kind 0.
  kapaliFatura_->setVisible(editor_.document().kind().kind == 0);

  // The footer percentages start from the customer's Iskonto1 and Iskonto2.
  isk1Y_->setText(q(ops::editableNumber(customer.Iskonto1)));
  isk2Y_->setText(q(ops::editableNumber(customer.Iskonto2)));
  const bool discounts = rights.ISKONTOYAPAR == 1;
  isk1Y_->setReadOnly(!discounts);
  isk2Y_->setReadOnly(!discounts);
  // The amounts follow from the percentages; they are shown, never typed.
  isk1T_->setReadOnly(true);
  isk2T_->setReadOnly(true);
  // Leaving either percentage field sends both values to the editor.
  for (TZTEdit* edit : {isk1Y_, isk2Y_}) {
    connect(edit->EditControl(), &QLineEdit::editingFinished, this,
            [this] { onFooterDiscountsLeft(); });
  }
  return page;
}

void TfaturaFrm::buildPopup(const DocumentFormLinks& links) {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("popup"));
  popup_->addAction(QStringLiteral("Satır Sil"), this, [this] { deleteSelectedLine(); });
  popup_->addAction(QStringLiteral("Satır Bilgileri"), this, [this] { editSelectedLine(); });
  QAction* price = popup_->addAction(QStringLiteral("Fiyat Gör"), this, [this] {
    if (links_.priceView) links_.priceView(this);
  });
  price->setEnabled(static_cast<bool>(links.priceView));
  QAction* collection = popup_->addAction(QStringLiteral("Tahsilat"), this, [this] {
    if (!links_.collection) return;
    // A collection can change the customer's balance, so the balance is read again and the labels
    // are redrawn.
    links_.collection(this, editor_.document().customer());
    runGuarded(session_.dm, [this] { editor_.refreshBalance(); });
    showDocument();
  });
  collection->setEnabled(static_cast<bool>(links.collection));
  QAction* newCard = popup_->addAction(QStringLiteral("Yeni Stok Kartı"), this, [this] {
    if (links_.newStockCard) links_.newStockCard(this);
  });
  newCard->setEnabled(static_cast<bool>(links.newStockCard));
}

QAction* TfaturaFrm::action(const QString& caption) const {
  // Matches by text, so a caption renamed in buildPopup must also be renamed in showDocument.
  for (QAction* a : popup_->actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

void TfaturaFrm::apply(const ops::EntryState& state) {
  barkod_->setText(q(state.barcodeText));
  miktar_->setText(q(state.quantityText));
  showDocument();
  TZTEdit* target =
      state.focus == ops::EntryFocus::Quantity && miktar_->isEnabled() ? miktar_ : barkod_;
  target->EditControl()->setFocus();
  // The text is selected so the next scan or number replaces it.
  target->EditControl()->selectAll();
}

void TfaturaFrm::onBarcodeEnter() {
  apply(editor_.scanBarcode(utf8(barkod_->text()), utf8(miktar_->text()), cbFast_->isChecked()));
}

void TfaturaFrm::onQuantityEnter() {
  apply(editor_.enterQuantity(utf8(barkod_->text()), utf8(miktar_->text())));
}

void TfaturaFrm::pickFromStockList() {
  if (!links_.pickStock) return;
  // The chosen picks go to the editor inside runGuarded; the list is redrawn whatever was picked.
  const std::vector<ops::StockPick> picks = links_.pickStock(this);
  runGuarded(session_.dm, [&] { editor_.addPicked(picks); });
  showDocument();
  barkod_->EditControl()->setFocus();
}

void TfaturaFrm::onFooterDiscountsLeft() {
  // When the editor refuses the percentages, the fields show the document's current values again.
  if (!editor_.setFooterDiscounts(utf8(isk1Y_->text()), utf8(isk2Y_->text()))) {
    isk1Y_->setText(q(ops::editableNumber(editor_.document().footerPercent1())));
    isk2Y_->setText(q(ops::editableNumber(editor_.document().footerPercent2())));
  }
  showDocument();
}

int TfaturaFrm::selectedRow() const {
  QTreeWidgetItem* item = stokList_->currentItem();
  // -1 when the list has no current item; the callers then do nothing.
  return item == nullptr ? -1 : stokList_->indexOfTopLevelItem(item);
}

void TfaturaFrm::deleteSelectedLine() {
  const int row = selectedRow();
  if (row < 0) return;
  if (!AskConfirm(QStringLiteral("Danışma"), QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"))) {
    return;
  }
  runGuarded(session_.dm, [&] { editor_.deleteLine(static_cast<std::size_t>(row)); });
  showDocument();
}

void TfaturaFrm::editSelectedLine() {
  const int row = selectedRow();
  if (row < 0) return;
  const ops::TradeDocument& document = editor_.document();
  // The row index matches lines() because showDocument adds one item per line, in order.
  const ops::TFaturaSatir& line = document.lines()[static_cast<std::size_t>(row)];
  TfaturaSatirFrm dialog(line, document.displayedPrice(line), session_.login.UserRights, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The changes are applied only when the line dialog was accepted.
  editor_.editLine(static_cast<std::size_t>(row), dialog.changes());
  showDocument();
}

bool TfaturaFrm::saveDocument() {
  // An empty document is not saved; showDocument also keeps "Kaydet" disabled then.
  if (editor_.document().empty()) return false;
  // Disabled against a second press; on a failed save showDocument enables it again for a document
  // with lines.
  kaydetBtn_->setEnabled(false);
  ops::HeaderTexts texts{utf8(belgeNo_->text()), utf8(tarih_->text()), utf8(ok1_->text()),
                         utf8(ok2_->text()), kapaliFatura_->isChecked()};
  // nullopt when the save fails; the form then stays open with its document.
  const std::optional<ops::SavedDocument> saved = editor_.save(texts, wire::nowLocal());
  if (!saved) {
    showDocument();
    return false;
  }
  // Marks the document saved, so reject() no longer asks or cancels the editor.
  saved_ = true;
  // Printed only now: the save holds the database, the print holds the port or the network.
  printSavedDocument(session_, editor_.document(), *saved, this);
  accept();
  return true;
}

// "İptal" and QDialog's own reject calls both come here.
void TfaturaFrm::reject() {
  if (!saved_) {
    if (!AskConfirm(QStringLiteral("Danışma"),
                    QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"))) {
      return;
    }
    // Only an unsaved document is cancelled in the editor, after the user confirms.
    runGuarded(session_.dm, [this] { editor_.cancel(); });
  }
  QDialog::reject();
}

bool TfaturaFrm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the line list are handled; every other event goes to the base form.
  if (watched == stokList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      deleteSelectedLine();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      editSelectedLine();
      return true;
    }
  }
  return TztMiniForm::eventFilter(watched, event);
}

void TfaturaFrm::showDocument() {
  const ops::TradeDocument& document = editor_.document();
  // The selection is kept across the redraw and clamped: with row 3 selected and one of four lines
  // deleted, clamp(3, 0, 2) selects the last row; with no selection (-1), the first row is
  // selected.
  const int selected = selectedRow();
  stokList_->clear();
  for (const ops::TFaturaSatir& line : document.lines()) {
    const double shown = document.displayedPrice(line);
    auto* item = new QTreeWidgetItem(stokList_);
    item->setText(0, q(line.Cinsi));
    item->setText(1, q(line.BirimAdi));
    item->setText(2, q(ops::formatPattern(line.Miktar, ",0.000")));
    item->setText(3, q(ops::formatPattern(shown, "#,#0.#0")));
    // The line amount is the quantity times the displayed price, for example 2.5 × 4.00 = 10.00.
    item->setText(4, q(ops::formatPattern(line.Miktar * shown, "#,#0.#0")));
  }
  const int rows = stokList_->topLevelItemCount();
  if (rows > 0)
    stokList_->setCurrentItem(stokList_->topLevelItem(std::clamp(selected, 0, rows - 1)));
  const ops::DocumentTotals& totals = document.totals();
  tutar_->setText(q(ops::formatPattern(totals.total, "#,#0.#0")));
  sonBakiye_->setText(q(ops::balanceText(document.resultingBalance())));
  bakiye_->setText(q(ops::balanceText(document.customer().Bakiye)));
  isk1T_->setText(q(ops::formatPattern(totals.footer1, "#,#0.#0")));
  isk2T_->setText(q(ops::formatPattern(totals.footer2, "#,#0.#0")));
  koliLabel_->setText(QStringLiteral("Koli Sayısı: %1").arg(document.packageCount()));
  const bool any = !document.empty();
  kaydetBtn_->setEnabled(any);
  // action() finds these captions because buildPopup added them.
  action(QStringLiteral("Satır Sil"))->setEnabled(any);
  action(QStringLiteral("Satır Bilgileri"))->setEnabled(any);
}

void openTradeDocument(TerminalSession& session, int kind, const CustomerChooser& chooseCustomer,
                       const DocumentFormLinks& links, QWidget* parent) {
  ops::TMusteri customer;
  if (!chooseCustomer(kind, customer, parent)) return;
  TfaturaFrm form(session, kind, std::move(customer), links, parent);
  form.exec();
}

}  // namespace zt::mobile::app
