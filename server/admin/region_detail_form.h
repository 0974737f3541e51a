#pragma once
// "Bölge Detayları": the description and the staff member of a new region. OK is refused, with
// the reason, while the region would break a rule (no staff member, or one that already has
// a region).
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "server/admin/rules/erp_lists.h"
#include "server/admin/rules/region_rules.h"

namespace zt::admin {

class TbolgeDetayForm : public QDialog {
  Q_OBJECT

 public:
  // Reads the staff list from the ERP now (throws when it cannot); `existing` are the regions
  // the new one must not clash with.
  TbolgeDetayForm(protocol::SharedAdapter& adapter, std::vector<Region> existing,
                  QWidget* parent = nullptr);

  // The region as entered; valid after the dialog was accepted.
  NewRegion region() const;

  QLineEdit* descriptionEdit() { return &description_; }
  QComboBox* staffBox() { return &staff_; }
  QPushButton* okButton() { return &ok_; }

  void accept() override;

 private:
  std::vector<Region> existing_;
  QLineEdit description_;
  QComboBox staff_;
  QPushButton ok_{QStringLiteral("Tamam")};
  QPushButton cancel_{QStringLiteral("İptal")};
};

}  // namespace zt::admin
