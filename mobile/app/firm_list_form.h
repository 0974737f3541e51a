#pragma once
// TfirmaSecFrm "Firma Seç": the customer list behind "Müşteri Ara". The same search as the
// choice dialog, deleted customers included; "Seç" returns the row's name and card number.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"

namespace zt::mobile::app {

class TfirmaSecFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TfirmaSecFrm(TerminalSession& session, QWidget* parent = nullptr);

  QComboBox* alanCombo() const { return alanCombo_; }
  TZTEdit* deger() const { return deger_; }
  QCheckBox* tumListe() const { return tumListe_; }
  QPushButton* araBtn() const { return araBtn_; }
  QTreeWidget* firmaList() const { return firmaList_; }
  QPushButton* secBtn() const { return secBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // The search button (and Enter in "Değer"): false after the short-value message.
  bool search();
  // "Seç" (and Enter on the list): takes the selected row and accepts.
  void choose();

  // What "Seç" took: -1 and an empty name when no row was selected.
  std::int64_t chosenKartno() const { return chosenKartno_; }
  QString chosenName() const { return chosenName_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TerminalSession& session_;
  QComboBox* alanCombo_;
  TZTEdit* deger_;
  QCheckBox* tumListe_;
  QPushButton* araBtn_;
  QTreeWidget* firmaList_;
  QPushButton* secBtn_;
  QPushButton* cancelBtn_;
  std::int64_t chosenKartno_ = -1;
  QString chosenName_;
};

}  // namespace zt::mobile::app
