#pragma once
// TdepoHareketForm: the warehouse transfer, receipt and stock movement vouchers, and TsayimFrm
// "Sayım", the count form derived from it. Thin views over ops::VoucherEditor: a barcode reader
// types the code and Enter into the barcode field; the quantity field takes Enter too; the list
// deletes with Delete and changes a quantity with Enter, or through its pop-up menu.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/warehouse_voucher.h"

namespace zt::mobile::app {

class TdepoHareketForm : public TztMiniForm {
  Q_OBJECT

 public:
  // `kind` 0 transfer, 1 receipt, 3 stock movement (2 is the count form).
  TdepoHareketForm(TerminalSession& session, int kind, QWidget* parent = nullptr);

  ops::VoucherEditor& editor() { return editor_; }

  QLabel* captionLabel() const { return captionLabel_; }
  QLabel* choiceLabel() const { return choiceLabel_; }
  QComboBox* depoCombo() const { return depoCombo_; }
  TZTEdit* bKodEdit() const { return bKodEdit_; }
  QPushButton* stokSecBtn() const { return stokSecBtn_; }
  TZTEdit* miktarEdit() const { return miktarEdit_; }
  QCheckBox* cbFast() const { return cbFast_; }
  QTreeWidget* stokList() const { return stokList_; }
  QLabel* toplamLabel() const { return toplamLabel_; }
  QPushButton* ekleBtn() const { return ekleBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }
  QPushButton* kaydetBtn() const { return kaydetBtn_; }
  QMenu* popup() const { return popup_; }
  QAction* action(const QString& caption) const;

  // "Kaydet": true when stored (or nothing to store); the form then closes. Vouchers are
  // printed after their save.
  virtual bool save();
  // "Satır Sil" / "Miktar Düzelt" on the selected row.
  void deleteSelectedLine();
  void changeSelectedQuantity();
  // "Ekle": several items from "Ürün Ekle".
  void addProducts();
  // "İptal" (and Escape): asks, then closes.
  void reject() override;

 protected:
  // The count form's "Envanter" column.
  virtual void fillRow(QTreeWidgetItem& item, const ops::TStok& line);
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showLines();
  TerminalSession& session() { return session_; }
  bool saved_ = false;
  TZTEdit* sayimAdi_ = nullptr;  // the count form's name field, in the place of the combo

 private:
  void onBarcodeEnter();
  void onQuantityEnter();
  void apply(const ops::EntryState& state);
  void chooseFromStockList();
  int selectedRow() const;

  TerminalSession& session_;
  ops::VoucherEditor editor_;
  QLabel* captionLabel_;
  QLabel* choiceLabel_;
  QComboBox* depoCombo_;
  TZTEdit* bKodEdit_;
  QPushButton* stokSecBtn_;
  TZTEdit* miktarEdit_;
  QCheckBox* cbFast_;
  QTreeWidget* stokList_;
  QLabel* toplamLabel_;
  QPushButton* ekleBtn_;
  QPushButton* iptalBtn_;
  QPushButton* kaydetBtn_;
  QMenu* popup_;
};

class TsayimFrm : public TdepoHareketForm {
  Q_OBJECT

 public:
  explicit TsayimFrm(TerminalSession& session, QWidget* parent = nullptr);

  TZTEdit* sayimAdi() const { return sayimAdi_; }
  bool save() override;

 protected:
  void fillRow(QTreeWidgetItem& item, const ops::TStok& line) override;
  void showEvent(QShowEvent* event) override;
};

// TstokBilgiForm "Stok Bilgileri": the line's name and unit and its quantity to change.
class TstokBilgiForm : public TztMiniForm {
  Q_OBJECT

 public:
  TstokBilgiForm(const ops::TStok& line, QWidget* parent = nullptr);

  QLabel* cinsi() const { return cinsi_; }
  QLabel* birim() const { return birim_; }
  TZTEdit* miktar() const { return miktar_; }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* cinsi_;
  QLabel* birim_;
  TZTEdit* miktar_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

// The main menu's actions: a voucher of kind 0, 1 or 3, and the count.
void openWarehouseVoucher(TerminalSession& session, int kind, QWidget* parent);
void openCount(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
