/*
 * Builds the search row of the list dialogs at fixed spots on `form`, with `form` as parent of
 * each widget so it owns and deletes them, and returns the widget pointers so the dialog can wire
 * them up.
 */
#include "mobile/app/search_header.h"

#include <QLabel>

#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {

SearchHeader addSearchHeader(QWidget& form, std::span<const ops::SearchField> fields, int start,
                             bool withAllBox) {
  SearchHeader header;
  place(new QLabel(QStringLiteral("Alan Adı"), &form), 6, 30, 70, 22);
  header.alanCombo = place(new QComboBox(&form), 78, 30, 156, 22);
  header.alanCombo->setObjectName(QStringLiteral("alanCombo"));
  fillFieldCombo(*header.alanCombo, fields, start);
  place(new QLabel(QStringLiteral("Değer"), &form), 6, 56, 70, 24);
  header.deger = place(new TZTEdit(&form), 78, 55, 110, TZTEdit::kDefaultHeight);
  header.deger->setObjectName(QStringLiteral("deger"));
  header.araBtn = place(new QPushButton(QStringLiteral("Ara"), &form), 192, 55, 42, 26);
  header.araBtn->setObjectName(QStringLiteral("araBtn"));
  // Without the box `tumListe` stays null, so a caller that passes false must not read it.
  if (withAllBox) {
    header.tumListe = place(new QCheckBox(QStringLiteral("Tüm Liste"), &form), 78, 84, 156, 22);
    header.tumListe->setObjectName(QStringLiteral("tumListe"));
  }
  return header;
}

}  // namespace zt::mobile::app
