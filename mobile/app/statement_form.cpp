/*
 * Implements the account statement dialog. The constructor lays out fixed-position widgets and
 * connects the buttons. A click then runs `chooseCustomer`, which calls `setCustomer`, or
 * `fetchStatement`, which calls `showStatement`. `customer_` is the state they share: the fetch
 * button is enabled only while its `KartNo` is positive. Focus is moved by hand after each step so
 * the keyboard user lands on the next sensible control.
 */
#include "mobile/app/statement_form.h"

#include <QHeaderView>

#include "mobile/app/background_work.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {
namespace {

// Column indexes used for the header labels, the widths table and each row's `setText`, so their
// order must match the labels.
enum Column { kTarih, kIslem, kBorc, kAlacak };

// The customer selection with the terms of a sales document.
constexpr int kSalesTerms = 0;

}  // namespace

ThesapEkstresiForm::ThesapEkstresiForm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("hesapEkstresiForm"));
  setWindowTitle(QStringLiteral("Hesap Ekstresi"));
  auto* heading = place(new QLabel(QStringLiteral("Hesap Ekstresi"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));

  place(new QLabel(QStringLiteral("Firma"), this), 4, 31, 40, 22);
  firmaAdi_ = place(new QLineEdit(this), 44, 30, 160, 23);
  firmaAdi_->setObjectName(QStringLiteral("firmaAdi"));
  firmaAdi_->setReadOnly(true);
  firmaAdi_->setFocusPolicy(Qt::NoFocus);  // nothing to type: Tab goes on to the buttons
  musteriSecBtn_ = addButton(this, QStringLiteral("..."), "musteriSecBtn", 208, 29, 30, 25);
  ekstreBtn_ = addButton(this, QStringLiteral("Hesap Ekstresini Al"), "ekstreBtn", 4, 58, 232, 28);
  // Stays disabled until `setCustomer` receives a card number above zero.
  ekstreBtn_->setEnabled(false);

  ekstreList_ = place(new QTreeWidget(this), 2, 90, 236, 150);
  ekstreList_->setObjectName(QStringLiteral("ekstreList"));
  ekstreList_->setRootIsDecorated(false);
  ekstreList_->setAllColumnsShowFocus(true);
  ekstreList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ekstreList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ekstreList_->setHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("İşlem"),
                                QStringLiteral("Borç"), QStringLiteral("Alacak")});
  ekstreList_->header()->setStretchLastSection(false);
  // Indexed by `Column`; the loop below relies on `kTarih`..`kAlacak` being 0..3.
  const int widths[] = {70, 60, 55, 55};
  for (int column = kTarih; column <= kAlacak; ++column) {
    ekstreList_->setColumnWidth(column, widths[column]);
  }
  // Right alignment on the two amount headers matches the alignment `showStatement` gives their
  // cells.
  ekstreList_->headerItem()->setTextAlignment(kBorc, Qt::AlignRight | Qt::AlignVCenter);
  ekstreList_->headerItem()->setTextAlignment(kAlacak, Qt::AlignRight | Qt::AlignVCenter);

  bakiyeLabel_ = place(new QLabel(QStringLiteral("Bakiye:"), this), 4, 244, 232, 22);
  bakiyeLabel_->setObjectName(QStringLiteral("bakiyeLabel"));
  bakiyeLabel_->setFont(terminalFont(9, true));
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 82, 272, 76, 32);

  // `firmaAdi_` takes no focus, so the chain starts at the customer button.
  setTabOrder(musteriSecBtn_, ekstreBtn_);
  setTabOrder(ekstreBtn_, ekstreList_);
  setTabOrder(ekstreList_, kapatBtn_);

  connect(musteriSecBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { chooseCustomer(); }); });
  connect(ekstreBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { fetchStatement(); }); });
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void ThesapEkstresiForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  musteriSecBtn_->setFocus(Qt::OtherFocusReason);
}

void ThesapEkstresiForm::chooseCustomer() {
  ops::TMusteri chosen;
  // Qualified with `app::` because the member `chooseCustomer` hides the free function of the same
  // name.
  if (app::chooseCustomer(session_, kSalesTerms, chosen, this)) {
    setCustomer(chosen);
  } else {
    musteriSecBtn_->setFocus(Qt::OtherFocusReason);
  }
}

// Replaces the stored customer even when its `KartNo` is 0 or less. Then only the button stays
// disabled, and focus falls back to the customer button.
void ThesapEkstresiForm::setCustomer(const ops::TMusteri& customer) {
  customer_ = customer;
  firmaAdi_->setText(q(customer_.FirmaAdi));
  ekstreBtn_->setEnabled(customer_.KartNo > 0);
  (ekstreBtn_->isEnabled() ? ekstreBtn_ : musteriSecBtn_)->setFocus(Qt::OtherFocusReason);
}

void ThesapEkstresiForm::fetchStatement() {
  if (customer_.KartNo <= 0) return;
  TztDM& dm = session_.dm;
  // The worker lambda captures only `dm`, `kartno` and `reply`, not `customer_`. `reply` is read
  // as soon as `runInBackground` returns.
  const std::int32_t kartno = customer_.KartNo;
  ops::StatementReply reply;
  runInBackground(this, QStringLiteral("Hesap Ekstresi Alınıyor..."),
                  [&](const ProgressText&) { reply = ops::requestStatement(dm, kartno); });
  // On a reported failure the earlier list and balance stay as they were.
  if (ops::tellStatementFailure(dm, reply)) {
    ekstreBtn_->setFocus(Qt::OtherFocusReason);
    return;
  }
  showStatement(ops::statementFromReply(reply));
}

void ThesapEkstresiForm::showStatement(const ops::AccountStatement& statement) {
  // Each call replaces the rows shown before it.
  ekstreList_->clear();
  for (const ops::StatementRow& row : statement.rows) {
    auto* item = new QTreeWidgetItem(ekstreList_);
    item->setText(kTarih, q(ops::statementDateText(row)));
    item->setText(kIslem, q(row.aciklama));
    item->setText(kBorc, q(ops::statementAmountText(row.borc)));
    item->setText(kAlacak, q(ops::statementAmountText(row.alacak)));
    item->setTextAlignment(kBorc, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kAlacak, Qt::AlignRight | Qt::AlignVCenter);
  }
  bakiyeLabel_->setText(q(ops::statementBalanceLabel(statement.balance)));
  // With rows, the first one is current and the list has focus. With none, focus goes back to the
  // fetch button so it can be pressed again.
  if (ekstreList_->topLevelItemCount() > 0) {
    ekstreList_->setCurrentItem(ekstreList_->topLevelItem(0));
    ekstreList_->setFocus(Qt::OtherFocusReason);
  } else {
    ekstreBtn_->setFocus(Qt::OtherFocusReason);
  }
}

// Modal and on the stack: the form is destroyed when `exec` returns.
void openAccountStatement(TerminalSession& session, QWidget* parent) {
  ThesapEkstresiForm form(session, parent);
  form.exec();
}

}  // namespace zt::mobile::app
