#pragma once
// TveriGuncelleFrm: the main menu's data update screen. Refused while unsent documents exist;
// can delete the documents already sent and start from a new database file first.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"

namespace zt::mobile {
class TSendThread;
}

namespace zt::mobile::app {

class TveriGuncelleFrm : public TztMiniForm {
  Q_OBJECT

 public:
  // `upload` (may be null) is paused while the update runs.
  TveriGuncelleFrm(TerminalSession& session, TSendThread* upload, QWidget* parent = nullptr);

  QCheckBox* delEntegreCB() const { return delEntegreCB_; }
  QCheckBox* binaIciCB() const { return binaIciCB_; }
  QPushButton* updateButton() const { return updateBtn_; }
  QPushButton* closeButton() const { return closeBtn_; }
  QLabel* statusLabel() const { return statusLabel_; }

  // "Veri Güncelle": true when every step ran (messages were shown otherwise).
  bool runUpdate();

 private:
  TerminalSession& session_;
  TSendThread* upload_;
  QPushButton* updateBtn_;
  QCheckBox* delEntegreCB_;
  QCheckBox* binaIciCB_;
  QLabel* statusLabel_;
  QPushButton* closeBtn_;
};

}  // namespace zt::mobile::app
