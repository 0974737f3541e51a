/*
 * Builds the "Yazıcı Seçenekleri" dialog from the terminal settings for one caller, and turns its
 * fields into a PrintChoice; askPrintChoice is the way in. The settings choose the address caption
 * and text, and whether the design, balance and collection widgets show. choice() reads those
 * widgets only when they were shown, so the print-server route always gives design 0 with the
 * balance. "Tahsilat" runs the collection form for the stored customer inside runGuarded, so a
 * failure there is handled without leaving this dialog.
 */
#include "mobile/app/print_setup_form.h"

#include <QKeyEvent>

#include "mobile/app/collection_form.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile::app {
TprnSetupFrm::TprnSetupFrm(TerminalSession& session, printing::PrintCaller caller,
                           ops::TMusteri customer, QWidget* parent)
    : TztMiniForm(parent), session_(session), customer_(std::move(customer)) {
  setWindowTitle(QStringLiteral("Yazıcı Seçenekleri"));
  auto* heading = place(new QLabel(QStringLiteral("Yazıcı Seçenekleri"), this), 40, 3, 190, 22);
  heading->setFont(terminalFont(11, true));

  // The settings are read once, when the dialog is built, so a later change to the settings file
  // does not reach a dialog that is already open.
  const printing::PrintSetup setup =
      printing::printSetup(readTerminalSettings(session_.dm.settingsFile()), caller);
  addressLabel_ = place(new QLabel(q(setup.addressCaption), this), 6, 40, 228, 16);
  printIPEdit_ = place(new TZTEdit(this), 6, 57, 228, 24);
  printIPEdit_->setObjectName(QStringLiteral("printIPEdit"));
  printIPEdit_->setText(q(setup.address));

  dizaynLabel_ = place(new QLabel(QStringLiteral("Dizayn"), this), 6, 92, 228, 16);
  dizaynCombo_ = place(new QComboBox(this), 6, 109, 228, 24);
  dizaynCombo_->setObjectName(QStringLiteral("dizaynCombo"));
  // The combo index is the design number that choice() returns, so the order of
  // kHandheldDesignNames is the order of the designs.
  for (const std::string_view name : printing::kHandheldDesignNames) dizaynCombo_->addItem(q(name));
  bakiyeYazdir_ = place(new QCheckBox(QStringLiteral("Bakiye Yazdır"), this), 6, 144, 228, 22);
  bakiyeYazdir_->setObjectName(QStringLiteral("bakiyeYazdir"));
  // Checked by default, so accepting without touching it prints the balance.
  bakiyeYazdir_->setChecked(true);
  tahsilatBtn_ = addButton(this, QStringLiteral("Tahsilat"), "tahsilatBtn", 6, 176, 228, 28);
  for (QWidget* handheld :
       {static_cast<QWidget*>(dizaynLabel_), static_cast<QWidget*>(dizaynCombo_),
        static_cast<QWidget*>(bakiyeYazdir_), static_cast<QWidget*>(tahsilatBtn_)}) {
    handheld->setVisible(setup.handheldChoices);
  }
  // Kept because hidden widgets still exist and keep their defaults; choice() uses this flag, not
  // their state, to decide whether to read them.
  handheldChoices_ = setup.handheldChoices;

  yazdirBtn_ = addButton(this, QStringLiteral("Yazdır"), "yazdirBtn", 6, 276, 110, 28);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 124, 276, 110, 28);
  connect(yazdirBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(iptalBtn_, &QPushButton::clicked, this, &QDialog::reject);
  connect(tahsilatBtn_, &QPushButton::clicked, this, [this] { openCollection(); });
}

printing::PrintChoice TprnSetupFrm::choice() const {
  printing::PrintChoice chosen;
  // Surrounding spaces are dropped. An empty field gives an empty address, which is passed on
  // unchanged.
  chosen.address = printIPEdit_->text().trimmed().toStdString();
  // When the hand-held choices are hidden, the design is 0 and withBalance is true, whatever the
  // hidden widgets hold.
  chosen.design = handheldChoices_ ? dizaynCombo_->currentIndex() : 0;
  chosen.withBalance = !handheldChoices_ || bakiyeYazdir_->isChecked();
  return chosen;
}

void TprnSetupFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // The address field gets focus with its text selected, so typing replaces the text and Enter
  // keeps it.
  printIPEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
  printIPEdit_->EditControl()->selectAll();
}

void TprnSetupFrm::keyPressEvent(QKeyEvent* event) {
  // Enter in the address field prints: the usual answer to this dialog is "as it stands".
  if (isEnter(*event) && printIPEdit_->EditControl()->hasFocus()) {
    yazdirBtn_->click();
    return;
  }
  TztMiniForm::keyPressEvent(event);
}

void TprnSetupFrm::openCollection() {
  // The collection is taken for the customer copy made when the dialog was built.
  runGuarded(session_.dm, [this] { app::openCollection(session_, customer_, this); });
}

std::optional<printing::PrintChoice> askPrintChoice(TerminalSession& session,
                                                    printing::PrintCaller caller,
                                                    const ops::TMusteri& customer,
                                                    QWidget* parent) {
  // The e-invoice question comes before the dialog is built, so a "no" shows no dialog at all. A
  // customer without e-invoices gets no question.
  if (printing::isEInvoiceCustomer(session.dm.db(), customer.KartNo) &&
      !AskConfirm(q(printing::kEInvoiceQuestionCaption), q(printing::kEInvoiceQuestion))) {
    return std::nullopt;
  }
  TprnSetupFrm dialog(session, caller, customer, parent);
  // Anything other than "Yazdır" (İptal, Escape or closing the window) gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace zt::mobile::app
