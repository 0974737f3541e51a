#pragma once
// ThesapEkstresiForm "Hesap Ekstresi": a customer's account statement from the server. The
// button beside "Firma" chooses the customer, "Hesap Ekstresini Al" fetches the statement on a
// worker thread (the screen keeps painting) and lists it with the balance under it. Thin view
// over ops/account_statement.h; Tab moves, Space presses, Escape closes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/operations/account_statement.h"
#include "mobile/operations/customer.h"

namespace zt::mobile::app {

class ThesapEkstresiForm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit ThesapEkstresiForm(TerminalSession& session, QWidget* parent = nullptr);

  QLineEdit* firmaAdi() const { return firmaAdi_; }
  QPushButton* musteriSecBtn() const { return musteriSecBtn_; }
  QPushButton* ekstreBtn() const { return ekstreBtn_; }
  QTreeWidget* ekstreList() const { return ekstreList_; }
  QLabel* bakiyeLabel() const { return bakiyeLabel_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }
  const ops::TMusteri& customer() const { return customer_; }

  // The button beside "Firma": the customer selection (sales terms); a cancelled one changes
  // nothing.
  void chooseCustomer();
  // A customer taken from the selection.
  void setCustomer(const ops::TMusteri& customer);
  // "Hesap Ekstresini Al". A server that cannot be reached is told and changes nothing; any
  // other outcome replaces the list and the balance (empty and zero when the reply was refused).
  void fetchStatement();
  // Lists the statement's rows and its balance.
  void showStatement(const ops::AccountStatement& statement);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TerminalSession& session_;
  ops::TMusteri customer_;
  QLineEdit* firmaAdi_;
  QPushButton* musteriSecBtn_;
  QPushButton* ekstreBtn_;
  QTreeWidget* ekstreList_;
  QLabel* bakiyeLabel_;
  QPushButton* kapatBtn_;
};

// The main menu's "Hesap Ekstresi".
void openAccountStatement(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
