/*
 * A single dialog class serves all four payment item kinds. The constructor lays out one caption
 * and edit row for each field that ops::itemFields gives for the item's kind, filled from
 * ops::itemTexts. take parses the texts back with ops::writeItemTexts and hands the updated item
 * to writeBack. The four subclasses build writeBack with into(), so the result is copied into the
 * caller's record. editCollectionItem chooses the subclass from the variant's alternative.
 */
#include "mobile/app/collection_item_forms.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "mobile/app/message_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::app {
namespace {

// The field rows fill the space from kTop down to kBottom, and the buttons sit below it.
constexpr int kTop = 28;
constexpr int kBottom = 276;  // the buttons below

template <typename Record>
TtahsilatKalemFrm::WriteBack into(Record& record) {
  // Captures the record by reference, so the record must outlive the dialog. std::get matches
  // because each subclass builds item_ from that same record.
  return [&record](const ops::TahsilatItem& item) { record = std::get<Record>(item); };
}

}  // namespace

TtahsilatKalemFrm::TtahsilatKalemFrm(ops::TahsilatItem item, const QString& caption,
                                     WriteBack writeBack, QWidget* parent)
    : TztMiniForm(parent), item_(std::move(item)), writeBack_(std::move(writeBack)) {
  setWindowTitle(caption);
  auto* heading = place(new QLabel(caption, this), 40, 3, 190, 22);
  heading->setFont(terminalFont(11, true));

  const std::span<const ops::ItemField> defs = ops::itemFields(ops::kindOf(item_));
  const std::vector<std::string> texts = ops::itemTexts(item_);
  const int count = static_cast<int>(defs.size());
  // The row height is the smaller of 25 and the free height per field. With 8 fields, 248/8 = 31
  // gives 25; with 12 fields it gives 20.
  const int row = std::min(25, (kBottom - kTop) / count);
  int y = kTop;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    captions_ << q(defs[i].caption);
    place(new QLabel(captions_.back(), this), 6, y, 90, row - 1);
    auto* edit = place(new TZTEdit(this), 98, y, 136, row - 1);
    edit->setObjectName(q(defs[i].name));
    edit->setText(q(texts[i]));
    fields_.push_back(edit);
    y += row;
  }

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 6, 278, 110, 26);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 278, 110, 26);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  // Enter belongs to the fields.
  okBtn_->setAutoDefault(false);
  cancelBtn_->setAutoDefault(false);
  connect(okBtn_, &QPushButton::clicked, this, [this] { take(); });
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // OK follows whether the tutar() field holds non-blank text.
  connect(tutar()->EditControl(), &QLineEdit::textChanged, this, [this] { updateOk(); });
  updateOk();
}

TZTEdit* TtahsilatKalemFrm::field(const QString& caption) const {
  const qsizetype at = captions_.indexOf(caption);
  // Captions and fields are appended together, so they share indices.
  return at < 0 ? nullptr : fields_[static_cast<std::size_t>(at)];
}

void TtahsilatKalemFrm::updateOk() {
  okBtn_->setEnabled(!ops::trimmedInput(tutar()->text().toStdString()).empty());
}

void TtahsilatKalemFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Selecting all means the first keystroke replaces the shown text.
  fields_.front()->EditControl()->setFocus(Qt::OtherFocusReason);
  fields_.front()->EditControl()->selectAll();
}

void TtahsilatKalemFrm::keyPressEvent(QKeyEvent* event) {
  // Enter moves to the next field. On the last field it calls take, so only Enter in a field is
  // consumed and other keys go to the base class.
  if (isEnter(*event)) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (focusWidget() != fields_[i]->EditControl()) continue;
      if (i + 1 < fields_.size()) {
        fields_[i + 1]->EditControl()->setFocus(Qt::TabFocusReason);
        fields_[i + 1]->EditControl()->selectAll();
      } else {
        take();
      }
      return;
    }
  }
  TztMiniForm::keyPressEvent(event);
}

bool TtahsilatKalemFrm::take() {
  // A blank tutar() cancels the dialog rather than showing an error.
  if (ops::trimmedInput(tutar()->text().toStdString()).empty()) {
    reject();
    return false;
  }
  std::vector<std::string> texts;
  for (const TZTEdit* edit : fields_) texts.push_back(edit->text().toStdString());
  try {
    ops::writeItemTexts(item_, texts);
  } catch (const ops::ItemFieldError& e) {
    // ItemFieldError names the index of the failing field, which then gets focus with its text
    // selected before the message appears.
    QLineEdit* edit = fields_.at(e.field())->EditControl();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  // The caller's record changes only after every text has parsed.
  writeBack_(item_);
  accept();
  return true;
}

TnakifFrm::TnakifFrm(ops::TNakitData& record, QWidget* parent)
    : TtahsilatKalemFrm(record, QStringLiteral("Nakit"), into(record), parent) {
  setObjectName(QStringLiteral("nakifFrm"));
}

TcekFrm::TcekFrm(ops::TCekData& record, QWidget* parent)
    : TtahsilatKalemFrm(record, QStringLiteral("Çek Bilgileri"), into(record), parent) {
  setObjectName(QStringLiteral("cekFrm"));
}

TsenetFrm::TsenetFrm(ops::TSenetData& record, QWidget* parent)
    : TtahsilatKalemFrm(record, QStringLiteral("Senet Bilgileri"), into(record), parent) {
  setObjectName(QStringLiteral("senetFrm"));
}

TVISAFrm::TVISAFrm(ops::TVISAData& record, QWidget* parent)
    : TtahsilatKalemFrm(record, QStringLiteral("VISA Bilgileri"), into(record), parent) {
  setObjectName(QStringLiteral("visaFrm"));
}

// Visits the item by reference, so each dialog's writeBack writes straight into the alternative
// held in item.
bool editCollectionItem(ops::TahsilatItem& item, QWidget* parent) {
  return std::visit(
      [parent](auto& record) {
        using Record = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<Record, ops::TNakitData>) {
          return TnakifFrm(record, parent).exec() == QDialog::Accepted;
        } else if constexpr (std::is_same_v<Record, ops::TCekData>) {
          return TcekFrm(record, parent).exec() == QDialog::Accepted;
        } else if constexpr (std::is_same_v<Record, ops::TSenetData>) {
          return TsenetFrm(record, parent).exec() == QDialog::Accepted;
        } else {
          return TVISAFrm(record, parent).exec() == QDialog::Accepted;
        }
      },
      item);
}

}  // namespace zt::mobile::app
