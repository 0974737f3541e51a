/*
 * The administrator screen, a fixed 240×320 widget with three tab pages: the server address
 * fields, the option check boxes and the two database buttons. Each time the screen is shown, its
 * fields are filled again from the settings file. SaveServerData writes them back and passes the
 * host and the port to the session's data module. Both database buttons go through
 * runDatabaseAction, which hides "Kaydet" and shows the status label while the action runs under
 * runGuarded. The database page must be built before the constructor connects createBtn_ and
 * updateBtn_, because those pointers stay null until buildDatabasePage has run.
 */
#include "mobile/app/admin_form.h"

#include <stdexcept>

#include "common/number_text.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/platform_shell.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/data_update.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile::app {
namespace {

// Puts the caption label on top and the edit 16 pixels below it. The server page places its four
// pairs 46 pixels apart (4, 50, 96, 142), so the pairs do not overlap. The object name lets the
// edit be found by name.
TZTEdit* addField(QWidget* page, const QString& caption, const char* name, int y) {
  place(new QLabel(caption, page), 6, y, 210, 16);
  auto* edit = place(new TZTEdit(page), 6, y + 16, 212, TZTEdit::kDefaultHeight);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QCheckBox* addOption(QWidget* page, const QString& caption, const char* name, int y) {
  auto* box = place(new QCheckBox(caption, page), 6, y, 212, 24);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Parses the trimmed text as a whole number and accepts only 1 to 65535. For example, " 8080 "
// gives 8080, while "0", "70000" and "abc" throw. The error message quotes the untrimmed text as
// it was typed. The range check comes first, so the cast to 16 bits loses nothing.
std::uint16_t portNumber(const QString& text) {
  const auto value = parseWholeNumber(utf8(text.trimmed()));
  if (!value || *value < 1 || *value > 65535) {
    throw std::invalid_argument("'" + utf8(text) + "' geçerli bir port numarası değil");
  }
  return static_cast<std::uint16_t>(*value);
}

}  // namespace

TadminFrm::TadminFrm(TerminalSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("adminFrm"));
  setWindowTitle(QStringLiteral("Admin Panel"));
  makeWhite(*this);
  setFixedSize(240, 320);

  auto* heading = place(new QLabel(QStringLiteral("Admin Paneli"), this), 0, 3, 240, 26);
  heading->setAlignment(Qt::AlignCenter);
  heading->setFont(terminalFont(12, true));

  // The three build calls fill the button and field pointers that the connections below and
  // loadServerData rely on.
  pages_ = place(new QTabWidget(this), 3, 32, 234, 222);
  pages_->setObjectName(QStringLiteral("pageControl"));
  pages_->addTab(buildServerPage(), QStringLiteral("Server"));
  pages_->addTab(buildOptionsPage(), QStringLiteral("Seçenekler"));
  pages_->addTab(buildDatabasePage(), QStringLiteral("Database"));
  pages_->setCurrentIndex(0);

  statusLabel_ = place(new QLabel(this), 6, 256, 228, 20);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->hide();

  closeBtn_ = place(new QPushButton(QStringLiteral("Kapat"), this), 3, 280, 80, 36);
  closeBtn_->setObjectName(QStringLiteral("closeBtn"));
  auto* keyboard = addKeyboardButton(*this);
  place(keyboard, 88, 282, 40, 32);
  saveBtn_ = place(new QPushButton(QStringLiteral("Kaydet"), this), 133, 280, 104, 36);
  saveBtn_->setObjectName(QStringLiteral("saveBtn"));

  connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
  // Whatever SaveServerData throws goes to runGuarded with the data module, including the port
  // error from portNumber.
  connect(saveBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { SaveServerData(); }); });
  // createBtn_ and updateBtn_ are valid here only because buildDatabasePage ran during the addTab
  // calls above.
  connect(createBtn_, &QPushButton::clicked, this,
          [this] { runDatabaseAction([this] { createDatabase(); }); });
  connect(updateBtn_, &QPushButton::clicked, this,
          [this] { runDatabaseAction([this] { rebuildDatabase(); }); });
}

// Pairs with EnterFullScreen in showEvent.
TadminFrm::~TadminFrm() {
  LeaveFullScreen(*this);
}

QWidget* TadminFrm::buildServerPage() {
  auto* page = new QWidget;
  ipEdit_ = addField(page, QStringLiteral("Server IP"), "ipEdit", 4);
  icipEdit_ = addField(page, QStringLiteral("Bina İçi IP"), "icipEdit", 50);
  portEdit_ = addField(page, QStringLiteral("Server Port"), "portEdit", 96);
  printIPEdit_ = addField(page, QStringLiteral("Printer Server IP"), "printIPEdit", 142);
  return page;
}

