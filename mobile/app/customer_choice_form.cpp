/*
 * A modal customer picker: a search by the field chosen in the first drop-down fills the second
 * drop-down with matching customers, each item carrying its card number as data, and the firm list
 * dialog can select one more or add it. "Tamam" is enabled only while that drop-down shows text;
 * it reads the customer's snapshot by card number for the kind given at construction and accepts
 * only when the read returns one. Every button handler except "İptal" runs inside runGuarded with
 * the session's data module, and chooseCustomer runs the whole dialog and copies the snapshot out.
 */
#include "mobile/app/customer_choice_form.h"

#include <QKeyEvent>
#include <QLabel>

#include "mobile/app/error_handler.h"
#include "mobile/app/firm_list_form.h"
#include "mobile/app/message_form.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/customer_search.h"

namespace zt::mobile::app {
// The session is held by reference, so it must outlive the dialog.
TmusteriSecFrm::TmusteriSecFrm(TerminalSession& session, int kind, QWidget* parent)
    : TztMiniForm(parent), session_(session), kind_(kind) {
  setObjectName(QStringLiteral("musteriSecFrm"));
  setWindowTitle(QStringLiteral("Müşteri Seç"));
  auto* heading = place(new QLabel(QStringLiteral("Müşteri Seç"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  place(new QLabel(QStringLiteral("Alan Adı"), this), 10, 36, 220, 18);
  alanCombo_ = place(new QComboBox(this), 10, 54, 220, 24);
  alanCombo_->setObjectName(QStringLiteral("alanCombo"));
  // The start field depends on the user's CARILISTELEME right.
  fillFieldCombo(*alanCombo_, ops::customerSearchFields(),
                 ops::customerSearchStartField(session_.login.UserRights.CARILISTELEME));

  place(new QLabel(QStringLiteral("Değer"), this), 10, 84, 220, 18);
  deger_ = place(new TZTEdit(this), 10, 102, 168, TZTEdit::kDefaultHeight);
  deger_->setObjectName(QStringLiteral("deger"));
  araBtn_ = place(new QPushButton(QStringLiteral("Ara"), this), 184, 102, 46, 26);
  araBtn_->setObjectName(QStringLiteral("araBtn"));
  tumListe_ = place(new QCheckBox(QStringLiteral("Tüm Liste"), this), 10, 132, 220, 22);
  tumListe_->setObjectName(QStringLiteral("tumListe"));
  // Checked by default; it becomes the `all` flag of every search.
  tumListe_->setChecked(true);

  firmaCombo_ = place(new QComboBox(this), 10, 162, 220, 26);
  firmaCombo_->setObjectName(QStringLiteral("firmaCombo"));
  musteriAraBtn_ = place(new QPushButton(QStringLiteral("Müşteri Ara"), this), 10, 196, 220, 32);
  musteriAraBtn_->setObjectName(QStringLiteral("musteriAraBtn"));

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 10, 256, 105, 40);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  okBtn_->setDefault(true);
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 125, 256, 105, 40);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  // Called before any row exists, so "Tamam" starts disabled.
  updateOk();

  connect(araBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { search(); }); });
  connect(musteriAraBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { openFirmList(); }); });
  connect(okBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { takeCustomer(); }); });
  // Cancelling leaves customer_ empty, so chooseCustomer returns false.
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // Also fires on the clear() in search, so an empty result disables "Tamam" again.
  connect(firmaCombo_, &QComboBox::currentTextChanged, this, [this] { updateOk(); });
}

void TmusteriSecFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  deger_->setFocus(Qt::OtherFocusReason);
}

void TmusteriSecFrm::keyPressEvent(QKeyEvent* event) {
  // Enter in the value searches; anywhere else it is "Tamam" (the default button).
  if (isEnter(*event) && focusWidget() == deger_->EditControl()) {
    runGuarded(session_.dm, [this] { search(); });
    return;
  }
  TztMiniForm::keyPressEvent(event);
}

void TmusteriSecFrm::updateOk() {
  okBtn_->setEnabled(!firmaCombo_->currentText().isEmpty());
}

bool TmusteriSecFrm::search() {
  ops::CustomerSearch request;
  request.list = ops::CustomerList::Choice;
  request.field = alanCombo_->currentIndex();
  request.value = deger_->text().toStdString();
  request.all = tumListe_->isChecked();
  request.bolgeId = session_.login.UserRights.BOLGEID;
  std::vector<ops::CustomerRow> rows;
  try {
    rows = ops::searchCustomers(session_.dm.db(), request);
  } catch (const ops::ShortSearchValue& e) {
    deger_->setFocus(Qt::OtherFocusReason);
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  // An empty result leaves the drop-down empty, and updateOk below then disables "Tamam".
  firmaCombo_->clear();
  for (const ops::CustomerRow& row : rows) {
    // The card number is stored as item data; takeFirm finds rows by it and takeCustomer reads it
    // back.
    firmaCombo_->addItem(QString::fromStdString(row.shown), QVariant::fromValue(row.kartno));
  }
  if (firmaCombo_->count() > 0) {
    firmaCombo_->setCurrentIndex(0);
    firmaCombo_->setFocus(Qt::OtherFocusReason);
  }
  updateOk();
  return true;
}

void TmusteriSecFrm::openFirmList() {
  TfirmaSecFrm list(session_, this);
  // A cancelled firm list changes nothing.
  if (list.exec() != QDialog::Accepted) return;
  takeFirm(list.chosenName(), list.chosenKartno());
}

void TmusteriSecFrm::takeFirm(const QString& name, std::int64_t kartno) {
  if (kartno < 0) return;
  // Found by card number: two customers may share a name.
  int at = firmaCombo_->findData(QVariant::fromValue(kartno));
  if (at < 0) {
    // Appended at the end, so its index is count() - 1.
    firmaCombo_->addItem(name, QVariant::fromValue(kartno));
    at = firmaCombo_->count() - 1;
  }
  firmaCombo_->setCurrentIndex(at);
  firmaCombo_->setFocus(Qt::OtherFocusReason);
  updateOk();
}

bool TmusteriSecFrm::takeCustomer() {
  // The index is -1 when the drop-down is empty.
  if (firmaCombo_->currentIndex() < 0) return false;
  const auto kartno = firmaCombo_->currentData().value<std::int64_t>();
  // `kind_` is passed to the read so the snapshot takes that document kind's discount column.
  customer_ = ops::readCustomer(session_.dm.db(), kartno, kind_);
  if (!customer_) {
    // customer_ is now empty and the dialog stays open, so another customer can be chosen.
    session_.dm.playErrorSound();
    ShowMessageBox(QStringLiteral("Hata"),
                   QStringLiteral("Müşteri Bulunamadı Veya Silinmiş\r\nKontrol Edip Tekrar "
                                  "Deneyin"));
    return false;
  }
  accept();
  return true;
}

bool chooseCustomer(TerminalSession& session, int kind, ops::TMusteri& out, QWidget* parent) {
  TmusteriSecFrm form(session, kind, parent);
  // Both conditions are needed: the dialog is accepted only after a successful read, but the check
  // on the snapshot is kept as well.
  if (form.exec() != QDialog::Accepted || !form.customer()) return false;
  out = *form.customer();
  return true;
}

}  // namespace zt::mobile::app
