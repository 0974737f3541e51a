/*
 * The collection form for one customer. The constructor builds the header labels, two tab pages
 * (the item list and the info fields), four payment buttons and an operations popup, then calls
 * showCollection. Every add, edit or delete changes collection_ first, and showCollection then
 * redraws the list, the totals and the enabled states from it. The list widget keeps nothing of
 * its own except the selection. save hands the header texts to ops::saveCollection and closes the
 * form only when that succeeds. reject asks before leaving an unsaved form.
 */
#include "mobile/app/collection_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "common/wire_date.h"
#include "mobile/app/collection_item_forms.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/turkish_formats.h"
#include "mobile/operations/collection_save.h"
#include "mobile/operations/number_display.h"

namespace zt::mobile::app {
TtahsilatFrm::TtahsilatFrm(TerminalSession& session, ops::TMusteri customer, QWidget* parent)
    : TztMiniForm(parent), session_(session), collection_(std::move(customer)) {
  setObjectName(QStringLiteral("tahsilatFrm"));
  setWindowTitle(QStringLiteral("Tahsilat"));

  auto* heading = place(new QLabel(QStringLiteral("Tahsilat"), this), 36, 2, 198, 18);
  heading->setObjectName(QStringLiteral("captionLabel"));
  heading->setFont(terminalFont(10, true));
  place(new QLabel(QStringLiteral("Firma"), this), 4, 23, 34, 15);
  firmaAdi_ = place(new QLabel(q(collection_.customer().FirmaAdi), this), 40, 23, 196, 15);
  firmaAdi_->setObjectName(QStringLiteral("firmaAdi"));
  firmaAdi_->setFont(terminalFont(9, true));
  tarih_ = addCaptionedEdit(this, QStringLiteral("Tarih"), "tarih", 4, 39, 80, 14, 20);
  tarih_->setText(q(formatShortDate(wire::nowLocal())));
  // The date can be edited only when the user's TARIHDEGISTIR right is exactly 1.
  tarih_->setReadOnly(session.login.UserRights.TARIHDEGISTIR != 1);
  place(new QLabel(QStringLiteral("Tutarı"), this), 88, 39, 70, 14);
  tutar_ = place(new QLabel(this), 88, 55, 70, 18);
  tutar_->setObjectName(QStringLiteral("tutar"));
  tutar_->setFont(terminalFont(9, true));
  place(new QLabel(QStringLiteral("Son.B."), this), 162, 39, 74, 14);
  sonBakiye_ = place(new QLabel(this), 162, 55, 76, 18);
  sonBakiye_->setObjectName(QStringLiteral("sonBakiye"));

  pages_ = place(new QTabWidget(this), 2, 76, 236, 162);
  pages_->setObjectName(QStringLiteral("pageControl"));
  pages_->addTab(buildItemsPage(), QStringLiteral("Tahsilat"));
  pages_->addTab(buildInfoPage(), QStringLiteral("Tahsilat Bilgileri"));

  nakitBtn_ = addButton(this, QStringLiteral("Nakit"), "nakitBtn", 2, 240, 57, 28);
  cekBtn_ = addButton(this, QStringLiteral("Çek"), "cekBtn", 61, 240, 57, 28);
  senetBtn_ = addButton(this, QStringLiteral("Senet"), "senetBtn", 120, 240, 57, 28);
  visaBtn_ = addButton(this, QStringLiteral("VİSA"), "visaBtn", 179, 240, 59, 28);
  kaydetBtn_ = addButton(this, QStringLiteral("Kaydet"), "kaydetBtn", 2, 272, 76, 34);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 82, 272, 76, 34);
  islemlerBtn_ = addButton(this, QStringLiteral("İşlemler"), "islemlerBtn", 162, 272, 76, 34);

  // The actions are later found by caption through action(), so the captions here must stay
  // identical to those used in showCollection.
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("popup"));
  popup_->addAction(QStringLiteral("Satır Sil"), this, [this] { deleteSelectedItem(); });
  popup_->addAction(QStringLiteral("Satır Bilgileri"), this, [this] { editSelectedItem(); });

  connect(nakitBtn_, &QPushButton::clicked, this, [this] { addItem(ops::PaymentKind::Cash); });
  connect(cekBtn_, &QPushButton::clicked, this, [this] { addItem(ops::PaymentKind::Cheque); });
  connect(senetBtn_, &QPushButton::clicked, this, [this] { addItem(ops::PaymentKind::Note); });
  connect(visaBtn_, &QPushButton::clicked, this, [this] { addItem(ops::PaymentKind::Card); });
  connect(kaydetBtn_, &QPushButton::clicked, this, [this] { save(); });
  // Connected to the overridden reject, so "İptal" asks for confirmation as Escape does.
  connect(iptalBtn_, &QPushButton::clicked, this, &TtahsilatFrm::reject);
  connect(islemlerBtn_, &QPushButton::clicked, this,
          [this] { popup_->popup(islemlerBtn_->mapToGlobal(QPoint(0, 0))); });

  // Called last because it needs the list, every label, kaydetBtn_ and both popup actions to
  // exist.
  showCollection();
}

