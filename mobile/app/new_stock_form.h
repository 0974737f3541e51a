#pragma once
// TyeniStokFrm "Yeni Stok Girişi": a stock card with one unit made on the terminal. Enter moves
// to the next field (a barcode reader ends its code with Enter); Enter in the last field or
// "Tamam" saves.
#include <QPushButton>
#include <array>
#include <optional>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/new_stock_card.h"

namespace zt::mobile::app {

class TyeniStokFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TyeniStokFrm(TerminalSession& session, QWidget* parent = nullptr);

  TZTEdit* field(ops::NewStockField which) const {
    return fields_[static_cast<std::size_t>(which)];
  }
  TZTEdit* stokKodu() const { return field(ops::NewStockField::StokKodu); }
  TZTEdit* cinsi() const { return field(ops::NewStockField::Cinsi); }
  TZTEdit* kdv() const { return field(ops::NewStockField::Kdv); }
  TZTEdit* barkod() const { return field(ops::NewStockField::Barkod); }
  TZTEdit* birimAdi() const { return field(ops::NewStockField::BirimAdi); }
  TZTEdit* satisF() const { return field(ops::NewStockField::SatisFiyati); }
  TZTEdit* alisF() const { return field(ops::NewStockField::AlisFiyati); }
  TZTEdit* grupAdi() const { return field(ops::NewStockField::GrupAdi); }
  TZTEdit* altGrupAdi() const { return field(ops::NewStockField::AltGrupAdi); }
  TZTEdit* ozelKod1() const { return field(ops::NewStockField::OzelKod1); }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // "Tamam": saves and accepts; a refused input gets its message ("Hata") and the field the
  // focus, and the form stays open.
  bool save();
  // The numbers of the card once saved.
  const std::optional<ops::NewStockNumbers>& saved() const { return saved_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static constexpr std::size_t kFieldCount = 10;

  ops::NewStockInput input() const;

  TerminalSession& session_;
  std::array<TZTEdit*, kFieldCount> fields_{};
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
  std::optional<ops::NewStockNumbers> saved_;
};

// The main menu's "Yeni Stok Kartı" and the document's action: true when a card was saved.
bool openNewStockCard(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
