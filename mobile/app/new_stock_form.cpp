/*
 * Builds the "Yeni Stok Girişi" dialog from kFields: one caption and one TZTEdit per row, stored
 * in fields_ at the index of its NewStockField, with typing limits from ops::newStockMaxLength.
 * Enter moves the focus through fields_ in index order and saves from the last field. save gathers
 * the texts into a NewStockInput and passes it to ops::saveNewStockCard. On success it sets saved_
 * and accepts; on NewStockRefused it sounds an error, focuses the refused field and shows the
 * message. openNewStockCard runs the form modally and reports whether it was accepted.
 */
#include "mobile/app/new_stock_form.h"

#include <QKeyEvent>
#include <QLabel>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {
namespace {

using ops::NewStockField;

struct FieldDef {
  NewStockField field;
  const char* caption;
  const char* name;
  const char* initial;
};

// Rows are drawn in this table's order, but fields_ is indexed by the enum value, so Enter follows
// the enum's order. Each field must appear once with a value below kFieldCount. Kdv starts at "8"
// and Birim Adı at "ADET".
constexpr FieldDef kFields[] = {
    {NewStockField::StokKodu, "Stok Kodu", "stokKodu", ""},
    {NewStockField::Cinsi, "Cinsi", "cinsi", ""},
    {NewStockField::Kdv, "KDV", "kdv", "8"},
    {NewStockField::Barkod, "Barkod", "barkod", ""},
    {NewStockField::BirimAdi, "Birim Adı", "birimAdi", "ADET"},
    {NewStockField::SatisFiyati, "Satış F.", "satisF", ""},
    {NewStockField::AlisFiyati, "Alış F.", "alisF", ""},
    {NewStockField::GrupAdi, "Grup Adı", "grupAdi", ""},
    {NewStockField::AltGrupAdi, "Alt Grup Adı", "altGrupAdi", ""},
    {NewStockField::OzelKod1, "Özel Kod 1", "ozelKod1", ""},
};

// Row i sits at y = 30 + 25·i. The tenth row (i = 9) is at 255 and ends at 279, just above the
// buttons at 280.
constexpr int kTop = 30;
constexpr int kRow = 25;

}  // namespace

TyeniStokFrm::TyeniStokFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("yeniStokFrm"));
  setWindowTitle(QStringLiteral("Yeni Stok Girişi"));
  auto* heading = place(new QLabel(QStringLiteral("Yeni Stok Girişi"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  int y = kTop;
  for (const FieldDef& def : kFields) {
    place(new QLabel(QString::fromUtf8(def.caption), this), 6, y, 84, 24);
    auto* edit = place(new TZTEdit(this), 92, y, 142, 24);
    edit->setObjectName(QString::fromLatin1(def.name));
    edit->setText(QString::fromUtf8(def.initial));
    // Typing stops at what the card's column holds.
    const std::size_t limit = ops::newStockMaxLength(def.field);
    // A limit of 0 leaves the edit without a maximum length.
    if (limit > 0) edit->EditControl()->setMaxLength(static_cast<int>(limit));
    fields_[static_cast<std::size_t>(def.field)] = edit;
    y += kRow;
  }

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 6, 280, 110, 26);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 280, 110, 26);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));

  connect(okBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { save(); }); });
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TyeniStokFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Runs after the base's setFocus, so the first field ends up with the focus.
  stokKodu()->setFocus(Qt::OtherFocusReason);
}

void TyeniStokFrm::keyPressEvent(QKeyEvent* event) {
  // The focus sits on the inner edit, so each TZTEdit's EditControl is what gets compared.
  if (isEnter(*event)) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      if (focusWidget() != fields_[i]->EditControl()) continue;
      // For example, Enter in index 3 moves to index 4, and Enter in index 9 saves.
      if (i + 1 < kFieldCount) {
        fields_[i + 1]->setFocus(Qt::TabFocusReason);
      } else {
        runGuarded(session_.dm, [this] { save(); });
      }
      return;
    }
  }
  // Keys other than Enter, and Enter outside the ten fields, go to the base class.
  TztMiniForm::keyPressEvent(event);
}

ops::NewStockInput TyeniStokFrm::input() const {
  const auto text = [this](NewStockField which) { return field(which)->text().toStdString(); };
  ops::NewStockInput in;
  in.stokKodu = text(NewStockField::StokKodu);
  in.cinsi = text(NewStockField::Cinsi);
  in.kdv = text(NewStockField::Kdv);
  in.barkod = text(NewStockField::Barkod);
  in.birimAdi = text(NewStockField::BirimAdi);
  in.satisFiyati = text(NewStockField::SatisFiyati);
  in.alisFiyati = text(NewStockField::AlisFiyati);
  in.grupAdi = text(NewStockField::GrupAdi);
  in.altGrupAdi = text(NewStockField::AltGrupAdi);
  in.ozelKod1 = text(NewStockField::OzelKod1);
  return in;
}

bool TyeniStokFrm::save() {
  try {
    // saved_ is assigned only when saveNewStockCard returns. Only NewStockRefused is caught here;
    // any other exception leaves this method.
    saved_ = ops::saveNewStockCard(session_.dm.db(), input());
  } catch (const ops::NewStockRefused& e) {
    session_.dm.playErrorSound();
    field(e.field())->setFocus(Qt::OtherFocusReason);
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  session_.dm.playOkSound();
  // accept ends exec with Accepted, so openNewStockCard returns true.
  accept();
  return true;
}

bool openNewStockCard(TerminalSession& session, QWidget* parent) {
  TyeniStokFrm form(session, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zt::mobile::app
