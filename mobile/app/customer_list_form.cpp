/*
 * Two customer screens: TmusterListFrm runs a filtered search only on request and shows code and
 * name rows, each row keeping its card number under a user data role on its first column.
 * TmusteriBilgiFrm shows seven labelled values of one customer, read by card number. The list
 * opens the detail form modally for the current, selected row and gives focus back to the list
 * when it closes. Database work runs through runGuarded with the session's data module, and the
 * detail form reads the customer again each time it is shown.
 */
#include "mobile/app/customer_list_form.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "mobile/app/error_handler.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/customer_list.h"
#include "mobile/operations/customer_search.h"

namespace zt::mobile::app {
namespace {

// Column indices of rLV_; the card number is stored on kKodu.
enum Column { kKodu, kAdi };

// The role under which each row keeps its card number; rowKartno reads it back.
constexpr int kKartnoRole = Qt::UserRole;

}  // namespace

// --- Müşteri Listesi --------------------------------------------------------------------------

TmusterListFrm::TmusterListFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("musterListFrm"));
  setWindowTitle(QStringLiteral("Müşteri Listesi"));
  auto* heading = place(new QLabel(QStringLiteral("Müşteri Listesi"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));

  place(new QLabel(QStringLiteral("Alan Adı"), this), 4, 30, 70, 22);
  alanCombo_ = place(new QComboBox(this), 78, 30, 158, 22);
  alanCombo_->setObjectName(QStringLiteral("alanCombo"));
  // Starts at a fixed field, unlike the choice dialog, whose start field depends on a user right.
  fillFieldCombo(*alanCombo_, ops::customerSearchFields(), ops::kCustomerListStartField);
  place(new QLabel(QStringLiteral("Değer"), this), 4, 56, 70, 24);
  degerEdit_ = place(new TZTEdit(this), 78, 55, 158, TZTEdit::kDefaultHeight);
  degerEdit_->setObjectName(QStringLiteral("degerEdit"));
  tumCB_ = place(new QCheckBox(QStringLiteral("Tümü"), this), 4, 84, 90, 24);
  tumCB_->setObjectName(QStringLiteral("tumCB"));
  listBtn_ = addButton(this, QStringLiteral("Listele"), "listBtn", 156, 84, 80, 24);

  rLV_ = place(new QTreeWidget(this), 2, 112, 236, 154);
  rLV_->setObjectName(QStringLiteral("rLV"));
  rLV_->setRootIsDecorated(false);
  rLV_->setAllColumnsShowFocus(true);
  rLV_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rLV_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rLV_->setHeaderLabels({QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı")});
  // With no stretch and a 500-pixel name column, the columns are wider than the 236-pixel view, so
  // long names are not cut at the view's edge.
  rLV_->header()->setStretchLastSection(false);
  rLV_->setColumnWidth(kKodu, 80);
  rLV_->setColumnWidth(kAdi, 500);

  detayBtn_ = addButton(this, QStringLiteral("Detay"), "detayBtn", 4, 272, 112, 32);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 124, 272, 112, 32);

  // Tab goes through the search fields, the list button, the list and then the two buttons.
  setTabOrder(alanCombo_, degerEdit_);
  setTabOrder(degerEdit_, tumCB_);
  setTabOrder(tumCB_, listBtn_);
  setTabOrder(listBtn_, rLV_);
  setTabOrder(rLV_, detayBtn_);
  setTabOrder(detayBtn_, kapatBtn_);

  connect(listBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { fillList(); }); });
  connect(detayBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { showDetail(); }); });
  // "Kapat" accepts; openCustomerList ignores the result.
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TmusterListFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  degerEdit_->setFocus(Qt::OtherFocusReason);
}

void TmusterListFrm::keyPressEvent(QKeyEvent* event) {
  if (isEnter(*event)) {
    QWidget* focused = focusWidget();
    if (focused == degerEdit_->EditControl()) {
      runGuarded(session_.dm, [this] { fillList(); });
      return;
    }
    // Enter on the list opens the detail; Enter on any other widget goes to the base form.
    if (focused == rLV_) {
      runGuarded(session_.dm, [this] { showDetail(); });
      return;
    }
  }
  TztMiniForm::keyPressEvent(event);
}

std::int64_t TmusterListFrm::rowKartno(const QTreeWidgetItem& item) {
  // A row without this data gives 0, which showDetail refuses.
  return item.data(kKodu, kKartnoRole).toLongLong();
}

