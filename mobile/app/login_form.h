#pragma once
// TloginFrm: the first screen. The administrator account of the settings file opens the
// administrator screen without touching the database; anyone else logs in as a staff member
// of the local database.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile::app {

class TloginFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TloginFrm(TerminalSession& session, QWidget* parent = nullptr);

  TZTEdit* uName() const { return uName_; }
  TZTEdit* pass() const { return pass_; }
  QCheckBox* binaIciCB() const { return binaIciCB_; }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

  // "Tamam": closes with Accepted when the administrator or a staff member logged in; else the
  // error box, and the form stays open. Database errors are shown by the general error handler.
  void tryLogin();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void loginAs(int kind);

  TerminalSession& session_;
  TerminalSettings settings_;
  TZTEdit* uName_;
  TZTEdit* pass_;
  QCheckBox* binaIciCB_;
  QPushButton* okBtn_;
  QPushButton* cancelBtn_;
};

}  // namespace zt::mobile::app
