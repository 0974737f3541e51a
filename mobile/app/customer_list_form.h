#pragma once
// TmusterListFrm "Müşteri Listesi": the terminal's customers, searched by one field, listed
// only by the list button (Enter in "Değer" too); "Detay" (Enter on the list too) opens
// TmusteriBilgiFrm "Müşteri Bilgileri" for the selected row. Thin views over
// ops/customer_list.h; Tab moves, Space presses, Escape closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <cstdint>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"

namespace zt::mobile::app {

class TmusterListFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TmusterListFrm(TerminalSession& session, QWidget* parent = nullptr);

  QComboBox* alanCombo() const { return alanCombo_; }
  TZTEdit* degerEdit() const { return degerEdit_; }
  QCheckBox* tumCB() const { return tumCB_; }
  QPushButton* listBtn() const { return listBtn_; }
  QTreeWidget* rLV() const { return rLV_; }
  QPushButton* detayBtn() const { return detayBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  // The card number a row carries.
  static std::int64_t rowKartno(const QTreeWidgetItem& item);

  // The list button: the list is emptied and filled from the search.
  void fillList();
  // "Detay": the selected row's customer, modally; nothing without a selected row.
  void showDetail();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TerminalSession& session_;
  QComboBox* alanCombo_;
  TZTEdit* degerEdit_;
  QCheckBox* tumCB_;
  QPushButton* listBtn_;
  QTreeWidget* rLV_;
  QPushButton* detayBtn_;
  QPushButton* kapatBtn_;
};

class TmusteriBilgiFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TmusteriBilgiFrm(TerminalSession& session, std::int64_t kartno, QWidget* parent = nullptr);

  // "Firma Kodu:", "Firma Adı:", "Ünvanı:", "Adres:", "Telefon:", "Vergi D.:", "Vergi No:".
  static constexpr std::size_t kValueCount = 7;
  QLabel* caption(std::size_t index) const { return captions_.at(index); }
  QLabel* value(std::size_t index) const { return values_.at(index); }
  QPushButton* kapatBtn() const { return kapatBtn_; }

 protected:
  // Reads the customer each time the form is shown; a missing one leaves the values empty.
  void showEvent(QShowEvent* event) override;

 private:
  void fill();

  TerminalSession& session_;
  std::int64_t kartno_;
  std::array<QLabel*, kValueCount> captions_{};
  std::array<QLabel*, kValueCount> values_{};
  QPushButton* kapatBtn_;
};

// The main menu's "Müşteri Listesi".
void openCustomerList(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
