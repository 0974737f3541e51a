#pragma once
// TmusteriSecFrm "Müşteri Seç": the customer of a new document or collection. Type a value,
// Enter searches, Enter again takes the first customer found; "Müşteri Ara" opens the list.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <cstdint>
#include <optional>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/customer.h"

namespace zt::mobile::app {

class TmusteriSecFrm : public TztMiniForm {
  Q_OBJECT

 public:
  // `kind`: the document kind whose discount column the snapshot takes (0 for collections).
  TmusteriSecFrm(TerminalSession& session, int kind, QWidget* parent = nullptr);

  QComboBox* alanCombo() const { return alanCombo_; }
  TZTEdit* deger() const { return deger_; }
  QCheckBox* tumListe() const { return tumListe_; }
  QPushButton* araBtn() const { return araBtn_; }
  QComboBox* firmaCombo() const { return firmaCombo_; }
  QPushButton* musteriAraBtn() const { return musteriAraBtn_; }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // The search button (and Enter in "Değer"): false after the short-value message.
  bool search();
  // "Müşteri Ara": the firm list, then takeFirm with what it returned.
  void openFirmList();
  // A customer chosen in the firm list: selected in the drop-down (added when it is not there).
  // Nothing happens for a card number below 0 (nothing was chosen).
  void takeFirm(const QString& name, std::int64_t kartno);
  // "Tamam": reads the snapshot of the customer in the drop-down and accepts; a customer that
  // is missing or deleted gets a message and the dialog stays open.
  bool takeCustomer();

  // The snapshot once "Tamam" took it.
  const std::optional<ops::TMusteri>& customer() const { return customer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateOk();

  TerminalSession& session_;
  int kind_;
  QComboBox* alanCombo_;
  TZTEdit* deger_;
  QCheckBox* tumListe_;
  QPushButton* araBtn_;
  QComboBox* firmaCombo_;
  QPushButton* musteriAraBtn_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
  std::optional<ops::TMusteri> customer_;
};

// The customer dialog for a document of `kind` (0 for collections): true and the snapshot in
// `out` when a customer was taken, false when cancelled.
bool chooseCustomer(TerminalSession& session, int kind, ops::TMusteri& out, QWidget* parent);

}  // namespace zt::mobile::app