QWidget* TadminFrm::buildOptionsPage() {
  auto* page = new QWidget;
  btCB_ = addOption(page, QStringLiteral("Bluetooth Yazıcı"), "btCB", 10);
  snCB_ = addOption(page, QStringLiteral("Barkod Alanında Seri No"), "snCB", 40);
  osnCB_ = addOption(page, QStringLiteral("Online Seri No Kontrol"), "osnCB", 70);
  return page;
}

QWidget* TadminFrm::buildDatabasePage() {
  auto* page = new QWidget;
  createBtn_ = place(new QPushButton(QStringLiteral("Oluştur"), page), 16, 24, 196, 50);
  createBtn_->setObjectName(QStringLiteral("createBtn"));
  updateBtn_ = place(new QPushButton(QStringLiteral("Veri Güncelle"), page), 16, 96, 196, 50);
  updateBtn_->setObjectName(QStringLiteral("updateBtn"));
  return page;
}

// The fields are reloaded on every showing, so text edited but not saved in an earlier showing is
// replaced by the file's contents. Scaling and full screen are applied before the base class
// handles the event.
void TadminFrm::showEvent(QShowEvent* event) {
  loadServerData();
  scaleForScreen(*this);
  EnterFullScreen(*this);
  QWidget::showEvent(event);
}

void TadminFrm::loadServerData() {
  const ServerFields fields = readServerFields(session_.dm.settingsFile());
  ipEdit_->setText(QString::fromStdString(fields.ip));
  icipEdit_->setText(QString::fromStdString(fields.icip));
  portEdit_->setText(QString::fromStdString(fields.port));
  printIPEdit_->setText(QString::fromStdString(fields.printerIp));
  btCB_->setChecked(fields.bluetoothPrinter);
  snCB_->setChecked(fields.useBarkodSeriNo);
  osnCB_->setChecked(fields.onlineSeriNo);
}

// Order matters: the file is written with the texts as typed, and the host is set, before
// portNumber validates the port. A bad port therefore throws after the file and the host have
// already changed, and setPort is not reached.
void TadminFrm::SaveServerData() {
  ServerFields fields;
  fields.ip = utf8(ipEdit_->text());
  fields.icip = utf8(icipEdit_->text());
  fields.port = utf8(portEdit_->text());
  fields.printerIp = utf8(printIPEdit_->text());
  fields.bluetoothPrinter = btCB_->isChecked();
  fields.useBarkodSeriNo = snCB_->isChecked();
  fields.onlineSeriNo = osnCB_->isChecked();
  saveServerFields(session_.dm.settingsFile(), fields);
  session_.dm.setHost(fields.ip);
  session_.dm.setPort(portNumber(portEdit_->text()));
}

// The StatusLabelScope lives until the function returns, so it spans the whole action and is
// destroyed after the label is hidden again.
void TadminFrm::runDatabaseAction(const std::function<void()>& action) {
  saveBtn_->hide();
  statusLabel_->show();
  StatusLabelScope status(session_.feedback, statusLabel_);
  runGuarded(session_.dm, action);
  saveBtn_->show();
  statusLabel_->hide();
}

void TadminFrm::createDatabase() {
  TztDM& dm = session_.dm;
  // The main connection is closed before CreateDatabase writes at databasePath and is not reopened
  // here.
  dm.db().close();
  dm.feedback().showStatus("Database oluşturuluyor");
  CreateDatabase(dm.databasePath());
  dm.feedback().showStatus("Database oluşturuldu");
  ShowMessageBox(QStringLiteral("Bilgi"), QStringLiteral("Database Oluşturuldu"));
}

void TadminFrm::rebuildDatabase() {
  // The rebuild shows its own status texts and the closing "Bilgi" box. Unsent work in the old
  // file goes only when the administrator says so.
  RebuildOptions options;
  // Builds the question from the unsent documents. If unreadable is empty, it gives the count and
  // the module: for 3 and module "X" the text reads "Entegre Edilmemiş", "3 ADET X", "Var.
  // Güncellemede Silinecek". Otherwise it quotes the unreadable text. The AskConfirm answer is
  // returned to the rebuild.
  options.confirmLoss = [](const UnsentDocuments& unsent) {
    const std::string what =
        unsent.unreadable.empty()
            ? "Entegre Edilmemiş\r\r" + formatInteger(unsent.count) + " ADET " + unsent.module +
                  "\r\rVar. Güncellemede Silinecek"
            : "Database Okunamadı\r\n" + unsent.unreadable + "\r\nGüncellemede Silinecek";
    return AskConfirm(QStringLiteral("Danışma"), q(what + "\r\nEmin misiniz?"));
  };
  runFullRebuild(session_.dm, options);
}

}  // namespace zt::mobile::app