QWidget* TtahsilatFrm::buildItemsPage() {
  auto* page = new QWidget;
  tahsilatList_ = place(new QTreeWidget(page), 2, 2, 226, 108);
  tahsilatList_->setObjectName(QStringLiteral("tahsilatList"));
  tahsilatList_->setRootIsDecorated(false);
  tahsilatList_->setHeaderLabels({QStringLiteral("İşlem"), QStringLiteral("Vade"),
                                  QStringLiteral("Tutarı"), QStringLiteral("Belge No")});
  // The widths add up to 220 pixels, which fits the 226-pixel list.
  const int widths[] = {40, 72, 58, 50};  // the due date and the amount stay in sight
  for (int column = 0; column < 4; ++column) tahsilatList_->setColumnWidth(column, widths[column]);
  tahsilatList_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter lets eventFilter turn Delete and Enter on the list into the two row actions.
  tahsilatList_->installEventFilter(this);
  connect(tahsilatList_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(tahsilatList_->viewport()->mapToGlobal(at)); });
  toplamLabel_ = place(new QLabel(page), 2, 114, 226, 18);
  toplamLabel_->setObjectName(QStringLiteral("toplamLabel"));
  toplamLabel_->setFont(terminalFont(9, true));
  return page;
}

QWidget* TtahsilatFrm::buildInfoPage() {
  auto* page = new QWidget;
  aciklama_ = addCaptionedEdit(page, QStringLiteral("Açıklama"), "aciklama", 2, 0, 224, 14, 20);
  const char* names[] = {"ok1", "ok2", "ok3", "ok4", "ok5"};
  for (int n = 0; n < 5; ++n) {
    // The five edits sit in two columns, n%2 choosing the column and n/2 the row. For n=3 this
    // gives x 116, y 68; for n=4 it gives x 2, y 102, and bakiye fills the free cell next to it at
    // x 116.
    ok_[static_cast<std::size_t>(n)] =
        addCaptionedEdit(page, QStringLiteral("%1. Özel Kod").arg(n + 1), names[n],
                         2 + (n % 2) * 114, 34 + (n / 2) * 34, 110, 14, 20);
  }
  bakiye_ = addCaptionedEdit(page, QStringLiteral("Bakiye"), "bakiye", 116, 102, 110, 14, 20);
  bakiye_->setReadOnly(true);
  return page;
}

void TtahsilatFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Not a focus proxy: the first thing to do is to add an item.
  nakitBtn_->setFocus(Qt::OtherFocusReason);
}

