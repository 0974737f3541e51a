/*
 * Lists the inbox entries in the Failed state in a read-only table and lets the operator post them
 * again through the Repost callback. The constructor builds the table and buttons, then calls
 * refresh, which reloads every row from the inbox. repostSelected reads entry ids from the first
 * column and calls the callback for each. It then reloads the table, so posted entries drop out.
 */
#include "server/app/inbox_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QVBoxLayout>
#include <set>

namespace zt::app {
namespace {

// Items are made non-editable; setItem hands ownership of each one to the table.
QTableWidgetItem* cell(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

InboxDialog::InboxDialog(core::UploadInbox& inbox, Repost repost, QWidget* parent)
    : QDialog(parent), inbox_(inbox), repost_(std::move(repost)) {
  setWindowTitle(QStringLiteral("Gönderilemeyen Belgeler"));
  resize(820, 420);
  table_.setColumnCount(6);
  table_.setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Tarih"),
                                    QStringLiteral("Terminal"), QStringLiteral("Komut"),
                                    QStringLiteral("Deneme"), QStringLiteral("Hata")});
  table_.setSelectionBehavior(QAbstractItemView::SelectRows);
  table_.horizontalHeader()->setStretchLastSection(true);
  table_.verticalHeader()->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(&summary_, 1);
  buttons->addWidget(&refreshButton_);
  buttons->addWidget(&repostButton_);
  buttons->addWidget(&closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&table_);
  layout->addLayout(buttons);

  connect(&refreshButton_, &QPushButton::clicked, this, [this] { refresh(); });
  connect(&repostButton_, &QPushButton::clicked, this, [this] { repostSelected(); });
  connect(&closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  refresh();
}

void InboxDialog::refresh() {
  // Each call rereads the inbox and rebuilds all rows, so the table follows the inbox's current
  // failed list.
  const auto failed = inbox_.list(core::InboxState::Failed);
  table_.setRowCount(static_cast<int>(failed.size()));
  for (int row = 0; row < static_cast<int>(failed.size()); ++row) {
    const core::InboxEntry& e = failed[static_cast<std::size_t>(row)];
    table_.setItem(row, 0, cell(std::to_string(e.id)));
    table_.setItem(row, 1, cell(e.received));
    table_.setItem(row, 2, cell(e.peer));
    // The argument is appended after a space only when present: command "X" with argument "5"
    // shows "X 5", and with no argument shows "X".
    table_.setItem(row, 3, cell(e.argument.empty() ? e.command : e.command + " " + e.argument));
    table_.setItem(row, 4, cell(std::to_string(e.attempts)));
    table_.setItem(row, 5, cell(e.error));
    // The error cell's tooltip carries the entry's failedBatch text.
    table_.item(row, 5)->setToolTip(QString::fromStdString(e.failedBatch));
  }
  table_.resizeColumnsToContents();
  summary_.setText(QStringLiteral("%1 belge gönderilemedi").arg(failed.size()));
  // Reposting is disabled when the list is empty.
  repostButton_.setEnabled(!failed.empty());
}

int InboxDialog::repostSelected() {
  // A set keeps the row indexes unique and ascending.
  std::set<int> rows;
  for (const QModelIndex& index : table_.selectionModel()->selectedRows()) rows.insert(index.row());
  if (rows.empty()) {
    for (int row = 0; row < table_.rowCount(); ++row) rows.insert(row);
  }
  int posted = 0;
  QStringList errors;
  for (const int row : rows) {
    // The id comes from the No column's text; refresh waits until after the loop so row indexes
    // stay valid while posting.
    const std::int64_t id = table_.item(row, 0)->text().toLongLong();
    const std::string error = repost_(id);
    if (error.empty()) {
      ++posted;
    } else {
      errors << QStringLiteral("#%1: %2").arg(id).arg(QString::fromStdString(error));
    }
  }
  refresh();
  // Errors are collected one per line: ids 7 and 9 where 9 fails with "timeout" give posted 1 and
  // "#9: timeout". A hidden dialog shows no box and only returns the count.
  if (!errors.isEmpty() && isVisible()) {
    QMessageBox::warning(this, QStringLiteral("Hata"), errors.join(QStringLiteral("\n")));
  }
  return posted;
}

}  // namespace zt::app