void TmusterListFrm::fillList() {
  ops::CustomerListFilter filter;
  filter.field = alanCombo_->currentIndex();
  filter.value = degerEdit_->text().toStdString();
  filter.all = tumCB_->isChecked();
  // The user's rights go to the search along with the filter.
  const std::vector<ops::CustomerListRow> rows =
      ops::listCustomers(session_.dm.db(), filter, session_.login.UserRights);
  // Cleared even when nothing is found, so an empty search empties the list.
  rLV_->clear();
  for (const ops::CustomerListRow& row : rows) {
    auto* item = new QTreeWidgetItem(rLV_);
    item->setText(kKodu, q(row.firmaKodu));
    item->setText(kAdi, q(row.name));
    item->setData(kKodu, kKartnoRole, QVariant::fromValue(row.kartno));
  }
  // The first row is made current and focused, so Enter opens its detail at once.
  if (rLV_->topLevelItemCount() > 0) {
    rLV_->setCurrentItem(rLV_->topLevelItem(0));
    rLV_->setFocus(Qt::OtherFocusReason);
  }
}

void TmusterListFrm::showDetail() {
  const QTreeWidgetItem* item = rLV_->currentItem();
  // The current row must also be selected, and card numbers of 0 or below are refused.
  if (item == nullptr || !item->isSelected() || rowKartno(*item) <= 0) return;
  TmusteriBilgiFrm detail(session_, rowKartno(*item), this);
  detail.exec();
  rLV_->setFocus(Qt::OtherFocusReason);
}

// --- Müşteri Bilgileri ------------------------------------------------------------------------

TmusteriBilgiFrm::TmusteriBilgiFrm(TerminalSession& session, std::int64_t kartno, QWidget* parent)
    : TztMiniForm(parent), session_(session), kartno_(kartno) {
  setObjectName(QStringLiteral("musteriBilgiFrm"));
  setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
  // Keeps the detail above the list that opened it.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* heading = place(new QLabel(QStringLiteral("Müşteri Bilgileri"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));

  struct Line {
    const char* caption;
    const char* name;
    int height;  // the title and the address may take more than one line
  };
  // The order here must match the `texts` array in fill() and the caption list in the header.
  static constexpr Line kLines[kValueCount] = {
      {"Firma Kodu:", "firmaKodu", 22}, {"Firma Adı:", "firmaAdi", 22},
      {"Ünvanı:", "unvani", 36},        {"Adres:", "adres", 60},
      {"Telefon:", "telefon", 22},      {"Vergi D.:", "vergiDairesi", 22},
      {"Vergi No:", "vergiNo", 22},
  };
  // Each line starts 2 pixels below the previous one: y runs 30, 54, 78, 116, 178, 202, 226, and
  // the last line ends at 248, above "Kapat" at 272.
  int y = 30;
  for (std::size_t i = 0; i < kValueCount; ++i) {
    captions_[i] = place(new QLabel(QString::fromUtf8(kLines[i].caption), this), 4, y, 70, 22);
    values_[i] = place(new QLabel(this), 76, y, 160, kLines[i].height);
    values_[i]->setObjectName(QString::fromLatin1(kLines[i].name));
    values_[i]->setFont(terminalFont(9, true));
    values_[i]->setWordWrap(true);
    values_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    y += kLines[i].height + 2;
  }
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 82, 272, 76, 32);
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TmusteriBilgiFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Runs on every show, so a reopened form shows the customer as it is read now.
  runGuarded(session_.dm, [this] { fill(); });
  kapatBtn_->setFocus(Qt::OtherFocusReason);
}

void TmusteriBilgiFrm::fill() {
  const std::optional<ops::CustomerDetail> detail =
      ops::readCustomerDetail(session_.dm.db(), kartno_);
  // The labels keep their previous text when no customer is found; on the first show that text is
  // empty.
  if (!detail) return;
  // Pointers into `detail`, in kLines order; `detail` outlives the loop that uses them.
  const std::string* texts[kValueCount] = {
      &detail->firmaKodu, &detail->firmaAdi,     &detail->firmaUnvani, &detail->adres,
      &detail->telefon,   &detail->vergiDairesi, &detail->vergiNo};
  for (std::size_t i = 0; i < kValueCount; ++i) values_[i]->setText(q(*texts[i]));
}

// --- opener -----------------------------------------------------------------------------------

void openCustomerList(TerminalSession& session, QWidget* parent) {
  // Modal; returns when "Kapat" or Escape closes the list.
  TmusterListFrm form(session, parent);
  form.exec();
}

}  // namespace zt::mobile::app
