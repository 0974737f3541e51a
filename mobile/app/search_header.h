#pragma once
// The search line of the list dialogs ("Firma Seç", "Stok Seç", "Ürün Ekle"): the field combo
// "Alan Adı", the value "Değer" with its "Ara" button and, where the dialog has it, "Tüm Liste".
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <span>

#include "mobile/app/zt_edit.h"
#include "mobile/operations/search_field.h"

namespace zt::mobile::app {

struct SearchHeader {
  QComboBox* alanCombo = nullptr;
  TZTEdit* deger = nullptr;
  QPushButton* araBtn = nullptr;
  QCheckBox* tumListe = nullptr;  // null without the box
};

// Under the heading of `form`, the field combo starting at `start`; "Tüm Liste" unticked.
SearchHeader addSearchHeader(QWidget& form, std::span<const ops::SearchField> fields, int start,
                             bool withAllBox);

}  // namespace zt::mobile::app
