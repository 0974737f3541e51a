/*
 * Builds the report screens over the ops report functions. TztRaporForm lists the stored documents
 * of one report kind, and its buttons work on a copy of the selected row. The list is read when
 * the form shows: each row's caption goes in column 0 and its sub-items in the columns after it.
 * report_ keeps the rows in list order, so a top-level index finds its row. printSelected picks
 * the voucher or document reprint by what the kind carries, Detay opens TraporDetayForm with that
 * row's lines, and TentegreBilgiForm lists pending counts.
 */
#include "mobile/app/report_forms.h"

#include <QHeaderView>

#include "mobile/app/error_handler.h"
#include "mobile/app/print_flow.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/document_kinds.h"
#include "mobile/operations/number_display.h"

namespace zt::mobile::app {
namespace {

// Every list here is flat, allows a single selected row and is read-only.
QTreeWidget* addList(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* list = place(new QTreeWidget(parent), x, y, width, height);
  list->setObjectName(QString::fromLatin1(name));
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

void setColumns(QTreeWidget& list, const std::vector<ops::ReportColumn>& columns) {
  QStringList captions;
  for (const ops::ReportColumn& column : columns) captions << q(column.caption);
  list.setColumnCount(static_cast<int>(columns.size()));
  list.setHeaderLabels(captions);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Column widths come from the report kind, in column order.
    list.setColumnWidth(static_cast<int>(i), columns[i].width);
  }
}

QLabel* addHeading(QWidget* parent, const QString& text) {
  auto* heading = place(new QLabel(text, parent), 36, 3, 198, 22);
  heading->setObjectName(QStringLiteral("baslik"));
  heading->setFont(terminalFont(10, true));
  return heading;
}

}  // namespace

// --- Raporlar ---------------------------------------------------------------------------------

TztRaporForm::TztRaporForm(TerminalSession& session, int kind, QWidget* parent)
    : TztMiniForm(parent), session_(session), kind_(ops::reportKind(kind)) {
  // kind_ is a reference to the ReportKind that ops::reportKind returns, so that object must
  // outlive the form.
  setObjectName(QStringLiteral("ztRaporForm"));
  setWindowTitle(QStringLiteral("Raporlar"));
  baslik_ = addHeading(this, q(kind_.title));
  rLV_ = addList(this, "rLV", 2, 28, 236, 196);
  toplamLabel_ = place(new QLabel(this), 4, 226, 232, 20);
  toplamLabel_->setObjectName(QStringLiteral("toplamLabel"));
  toplamLabel_->setFont(terminalFont(9, true));
  // The total label and "Yazdır" show only for kinds that have them; "Gönder" and "Detay" always
  // show.
  toplamLabel_->setVisible(kind_.showsTotal);

  gonderBtn_ = addButton(this, QStringLiteral("Gönder"), "gonderBtn", 2, 248, 116, 27);
  yazdirBtn_ = addButton(this, QStringLiteral("Yazdır"), "yazdirBtn", 122, 248, 116, 27);
  detayBtn_ = addButton(this, QStringLiteral("Detay"), "detayBtn", 2, 278, 116, 27);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 122, 278, 116, 27);
  yazdirBtn_->setVisible(kind_.showsPrint);

  connect(gonderBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { sendSelectedAgain(); }); });
  connect(yazdirBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { printSelected(); }); });
  connect(detayBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { showSelectedLines(); }); });
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TztRaporForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // Filling on every show reads the tables again. A failing read is handled by runGuarded and
  // leaves the list cleared, because clear() has already run.
  runGuarded(session_.dm, [this] { fill(); });
  rLV_->setFocus(Qt::OtherFocusReason);
}

