/*
 * The data update screen: its two checkboxes become the options of runMenuDataUpdate, which runs
 * with the session's data module and the upload thread given at construction. While the update
 * runs, both buttons are disabled and the status label is shown under a StatusLabelScope tied to
 * the session's feedback. "Kapat" accepts the dialog.
 */
#include "mobile/app/data_update_form.h"

#include "mobile/app/error_handler.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/data_update.h"

namespace zt::mobile::app {

TveriGuncelleFrm::TveriGuncelleFrm(TerminalSession& session, TSendThread* upload, QWidget* parent)
    : TztMiniForm(parent), session_(session), upload_(upload) {
  setObjectName(QStringLiteral("veriGuncelleFrm"));
  setWindowTitle(QStringLiteral("Veri Güncelle"));

  auto* heading = place(new QLabel(QStringLiteral("Veri Güncelle"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));

  updateBtn_ = place(new QPushButton(QStringLiteral("Veri Güncelle"), this), 20, 44, 200, 50);
  updateBtn_->setObjectName(QStringLiteral("updateBtn"));
  updateBtn_->setFont(terminalFont(11, true));
  delEntegreCB_ =
      place(new QCheckBox(QStringLiteral("Entegre Edilenleri Sil"), this), 20, 108, 200, 24);
  delEntegreCB_->setObjectName(QStringLiteral("delEntegreCB"));
  binaIciCB_ = place(new QCheckBox(QStringLiteral("Bina İçi"), this), 20, 136, 200, 24);
  binaIciCB_->setObjectName(QStringLiteral("binaIciCB"));
  // "Bina İçi" is checked by default; "Entegre Edilenleri Sil" is not.
  binaIciCB_->setChecked(true);

  statusLabel_ = place(new QLabel(QStringLiteral("Bekliyor ..."), this), 10, 170, 220, 70);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Hidden until the first update is started.
  statusLabel_->hide();

  closeBtn_ = place(new QPushButton(QStringLiteral("Kapat"), this), 20, 250, 200, 44);
  closeBtn_->setObjectName(QStringLiteral("closeBtn"));

  connect(updateBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { runUpdate(); }); });
  connect(closeBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

bool TveriGuncelleFrm::runUpdate() {
  statusLabel_->show();
  // The scope lives until runUpdate returns, so it covers the whole update.
  StatusLabelScope status(session_.feedback, statusLabel_);
  updateBtn_->setEnabled(false);
  closeBtn_->setEnabled(false);
  MenuUpdateOptions options;
  options.deleteIntegrated = delEntegreCB_->isChecked();
  options.insideBuilding = binaIciCB_->isChecked();
  bool done = false;
  // The update runs in its own runGuarded call, so the lines below re-enable the buttons after it
  // returns; `done` stays false unless runMenuDataUpdate returned true.
  runGuarded(session_.dm, [&] { done = runMenuDataUpdate(session_.dm, options, upload_); });
  updateBtn_->setEnabled(true);
  closeBtn_->setEnabled(true);
  return done;
}

}  // namespace zt::mobile::app
