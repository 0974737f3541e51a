#pragma once
// The item dialogs of a collection: TnakifFrm "Nakit", TcekFrm "Çek Bilgileri", TsenetFrm
// "Senet Bilgileri", TVISAFrm "VISA Bilgileri". Each shows its record; Enter moves to the next
// field and, in the amount (the last field), takes the dialog like "Tamam". An empty amount
// takes nothing; a refused field gets its message and the focus, and nothing typed is lost.
#include <QPushButton>
#include <functional>
#include <vector>

#include "mobile/app/mini_form.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/collection_items.h"

namespace zt::mobile::app {

class TtahsilatKalemFrm : public TztMiniForm {
  Q_OBJECT

 public:
  // Copies what "Tamam" took back into the record the dialog was opened on.
  using WriteBack = std::function<void(const ops::TahsilatItem&)>;

  std::size_t fieldCount() const { return fields_.size(); }
  TZTEdit* field(std::size_t index) const { return fields_.at(index); }
  // The field under that caption, or nullptr.
  TZTEdit* field(const QString& caption) const;
  TZTEdit* tutar() const { return fields_.back(); }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // "Tamam": true when the fields were written back (the dialog then closes). With an empty
  // amount it acts as "İptal".
  bool take();

 protected:
  TtahsilatKalemFrm(ops::TahsilatItem item, const QString& caption, WriteBack writeBack,
                    QWidget* parent);

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateOk();

  ops::TahsilatItem item_;
  WriteBack writeBack_;
  std::vector<TZTEdit*> fields_;
  QStringList captions_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

class TnakifFrm : public TtahsilatKalemFrm {
  Q_OBJECT

 public:
  explicit TnakifFrm(ops::TNakitData& record, QWidget* parent = nullptr);
};

class TcekFrm : public TtahsilatKalemFrm {
  Q_OBJECT

 public:
  explicit TcekFrm(ops::TCekData& record, QWidget* parent = nullptr);
};

class TsenetFrm : public TtahsilatKalemFrm {
  Q_OBJECT

 public:
  explicit TsenetFrm(ops::TSenetData& record, QWidget* parent = nullptr);
};

class TVISAFrm : public TtahsilatKalemFrm {
  Q_OBJECT

 public:
  explicit TVISAFrm(ops::TVISAData& record, QWidget* parent = nullptr);
};

// The dialog of the item's kind on the item: true on "Tamam" (the item then holds what was
// typed).
bool editCollectionItem(ops::TahsilatItem& item, QWidget* parent);

}  // namespace zt::mobile::app