void TztRaporForm::fill() {
  rLV_->clear();
  setColumns(*rLV_, kind_.columns);
  // report_ is replaced as a whole before the items are built, so its rows and the list items stay
  // in the same order.
  report_ = ops::readReport(session_.dm.db(), kind_.kind, session_.login.UserRights.CARILISTELEME);
  for (const ops::ReportRow& row : report_.rows) {
    auto* item = new QTreeWidgetItem(rLV_);
    item->setText(0, q(row.caption));
    for (std::size_t i = 0; i < row.subItems.size(); ++i) {
      // Sub-item i goes into column i + 1, and its alignment is looked up in the kind's columns at
      // that index. The kind must therefore have more columns than any row has sub-items.
      const int column = static_cast<int>(i) + 1;
      item->setText(column, q(row.subItems[i]));
      if (kind_.columns[static_cast<std::size_t>(column)].rightAligned) {
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  }
  // The total text is set even when the label is hidden.
  toplamLabel_->setText(q(report_.totalText));
}

// A copy: the dialogs opened from a row run event loops in which the list may be read again.
std::optional<ops::ReportRow> TztRaporForm::selectedRow() const {
  const QList<QTreeWidgetItem*> selected = rLV_->selectedItems();
  // No selection, or an item that is not among the rows, gives nullopt, which every button treats
  // as nothing to do.
  if (selected.isEmpty()) return std::nullopt;
  const int index = rLV_->indexOfTopLevelItem(selected.front());
  if (index < 0 || static_cast<std::size_t>(index) >= report_.rows.size()) return std::nullopt;
  return report_.rows[static_cast<std::size_t>(index)];
}

void TztRaporForm::sendSelectedAgain() {
  // No question and no message; the list shows the mark as read until it is opened again.
  if (const std::optional<ops::ReportRow> row = selectedRow()) {
    ops::sendAgain(session_.dm.db(), kind_.kind, *row);
  }
}

void TztRaporForm::printSelected() {
  const std::optional<ops::ReportRow> row = selectedRow();
  if (!row) return;
  // A kind with a voucherKind goes to the voucher reprint even if it also has a documentKind.
  if (kind_.voucherKind) {
    reprintStoredVoucher(session_, *kind_.voucherKind, row->kartno, this);
  } else if (kind_.documentKind) {
    reprintStoredDocument(session_, documentKind(*kind_.documentKind), row->kartno, this);
  }
  // Collections are not reprinted.
}

void TztRaporForm::showSelectedLines() {
  const std::optional<ops::ReportRow> row = selectedRow();
  // Kinds without a line table have no lines, so Detay does nothing for them.
  if (!row || kind_.lineTable.empty()) return;
  TraporDetayForm detail(q(row->caption),
                         ops::reportLines(session_.dm.db(), kind_.kind, row->kartno), this);
  detail.exec();
}

// --- Detay ------------------------------------------------------------------------------------

TraporDetayForm::TraporDetayForm(const QString& caption, const std::vector<ops::ReportLine>& lines,
                                 QWidget* parent)
    : TztMiniForm(parent) {
  setObjectName(QStringLiteral("raporDetayForm"));
  setWindowTitle(QStringLiteral("Detay"));
  addHeading(this, caption);
  satirList_ = addList(this, "satirList", 2, 28, 236, 240);
  satirList_->setHeaderLabels(
      {QStringLiteral("Cinsi"), QStringLiteral("Miktar"), QStringLiteral("Tutarı")});
  satirList_->setColumnWidth(0, 100);
  satirList_->setColumnWidth(1, 70);
  satirList_->setColumnWidth(2, 62);
  for (const ops::ReportLine& line : lines) {
    auto* item = new QTreeWidgetItem(satirList_);
    item->setText(0, q(line.item));
    // The quantity and its unit share one cell, separated by a space.
    item->setText(1, q(ops::formatPattern(line.quantity, ",0.000") + " " + line.unit));
    item->setText(2, q(ops::formatPattern(line.amount, "#,#0.#0")));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 82, 274, 76, 30);
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TraporDetayForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  satirList_->setFocus(Qt::OtherFocusReason);
}

// --- Entegre Bilgisi --------------------------------------------------------------------------

TentegreBilgiForm::TentegreBilgiForm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("entegreBilgiForm"));
  setWindowTitle(QStringLiteral("Entegre Bilgisi"));
  addHeading(this, QStringLiteral("Entegre Bilgisi"));
  bilgiList_ = addList(this, "bilgiList", 2, 28, 236, 240);
  bilgiList_->setHeaderLabels({QStringLiteral("İşlem"), QStringLiteral("Bekleyen")});
  bilgiList_->setColumnWidth(0, 160);
  bilgiList_->setColumnWidth(1, 75);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 82, 274, 76, 30);
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TentegreBilgiForm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  // The counts are read again each time the form shows, and a failure is handled by runGuarded.
  runGuarded(session_.dm, [this] { fill(); });
  bilgiList_->setFocus(Qt::OtherFocusReason);
}

void TentegreBilgiForm::fill() {
  bilgiList_->clear();
  for (const ops::PendingCount& count : ops::pendingCounts(session_.dm.db())) {
    auto* item = new QTreeWidgetItem(bilgiList_);
    item->setText(0, q(count.modul));
    item->setText(1, QString::number(count.adet));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
}

// --- openers ----------------------------------------------------------------------------------

void openReports(TerminalSession& session, int kind, QWidget* parent) {
  // Building the form is guarded as well as running it, so an exception from the constructor also
  // goes through runGuarded.
  runGuarded(session.dm, [&] {
    TztRaporForm form(session, kind, parent);
    form.exec();
  });
}

void openIntegrationStatus(TerminalSession& session, QWidget* parent) {
  // Unlike openReports, only the fill in showEvent is guarded here.
  TentegreBilgiForm form(session, parent);
  form.exec();
}

}  // namespace zt::mobile::app
