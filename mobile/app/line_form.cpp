/*
 * Shows one line's quantity, price and four discounts as plain numbers and remembers each text as
 * first shown; changes() then reports only the fields whose text now differs. Name and unit are
 * read-only, and price and discounts are editable only when the matching user right equals 1.
 */
#include "mobile/app/line_form.h"

#include <QLabel>

#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::app {
namespace {

// Compares texts, not numbers. Typing "5.0" over a shown "5" counts as a change, while an
// untouched field yields nullopt.
std::optional<std::string> changed(const TZTEdit* edit, const QString& shown) {
  if (edit->text() == shown) return std::nullopt;
  return edit->text().toStdString();
}

}  // namespace

TZTEdit* TfaturaSatirFrm::field(const QString& caption, const char* name, int x, int y, int width) {
  place(new QLabel(caption, this), x, y, width, 16);
  auto* edit = place(new TZTEdit(this), x, y + 16, width, TZTEdit::kDefaultHeight);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

TfaturaSatirFrm::TfaturaSatirFrm(const ops::TFaturaSatir& line, double shownPrice,
                                 const TUserRights& rights, QWidget* parent)
    : TztMiniForm(parent) {
  setObjectName(QStringLiteral("faturaSatirFrm"));
  setWindowTitle(QStringLiteral("Satır Bilgileri"));
  auto* heading = place(new QLabel(QStringLiteral("Satır Bilgileri"), this), 40, 3, 190, 22);
  heading->setFont(terminalFont(11, true));

  cinsi_ = field(QStringLiteral("Cinsi"), "cinsi", 6, 28, 228);
  miktar_ = field(QStringLiteral("Miktar"), "miktar", 6, 72, 110);
  birim_ = field(QStringLiteral("Birim"), "birim", 124, 72, 110);
  fiyat_ = field(QStringLiteral("Fiyat"), "fiyat", 6, 116, 228);
  const char* names[] = {"isk1", "isk2", "isk3", "isk4"};
  // Two discounts per row: n = 0..3 gives x 6, 124, 6, 124 and y 160, 160, 204, 204.
  for (int n = 0; n < 4; ++n) {
    isk_[n] = field(QStringLiteral("%1. İskonto %").arg(n + 1), names[n], 6 + (n % 2) * 118,
                    160 + (n / 2) * 44, 110);
  }
  cinsi_->setText(q(line.Cinsi));
  cinsi_->setReadOnly(true);
  birim_->setText(q(line.BirimAdi));
  birim_->setReadOnly(true);
  // This order must match edits and shown_. Indices 0-5 are quantity, price and discounts 1-4,
  // which changes() relies on.
  const double values[] = {line.Miktar,   shownPrice,    line.Iskonto1,
                           line.Iskonto2, line.Iskonto3, line.Iskonto4};
  TZTEdit* edits[] = {miktar_, fiyat_, isk_[0], isk_[1], isk_[2], isk_[3]};
  for (int k = 0; k < 6; ++k) {
    shown_[k] = q(ops::editableNumber(values[k]));
    edits[k]->setText(shown_[k]);
  }
  // A read-only field always reports no change, since its text stays as shown.
  fiyat_->setReadOnly(rights.FIYATDEGISTIR != 1);
  for (TZTEdit* edit : isk_) edit->setReadOnly(rights.ISKONTOYAPAR != 1);

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 6, 256, 110, 40);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 256, 110, 40);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  // "Tamam" is the default button, so Enter in a field accepts; "İptal" never takes Enter over it.
  okBtn_->setDefault(true);
  cancelBtn_->setAutoDefault(false);
  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfaturaSatirFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Focus lands on the quantity with its text selected, so a newly typed amount replaces the old
  // one.
  miktar_->EditControl()->setFocus(Qt::OtherFocusReason);
  miktar_->EditControl()->selectAll();
}

ops::LineChanges TfaturaSatirFrm::changes() const {
  ops::LineChanges c;
  c.quantity = changed(miktar_, shown_[0]);
  c.price = changed(fiyat_, shown_[1]);
  c.discount1 = changed(isk_[0], shown_[2]);
  c.discount2 = changed(isk_[1], shown_[3]);
  c.discount3 = changed(isk_[2], shown_[4]);
  c.discount4 = changed(isk_[3], shown_[5]);
  return c;
}

}  // namespace zt::mobile::app
