/*
 * Builds the main menu window: five buttons, four of which pop up menus of actions, and date,
 * time, staff and battery labels that saatTimer_ refreshes once a second. On every show the form
 * goes full screen and disables each action that has no screen opener or that the program type
 * turns off. The show also posts kStartUploadEvent, so the background upload thread starts from
 * the event loop after the show has been handled. openScreen pauses that thread around the screens
 * that pause. shutDown is reached from both closeEvent and the destructor but does its work once:
 * it stops the timer, ends the upload thread and commits any open database transaction.
 */
#include "mobile/app/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "common/wire_date.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/platform_shell.h"
#include "mobile/app/terminal_look.h"
#include "mobile/core/turkish_formats.h"

namespace zt::mobile::app {
namespace {

// Posted to the form on every show; the upload starts when it arrives, after the form is up.
const QEvent::Type kStartUploadEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// Left-column caption: x 6, 62 wide, in the bold 9-point terminal font.
QLabel* addCaption(QWidget* form, const QString& text, int y) {
  auto* caption = place(new QLabel(text, form), 6, y, 62, 18);
  caption->setFont(terminalFont(9, true));
  return caption;
}

// Right-column value at x 70, 166 wide. Word wrap lets the 30-high staff and battery rows take two
// lines.
QLabel* addValue(QWidget* form, const char* name, int y, int height) {
  auto* value = place(new QLabel(form), 70, y, 166, height);
  value->setObjectName(QString::fromLatin1(name));
  value->setWordWrap(true);
  value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return value;
}

}  // namespace

TztMainForm::TztMainForm(TerminalSession& session, ScreenOpeners screens, MainFormOptions options,
                         QWidget* parent)
    : QWidget(parent),
      session_(session),
      screens_(std::move(screens)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("ztMainForm"));
  setWindowTitle(QStringLiteral("ZENTARO"));
  makeWhite(*this);
  setFixedSize(240, 320);
  // Both calls must come before the buttons. addMenuButton receives satisMenu_ and the other
  // menus, which stay null until buildMenus runs. buildMenus in turn looks every item up in
  // actions_, which buildActions fills.
  buildActions();
  buildMenus();

  auto* heading = place(new QLabel(QStringLiteral("ZENTARO"), this), 0, 0, 240, 28);
  heading->setAlignment(Qt::AlignCenter);
  heading->setFont(terminalFont(12, true));

  faturaBtn_ =
      addMenuButton(QStringLiteral("Faturalar"), "faturaBtn", satisMenu_, QRect(6, 32, 111, 60));
  siparisBtn_ = addMenuButton(QStringLiteral("Siparişler"), "siparisBtn", siparisMenu_,
                              QRect(123, 32, 111, 60));
  // The caption breaks into two lines on the button.
  depoBtn_ = addMenuButton(QStringLiteral("   Depo\n  İşlemleri"), "depoBtn", depoMenu_,
                           QRect(6, 98, 111, 60));
  tahsilatBtn_ =
      addMenuButton(QStringLiteral("Tahsilat"), "tahsilatBtn", nullptr, QRect(123, 98, 111, 60));
  // Tahsilat gets a null menu, so addMenuButton connects nothing for it; its click opens its
  // screen directly under the kTahsilatButton name.
  connect(tahsilatBtn_, &QPushButton::clicked, this, [this] { openScreen(kTahsilatButton); });
  raporBtn_ =
      addMenuButton(QStringLiteral("Raporlar"), "raporBtn", raporMenu_, QRect(6, 164, 228, 46));

  addCaption(this, QStringLiteral("Bugün"), 218);
  trhLabel_ = addValue(this, "trhLabel", 218, 18);
  addCaption(this, QStringLiteral("Saat"), 238);
  saatLabel_ = addValue(this, "saatLabel", 238, 18);
  addCaption(this, QStringLiteral("Personel"), 258);
  personelLabel_ = addValue(this, "personelLabel", 258, 30);
  addCaption(this, QStringLiteral("Batarya"), 290);
  bataryaLabel_ = addValue(this, "bataryaLabel", 290, 30);

  trhLabel_->setText(QString::fromStdString(formatShortDate(wire::nowLocal())));
  saatTimer_.setObjectName(QStringLiteral("saatTimer"));
  saatTimer_.setInterval(1000);
  connect(&saatTimer_, &QTimer::timeout, this, &TztMainForm::updateClock);
  // Filled once before the timer starts so the labels are not blank for the first second. The
  // interval is 1000 ms.
  updateClock();
  saatTimer_.start();
}

TztMainForm::~TztMainForm() {
  // Runs shutDown even when the form was never closed. After closeEvent has run it, the shutDown_
  // flag makes this call do nothing.
  shutDown();
}

