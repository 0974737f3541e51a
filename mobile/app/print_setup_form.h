#pragma once
// TprnSetupFrm "Yazıcı Seçenekleri": where a saved document or voucher is printed. The address
// field holds the print server's address, or the hand-held printer's port when the settings
// choose that printer; then also the design, "Bakiye Yazdır" and "Tahsilat" (a collection from
// the same customer before printing, so the balance printed is the one after it).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/customer.h"
#include "mobile/printing/print_setup.h"

namespace zt::mobile::app {

class TprnSetupFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TprnSetupFrm(TerminalSession& session, printing::PrintCaller caller, ops::TMusteri customer,
               QWidget* parent = nullptr);

  // What "Yazdır" returns.
  printing::PrintChoice choice() const;

  QLabel* addressLabel() const { return addressLabel_; }
  TZTEdit* printIPEdit() const { return printIPEdit_; }
  QComboBox* dizaynCombo() const { return dizaynCombo_; }
  QCheckBox* bakiyeYazdir() const { return bakiyeYazdir_; }
  QPushButton* tahsilatBtn() const { return tahsilatBtn_; }
  QPushButton* yazdirBtn() const { return yazdirBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }
  bool offersHandheldChoices() const { return handheldChoices_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openCollection();

  TerminalSession& session_;
  ops::TMusteri customer_;
  bool handheldChoices_ = false;
  QLabel* addressLabel_;
  TZTEdit* printIPEdit_;
  QLabel* dizaynLabel_;
  QComboBox* dizaynCombo_;
  QCheckBox* bakiyeYazdir_;
  QPushButton* tahsilatBtn_;
  QPushButton* yazdirBtn_;
  QPushButton* iptalBtn_;
};

// The e-invoice question for a customer who gets electronic invoices (a "no" prints nothing),
// then the dialog: the choice, or nullopt when printing was given up.
std::optional<printing::PrintChoice> askPrintChoice(TerminalSession& session,
                                                    printing::PrintCaller caller,
                                                    const ops::TMusteri& customer, QWidget* parent);

}  // namespace zt::mobile::app
