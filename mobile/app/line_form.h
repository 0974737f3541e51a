#pragma once
// TfaturaSatirFrm "Satır Bilgileri": one document line's quantity, price and four discounts.
// The fields show plain, ungrouped numbers; only the fields the user changed are read back.
#include <QPushButton>

#include "mobile/app/mini_form.h"
#include "mobile/app/zt_edit.h"
#include "mobile/core/login.h"
#include "mobile/operations/document_editor.h"

namespace zt::mobile::app {

class TfaturaSatirFrm : public TztMiniForm {
  Q_OBJECT

 public:
  // `shownPrice` is the price as the document shows it (with VAT when the user works so).
  TfaturaSatirFrm(const ops::TFaturaSatir& line, double shownPrice, const TUserRights& rights,
                  QWidget* parent = nullptr);

  TZTEdit* cinsi() const { return cinsi_; }
  TZTEdit* miktar() const { return miktar_; }
  TZTEdit* birim() const { return birim_; }
  TZTEdit* fiyat() const { return fiyat_; }
  TZTEdit* isk(int n) const { return isk_[n - 1]; }  // 1-4
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // The texts that differ from what the dialog showed.
  ops::LineChanges changes() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TZTEdit* field(const QString& caption, const char* name, int x, int y, int width);

  TZTEdit* cinsi_;
  TZTEdit* miktar_;
  TZTEdit* birim_;
  TZTEdit* fiyat_;
  TZTEdit* isk_[4];
  QString shown_[6];  // miktar, fiyat, isk1-4 as first shown
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

}  // namespace zt::mobile::app
