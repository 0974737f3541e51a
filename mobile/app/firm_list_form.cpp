/*
 * Builds the customer search dialog: the shared search header takes the field and value, search
 * fills the list with the matching firms, and choose records the selected row before accepting.
 * Only firms are searched, within the user's region, starting at the field that the user's listing
 * right selects. The card number travels in a hidden column so that choose can read it back from
 * the row.
 */
#include "mobile/app/firm_list_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/search_header.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/customer_search.h"

namespace zt::mobile::app {
namespace {

// Column order of the list; kKartNo is hidden but holds the card number that choose parses back.
enum Column { kKodu, kAdi, kUnvani, kKartNo };

}  // namespace

TfirmaSecFrm::TfirmaSecFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("firmaSecFrm"));
  setWindowTitle(QStringLiteral("Firma Seç"));
  auto* heading = place(new QLabel(QStringLiteral("Firma Seç"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  const SearchHeader header =
      addSearchHeader(*this, ops::customerSearchFields(),
                      ops::customerSearchStartField(session_.login.UserRights.CARILISTELEME), true);
  alanCombo_ = header.alanCombo;
  deger_ = header.deger;
  araBtn_ = header.araBtn;
  tumListe_ = header.tumListe;
  // The search starts with the whole-list option on.
  tumListe_->setChecked(true);

  firmaList_ = place(new QTreeWidget(this), 6, 110, 228, 150);
  firmaList_->setObjectName(QStringLiteral("firmaList"));
  firmaList_->setRootIsDecorated(false);
  firmaList_->setAllColumnsShowFocus(true);
  firmaList_->setHeaderLabels({QStringLiteral("F. Kodu"), QStringLiteral("Firma Adı"),
                               QStringLiteral("Ünvanı"), QStringLiteral("KARTNO")});
  firmaList_->setColumnHidden(kKartNo, true);
  firmaList_->header()->setStretchLastSection(false);

  secBtn_ = place(new QPushButton(QStringLiteral("Seç"), this), 6, 266, 110, 36);
  secBtn_->setObjectName(QStringLiteral("secBtn"));
  secBtn_->setDefault(true);
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 124, 266, 110, 36);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));

  // Database errors from the search go to the general error box; the short-value case is handled
  // inside search itself.
  connect(araBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { search(); }); });
  connect(secBtn_, &QPushButton::clicked, this, &TfirmaSecFrm::choose);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfirmaSecFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  deger_->setFocus(Qt::OtherFocusReason);
}

void TfirmaSecFrm::keyPressEvent(QKeyEvent* event) {
  // Enter in the value field runs the search and returns without passing the key on, so it does
  // not also reach the default "Seç" button.
  if (isEnter(*event) && focusWidget() == deger_->EditControl()) {
    runGuarded(session_.dm, [this] { search(); });
    return;
  }
  TztMiniForm::keyPressEvent(event);
}

bool TfirmaSecFrm::search() {
  ops::CustomerSearch request;
  request.list = ops::CustomerList::Firms;
  request.field = alanCombo_->currentIndex();
  request.value = deger_->text().toStdString();
  request.all = tumListe_->isChecked();
  request.bolgeId = session_.login.UserRights.BOLGEID;
  std::vector<ops::CustomerRow> rows;
  // Only the short-value error is caught here: focus goes back to the value field and the list
  // keeps its old rows. Any other exception goes on to the caller.
  try {
    rows = ops::searchCustomers(session_.dm.db(), request);
  } catch (const ops::ShortSearchValue& e) {
    deger_->setFocus(Qt::OtherFocusReason);
    ShowMessageBox(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    return false;
  }
  firmaList_->clear();
  for (const ops::CustomerRow& row : rows) {
    auto* item = new QTreeWidgetItem(firmaList_);
    item->setText(kKodu, QString::fromStdString(row.firmaKodu));
    item->setText(kAdi, QString::fromStdString(row.firmaAdi));
    item->setText(kUnvani, QString::fromStdString(row.firmaUnvani));
    item->setText(kKartNo, QString::number(row.kartno));
  }
  // The first row becomes current and takes focus, so Enter on the list can choose it at once.
  if (firmaList_->topLevelItemCount() > 0) {
    firmaList_->setCurrentItem(firmaList_->topLevelItem(0));
    firmaList_->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

void TfirmaSecFrm::choose() {
  const QTreeWidgetItem* item = firmaList_->currentItem();
  // A current item that is not selected counts as no choice. The dialog still accepts, with card
  // number -1 and an empty name, so callers must check for those.
  if (item != nullptr && item->isSelected()) {
    chosenKartno_ = item->text(kKartNo).toLongLong();
    chosenName_ = item->text(kAdi);
  } else {
    chosenKartno_ = -1;
    chosenName_.clear();
  }
  accept();
}

}  // namespace zt::mobile::app
