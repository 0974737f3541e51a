/*
 * Lets the user enter a region description and pick a staff member read from the ERP. On OK it
 * checks the entry with regionProblem against the existing regions and closes only when no problem
 * is found.
 */
#include "server/admin/region_detail_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace zt::admin {

TbolgeDetayForm::TbolgeDetayForm(protocol::SharedAdapter& adapter, std::vector<Region> existing,
                                 QWidget* parent)
    : QDialog(parent), existing_(std::move(existing)) {
  setWindowTitle(QStringLiteral("Bölge Detayları"));
  setFixedSize(521, 167);
  for (const StaffMember& member : readStaff(adapter)) {
    staff_.addItem(QString::fromStdString(member.name), member.cardNo);
  }
  // Starts with no staff member chosen, so region() leaves the staff fields unset until one is
  // picked.
  staff_.setCurrentIndex(-1);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Bölge Açıklaması"), &description_);
  fields->addRow(QStringLiteral("Plasiyer"), &staff_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(&ok_);
  buttons->addWidget(&cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  ok_.setDefault(true);
  connect(&ok_, &QPushButton::clicked, this, &TbolgeDetayForm::accept);
  connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

NewRegion TbolgeDetayForm::region() const {
  NewRegion region;
  region.description = description_.text().toStdString();
  if (staff_.currentIndex() >= 0) {
    // The card number is the item data stored with the name when the list was filled.
    region.staffCardNo = staff_.currentData().toInt();
    region.staffName = staff_.currentText().toStdString();
  }
  return region;
}

void TbolgeDetayForm::accept() {
  // region() is built fresh from the widgets at the moment OK is pressed.
  if (const auto problem = regionProblem(region(), existing_)) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(*problem));
    return;
  }
  QDialog::accept();
}

}  // namespace zt::admin