// A linear search by display text that returns nullptr when no action has that caption.
QAction* TtahsilatFrm::action(const QString& caption) const {
  for (QAction* a : popup_->actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

// Returns the current item's top-level index, or -1 when nothing is current.
int TtahsilatFrm::selectedRow() const {
  QTreeWidgetItem* item = tahsilatList_->currentItem();
  return item == nullptr ? -1 : tahsilatList_->indexOfTopLevelItem(item);
}

// A fresh item dated now goes to its kind's dialog. It is added only if the dialog took it.
// activateWindow returns keyboard focus to this form either way.
void TtahsilatFrm::addItem(ops::PaymentKind kind) {
  ops::TahsilatItem item = ops::newItem(kind, wire::nowLocal());
  const bool taken = editCollectionItem(item, this);
  activateWindow();  // the keys come back here once the dialog is gone
  if (taken) addItem(std::move(item));
}

void TtahsilatFrm::addItem(ops::TahsilatItem item) {
  // If the collection refuses the item, the error goes through runGuarded and the list is left as
  // it was.
  if (!runGuarded(session_.dm, [&] { collection_.add(std::move(item), wire::nowLocal()); })) {
    return;
  }
  showCollection();
  // After the redraw, the last row becomes current, overriding the clamped old selection that
  // showCollection restored.
  tahsilatList_->setCurrentItem(
      tahsilatList_->topLevelItem(tahsilatList_->topLevelItemCount() - 1));
}

void TtahsilatFrm::editSelectedItem() {
  const int row = selectedRow();
  if (row < 0) return;
  // The dialog edits a copy, so cancelling leaves the collection untouched.
  ops::TahsilatItem item = collection_.lines()[static_cast<std::size_t>(row)].item;
  const bool taken = editCollectionItem(item, this);
  activateWindow();
  if (!taken) return;
  runGuarded(session_.dm,
             [&] { collection_.replace(static_cast<std::size_t>(row), std::move(item)); });
  showCollection();
}

// After removal, showCollection clamps the old index. Deleting row 2 of 3 leaves rows 0 and 1, and
// clamp(2, 0, 1) selects row 1.
void TtahsilatFrm::deleteSelectedItem() {
  const int row = selectedRow();
  if (row < 0) return;
  if (!AskConfirm(QStringLiteral("Danışma"), QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"))) {
    return;
  }
  collection_.remove(static_cast<std::size_t>(row));
  showCollection();
}

// Kaydet is disabled while saving so a second press cannot start another save. On failure,
// showCollection sets it again from canSave. saved_ lets a later reject close without asking.
bool TtahsilatFrm::save() {
  if (!collection_.canSave()) return false;
  kaydetBtn_->setEnabled(false);
  ops::CollectionHeaderTexts texts;
  texts.date = utf8(tarih_->text());
  texts.aciklama = utf8(aciklama_->text());
  for (std::size_t n = 0; n < ok_.size(); ++n) texts.ozelKod[n] = utf8(ok_[n]->text());
  try {
    ops::saveCollection(session_.dm.db(), collection_, texts, session_.login.UserRights,
                        wire::nowLocal());
  } catch (const std::exception& e) {
    session_.dm.playErrorSound();
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    showCollection();
    return false;
  }
  session_.dm.playOkSound();
  saved_ = true;
  accept();
  return true;
}

// Asks only while nothing has been saved. Declining keeps the form open.
void TtahsilatFrm::reject() {
  if (!saved_ && !AskConfirm(QStringLiteral("Danışma"),
                             QStringLiteral("İşlemden Çıkmak İstediğinizden\r\nEmin misiniz?"))) {
    return;
  }
  QDialog::reject();
}

// Only key presses on the list are handled here. Returning true keeps Delete and Enter from
// reaching the list itself.
bool TtahsilatFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tahsilatList_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      deleteSelectedItem();
      return true;
    }
    if (isEnter(*key)) {
      editSelectedItem();
      return true;
    }
  }
  return TztMiniForm::eventFilter(watched, event);
}

void TtahsilatFrm::showCollection() {
  // The old index is read before clear, because clear drops the current item.
  const int selected = selectedRow();
  tahsilatList_->clear();
  for (std::size_t n = 0; n < collection_.lines().size(); ++n) {
    const ops::ItemRow row = collection_.row(n);
    auto* item = new QTreeWidgetItem(tahsilatList_);
    item->setText(0, q(row.islem));
    item->setText(1, q(row.vade));
    item->setText(2, q(row.tutari));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(3, q(row.belgeNo));
  }
  const int rows = tahsilatList_->topLevelItemCount();
  if (rows > 0) {
    tahsilatList_->setCurrentItem(tahsilatList_->topLevelItem(std::clamp(selected, 0, rows - 1)));
  }
  // The same formatted total goes both to the header's "Tutarı" and to the label under the list.
  const QString total = q(ops::formatPattern(collection_.total(), "#,#0.#0"));
  tutar_->setText(total);
  toplamLabel_->setText(QStringLiteral("Tahsilat Tutarı:  ") + total);
  sonBakiye_->setText(q(ops::balanceText(collection_.resultingBalance())));
  bakiye_->setText(q(ops::balanceText(collection_.customer().Bakiye)));
  kaydetBtn_->setEnabled(collection_.canSave());
  const bool any = !collection_.empty();
  action(QStringLiteral("Satır Sil"))->setEnabled(any);
  action(QStringLiteral("Satır Bilgileri"))->setEnabled(any);
}

// True only on Accepted, and in this class only save calls accept.
bool openCollection(TerminalSession& session, const ops::TMusteri& customer, QWidget* parent) {
  TtahsilatFrm form(session, customer, parent);
  return form.exec() == QDialog::Accepted;
}

void openCollectionWithCustomerChoice(TerminalSession& session, QWidget* parent) {
  ops::TMusteri customer;
  // Customer kind 0 is passed to the chooser. A cancelled choice opens nothing.
  if (!chooseCustomer(session, 0, customer, parent)) return;
  openCollection(session, customer, parent);
}

}  // namespace zt::mobile::app
