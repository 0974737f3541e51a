#pragma once
// "Gönderilemeyen Belgeler": the uploads whose posting failed, as the inbox keeps them, with
// the error of each; the operator posts the chosen ones again once the cause is fixed.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <functional>

#include "server/core/upload_inbox.h"

namespace zt::app {

class InboxDialog : public QDialog {
  Q_OBJECT

 public:
  // `repost` posts one failed entry again and returns the error text, empty when it was posted.
  using Repost = std::function<std::string(std::int64_t id)>;

  InboxDialog(core::UploadInbox& inbox, Repost repost, QWidget* parent = nullptr);

  // Reads the failed uploads again.
  void refresh();
  QTableWidget* table() { return &table_; }
  // Posts the selected rows again (every row when none is selected) and refreshes; returns how
  // many were posted.
  int repostSelected();

 private:
  core::UploadInbox& inbox_;
  Repost repost_;
  QTableWidget table_;
  QLabel summary_;
  QPushButton repostButton_{QStringLiteral("Tekrar Gönder")};
  QPushButton refreshButton_{QStringLiteral("Yenile")};
  QPushButton closeButton_{QStringLiteral("Kapat")};
};

}  // namespace zt::app