QPushButton* TztMainForm::addMenuButton(const QString& caption, const char* name, QMenu* menu,
                                        QRect where) {
  auto* button =
      place(new QPushButton(caption, this), where.x(), where.y(), where.width(), where.height());
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(terminalFont(11, true));
  // With a null menu no click handler is connected here, and the caller connects its own.
  if (menu != nullptr) {
    // The menu opens with its top left corner at the button's bottom left corner.
    connect(button, &QPushButton::clicked, this,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
  }
  return button;
}

QAction* TztMainForm::action(std::string_view name) const {
  const auto found = actions_.find(name);
  // Unknown names give nullptr, and buildMenus passes that result to QMenu::addAction unchecked.
  return found == actions_.end() ? nullptr : found->second;
}

// Runs on every show, so the program type is reapplied and a start event is posted each time.
// startUpload still creates the thread only once.
void TztMainForm::showEvent(QShowEvent* event) {
  scaleForScreen(*this);
  EnterFullScreen(*this);
  QWidget::showEvent(event);
  applyProgramType();
  SetTurkishFormats();
  // Written without the online mark here; the next updateClock tick adds it.
  personelLabel_->setText(QString::fromStdString(session_.login.UserDisplayName));
  QCoreApplication::postEvent(this, new QEvent(kStartUploadEvent));
}

void TztMainForm::applyProgramType() {
  // An action is enabled only when screens_ has an opener for it and the program type does not
  // list it. For example, a name present in screens_ but also in off is disabled.
  const auto off = disabledByProgramType(session_.login.ProgramType);
  const auto available = [&](std::string_view name) {
    return screens_.contains(name) && !off.contains(name);
  };
  for (const auto& [name, action] : actions_) action->setEnabled(available(name));
  tahsilatBtn_->setEnabled(available(kTahsilatButton));
}

void TztMainForm::customEvent(QEvent* event) {
  if (event->type() != kStartUploadEvent) {
    QWidget::customEvent(event);
    return;
  }
  // Lets events still pending from the show be handled before the upload thread is created.
  QCoreApplication::processEvents();
  runGuarded(session_.dm, [this] { startUpload(); });
}

void TztMainForm::startUpload() {
  // Nothing starts when the options turn the upload off, when a thread already exists, or once
  // shutDown has run.
  if (!options_.startUpload || upload_ || shutDown_) return;
  upload_ = std::make_unique<TSendThread>(session_.dm, options_.uploadTiming);
  upload_->start();
}

void TztMainForm::updateClock() {
  const wire::CivilDateTime now = wire::nowLocal();
  trhLabel_->setText(QString::fromStdString(formatShortDate(now)));
  saatLabel_->setText(QString::fromStdString(formatTime(now)));
  // The battery is read from options_.powerSupplyRoot on every tick.
  const auto battery = platform::readBatteryStatus(options_.powerSupplyRoot);
  bataryaLabel_->setText(QString::fromStdString(platform::batteryText(battery)));
  // The connection state is asked for again each second, so the mark follows it.
  const char* mark = session_.dm.online() ? " ( Online )" : " ( Offline )";
  personelLabel_->setText(QString::fromStdString(session_.login.UserDisplayName + mark));
}

void TztMainForm::OnExit() {
  if (AskConfirm(QStringLiteral("Danışma"),
                 QStringLiteral("Programdan Çıkmak İstediğinizden\r\nEmin misiniz?"))) {
    // close() leads to closeEvent, and that runs shutDown.
    close();
  }
}

void TztMainForm::openScreen(std::string_view name) {
  const auto opener = screens_.find(name);
  // An unknown name does nothing. Actions without an opener are already disabled by
  // applyProgramType.
  if (opener == screens_.end()) return;
  // kTahsilatButton has no MenuActionDef. Every other name must be one that menuAction knows.
  const MenuActionDef* def = name == kTahsilatButton ? nullptr : &menuAction(name);
  const bool pauses = def == nullptr || def->pauses;  // the collections screen pauses too
  TSendThread* upload = upload_.get();
  // The pause brackets the opener call, so it lasts as long as the opener takes to return. A def
  // with pauses false leaves the upload running, and with no thread yet there is nothing to pause.
  if (pauses && upload != nullptr) upload->setPaused(true);
  runGuarded(session_.dm, [&] { opener->second(ScreenRequest{this, def, upload}); });
  if (pauses && upload != nullptr) upload->setPaused(false);
}

void TztMainForm::closeEvent(QCloseEvent* event) {
  shutDown();
  QWidget::closeEvent(event);
}

void TztMainForm::shutDown() {
  // A second call returns at once, so closing and then destroying the form shuts down once.
  if (shutDown_) return;
  shutDown_ = true;
  saatTimer_.stop();
  // Waited for before the commit below, so no upload work runs while the open transaction is
  // committed.
  if (upload_) upload_->terminateAndWait();
  runGuarded(session_.dm, [this] {
    LocalDatabase& db = session_.dm.db();
    // The database lock is held across both the inTransaction check and the commit.
    auto guard = db.lock();
    if (db.inTransaction()) db.commit();
  });
  LeaveFullScreen(*this);
}

}  // namespace zt::mobile::app
