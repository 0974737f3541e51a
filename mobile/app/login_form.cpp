/*
 * Runs the login screen. The constructor resets the session to an unknown user, tryLogin checks
 * the settings file's administrator first and the database staff only after that, and loginAs
 * records the kind, picks the host and accepts. Kind 1 is the administrator, 0 a staff member, and
 * -1 stays when the dialog is cancelled.
 */
#include "mobile/app/login_form.h"

#include <QLabel>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/platform_shell.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"

namespace zt::mobile::app {
TloginFrm::TloginFrm(TerminalSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("loginFrm"));
  setWindowTitle(QStringLiteral("Login"));
  makeWhite(*this);
  setFixedSize(240, 300);
  // Until a login succeeds, the session holds LoginKind -1 and the display name "Bilinmiyor",
  // which is what a cancelled dialog leaves behind.
  session_.login.LoginKind = -1;
  session_.login.UserDisplayName = "Bilinmiyor";
  settings_ = readTerminalSettings(session_.dm.settingsFile());

  addKeyboardButton(*this);
  auto* heading = place(new QLabel(QStringLiteral("Login"), this), 40, 3, 190, 24);
  heading->setFont(terminalFont(12, true));
  place(new QLabel(QStringLiteral("Programa giriş yapmak için "), this), 10, 38, 220, 18);
  place(new QLabel(QStringLiteral("gerekli bilgileri doldurun"), this), 10, 56, 220, 18);

  place(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 10, 88, 220, 18);
  uName_ = place(new TZTEdit(this), 10, 106, 220, TZTEdit::kDefaultHeight);
  uName_->setObjectName(QStringLiteral("uName"));
  place(new QLabel(QStringLiteral("Şifre"), this), 10, 140, 220, 18);
  pass_ = place(new TZTEdit(this), 10, 158, 220, TZTEdit::kDefaultHeight);
  pass_->setObjectName(QStringLiteral("pass"));
  pass_->setPasswordMode(true);

  binaIciCB_ = place(new QCheckBox(QStringLiteral("Bina İçi"), this), 10, 194, 220, 24);
  binaIciCB_->setObjectName(QStringLiteral("binaIciCB"));

  okBtn_ = place(new QPushButton(QStringLiteral("Tamam"), this), 10, 240, 105, 40);
  okBtn_->setObjectName(QStringLiteral("okBtn"));
  cancelBtn_ = place(new QPushButton(QStringLiteral("İptal"), this), 125, 240, 105, 40);
  cancelBtn_->setObjectName(QStringLiteral("cancelBtn"));
  // Enter in the fields is handled below; a default button would also press "Tamam" on the
  // user name's Enter (and log in twice on the password's).
  okBtn_->setAutoDefault(false);
  cancelBtn_->setAutoDefault(false);

  connect(okBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { tryLogin(); }); });
  // Cancelling also leaves the full screen that showEvent entered.
  connect(cancelBtn_, &QPushButton::clicked, this, [this] {
    reject();
    LeaveFullScreen(*this);
  });
  // Enter in the user name moves focus to the password; Enter in the password clicks "Tamam",
  // which runs the guarded login.
  connect(uName_->EditControl(), &QLineEdit::returnPressed, pass_,
          [this] { pass_->setFocus(Qt::OtherFocusReason); });
  connect(pass_->EditControl(), &QLineEdit::returnPressed, okBtn_, &QPushButton::click);
}

void TloginFrm::showEvent(QShowEvent* event) {
  // Settings are read again on each show, so changes to the settings file since construction apply
  // to the next login.
  settings_ = readTerminalSettings(session_.dm.settingsFile());
  scaleForScreen(*this);
  EnterFullScreen(*this);
  QDialog::showEvent(event);
  uName_->setFocus(Qt::OtherFocusReason);
}

void TloginFrm::tryLogin() {
  const std::string user = utf8(uName_->text());
  const std::string password = utf8(pass_->text());
  // The administrator check needs no database, so it works before any connection is opened.
  if (isAdministrator(settings_, user, password)) {
    loginAs(1);
    return;
  }

  TztDM& dm = session_.dm;
  // The standard database is opened on first need. An error from here or from LoginUser is thrown
  // on to the button's runGuarded wrapper.
  if (!dm.db().connected()) dm.openStandardDatabase();
  if (LoginUser(dm, session_.login, user, password) > 0) {
    dm.playOkSound();
    loginAs(0);
    return;
  }
  dm.playErrorSound();
  ShowMessageBox(QStringLiteral("Hata"),
                 QStringLiteral("Yanlış Kullanıcı Adı/şifresi\r\n\r\nKontrol Edip Tekrar Deneyin"));
}

void TloginFrm::loginAs(int kind) {
  session_.login.LoginKind = kind;
  // "Bina İçi" selects the settings' icip address for the host; otherwise ip is used.
  session_.dm.setHost(binaIciCB_->isChecked() ? settings_.icip : settings_.ip);
  accept();
}

}  // namespace zt::mobile::app
