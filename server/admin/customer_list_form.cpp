/*
 * Builds the customer picker. The constructor reads the customers outside excluded and fills a
 * read-only grid that has a tick column and a hidden card-number column, which carries the number
 * under Qt::UserRole. accept() collects the numbers of the ticked rows, in grid order, into FSel,
 * which selection() and selectedCardNumbers() then read.
 */
#include "server/admin/customer_list_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "server/admin/grid_items.h"
#include "server/admin/rules/card_numbers.h"

namespace zt::admin {
namespace {

// kKod1 begins five code columns, so kCardNo is 8 and kColumnCount is 9, matching the nine header
// labels.
enum Column { kTicked, kCode, kName, kKod1, kCardNo = kKod1 + 5, kColumnCount };

}  // namespace

TcariListForm::TcariListForm(protocol::SharedAdapter& adapter, const std::vector<int>& excluded,
                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Cari Kartlar Listesi"));
  setFixedSize(666, 470);
  model_.setColumnCount(kColumnCount);
  model_.setHorizontalHeaderLabels(
      {QStringLiteral("Seçim"), QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"),
       QStringLiteral("Ö.K. 1"), QStringLiteral("Ö.K. 2"), QStringLiteral("Ö.K. 3"),
       QStringLiteral("Ö.K. 4"), QStringLiteral("Ö.K. 5"), QStringLiteral("KARTNO")});
  for (const CustomerChoice& customer : readCustomersExcept(adapter, excluded)) {
    QList<QStandardItem*> row{tickItem(), readOnlyItem(customer.code), readOnlyItem(customer.name)};
    for (const std::string& kod : customer.kod) row << readOnlyItem(kod);
    row << readOnlyItem(std::to_string(customer.cardNo));
    // row[kCardNo] relies on customer.kod holding five codes. The number is also stored as data so
    // that accept reads it without parsing the text.
    row[kCardNo]->setData(customer.cardNo, Qt::UserRole);
    model_.appendRow(row);
  }
  setupGrid(grid_, model_);
  grid_.setColumnHidden(kCardNo, true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(&selectAll_);
  buttons->addWidget(&clearAll_);
  buttons->addStretch();
  buttons->addWidget(&ok_);
  buttons->addWidget(&cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&grid_);
  layout->addLayout(buttons);

  ok_.setAutoDefault(false);
  // The other buttons are not auto-default, so Enter confirms rather than pressing whichever
  // button last had focus.
  ok_.setDefault(true);  // Enter in the grid confirms the choice
  cancel_.setAutoDefault(false);
  selectAll_.setAutoDefault(false);
  clearAll_.setAutoDefault(false);
  connect(&selectAll_, &QPushButton::clicked, this, [this] { setAllTicked(true); });
  connect(&clearAll_, &QPushButton::clicked, this, [this] { setAllTicked(false); });
  connect(&ok_, &QPushButton::clicked, this, &TcariListForm::accept);
  connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);
  grid_.setFocus();
}

void TcariListForm::setAllTicked(bool ticked) {
  for (int row = 0; row < model_.rowCount(); ++row) {
    model_.item(row, kTicked)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

std::vector<int> TcariListForm::selectedCardNumbers() const {
  // Derived from FSel, so it reflects only the last accept.
  return parseCardNumbers(FSel);
}

void TcariListForm::accept() {
  std::vector<int> chosen;
  for (int row = 0; row < model_.rowCount(); ++row) {
    if (model_.item(row, kTicked)->checkState() == Qt::Checked) {
      // Rows stay in read order, so the numbers come out in grid order.
      chosen.push_back(model_.item(row, kCardNo)->data(Qt::UserRole).toInt());
    }
  }
  FSel = joinCardNumbers(chosen);
  QDialog::accept();
}

}  // namespace zt::admin
