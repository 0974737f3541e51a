/*
 * Four dialogs for vehicle loadings: the list of open loadings, the header editor for one loading,
 * the goods of one loading, and a document number prompt. The list form opens the header editor
 * for Ekle and Düzelt and the goods form for Detay or Enter, and it reads the list again from the
 * database after each accepted change. The goods form asks TbelgeNoFrm for a number, fetches that
 * delivery document from the server in the background and opens TaracUrunYukleFrm on it. Lists
 * pass their keys to the owning form's eventFilter, and each return from a child dialog ends in
 * backToList.
 */
#include "mobile/app/vehicle_loading_forms.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "mobile/app/background_work.h"
#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/terminal_look.h"
#include "mobile/app/vehicle_goods_form.h"
#include "mobile/operations/delivery_document.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/vehicle_loading.h"

namespace zt::mobile::app {
namespace {

// Widths are applied to columns 0, 1, 2 and so on, in order. The parent is installed as the event
// filter, so `parent` must be the form whose eventFilter handles this list's keys.
QTreeWidget* addList(QWidget* parent, const char* name, const QStringList& columns,
                     std::initializer_list<int> widths, int x, int y, int width, int height) {
  auto* list = place(new QTreeWidget(parent), x, y, width, height);
  list->setObjectName(QString::fromLatin1(name));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(columns);
  int column = 0;
  for (const int w : widths) list->setColumnWidth(column++, w);
  list->installEventFilter(parent);
  return list;
}

// Every form's heading sits at the same spot, bold at 10 points.
QLabel* addCaption(QWidget* form, const QString& text) {
  auto* caption = place(new QLabel(text, form), 36, 2, 198, 20);
  caption->setFont(terminalFont(10, true));
  return caption;
}

// The key of a list that the forms act on, or 0.
int listKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return 0;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Return and the keypad's Enter both come back as Key_Return, so one switch case serves both.
  // Any other key press returns its own key code.
  return isEnter(*key) ? Qt::Key_Return : key->key();
}

// After a dialog or a box the form takes the keys again, also where the platform does not hand
// the activation back by itself.
void backToList(QWidget& form, QTreeWidget& list) {
  form.activateWindow();
  list.setFocus(Qt::OtherFocusReason);
}

}  // namespace

// --- Araç Yüklemeleri -------------------------------------------------------------------------

TaracYuklemeListFrm::TaracYuklemeListFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("aracYuklemeListFrm"));
  setWindowTitle(QStringLiteral("Araç Yüklemeleri"));
  addCaption(this, QStringLiteral("Araç Yüklemeleri"));
  yuklemeList_ =
      addList(this, "yuklemeList",
              {QStringLiteral("Şoför"), QStringLiteral("Plaka"), QStringLiteral("Cep Tel")},
              {90, 70, 70}, 4, 26, 232, 200);
  ekleBtn_ = addButton(this, QStringLiteral("Ekle"), "ekleBtn", 2, 232, 76, 32);
  duzeltBtn_ = addButton(this, QStringLiteral("Düzelt"), "duzeltBtn", 82, 232, 76, 32);
  silBtn_ = addButton(this, QStringLiteral("Sil"), "silBtn", 162, 232, 76, 32);
  detayBtn_ = addButton(this, QStringLiteral("Detay"), "detayBtn", 2, 270, 76, 32);
  gonderBtn_ = addButton(this, QStringLiteral("Gönder"), "gonderBtn", 82, 270, 76, 32);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 162, 270, 76, 32);
  connect(ekleBtn_, &QPushButton::clicked, this, [this] { addLoading(); });
  connect(duzeltBtn_, &QPushButton::clicked, this, [this] { editSelected(); });
  connect(silBtn_, &QPushButton::clicked, this, [this] { deleteSelected(); });
  connect(detayBtn_, &QPushButton::clicked, this, [this] { showGoods(); });
  connect(gonderBtn_, &QPushButton::clicked, this, [this] { closeSelected(); });
  // Kapat closes with accept; openVehicleLoadings does not look at the result.
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
  runGuarded(session_.dm, [this] { fill(); });
}

void TaracYuklemeListFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  yuklemeList_->setFocus(Qt::OtherFocusReason);
}

// Reads the loading ID that fill stored in column 0's UserRole.
std::optional<std::int64_t> TaracYuklemeListFrm::selectedId() const {
  const QTreeWidgetItem* item = yuklemeList_->currentItem();
  if (item == nullptr) return std::nullopt;
  return item->data(0, Qt::UserRole).toLongLong();
}

void TaracYuklemeListFrm::fill(std::optional<std::int64_t> select) {
  // The selection to restore: an explicit `select` wins, otherwise the ID that was selected before
  // the clear.
  const std::optional<std::int64_t> keep = select ? select : selectedId();
  // The row number is kept as well, for when the kept ID is no longer among the loadings that are
  // read back.
  const int keptRow = yuklemeList_->currentIndex().row();
  yuklemeList_->clear();
  QTreeWidgetItem* current = nullptr;
  for (const ops::LoadingHeader& loading : ops::readOpenLoadings(session_.dm.db())) {
    auto* item = new QTreeWidgetItem(yuklemeList_);
    item->setText(0, q(loading.sofor));
    item->setText(1, q(loading.plaka));
    item->setText(2, q(loading.cepTel));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(loading.id));
    if (keep && *keep == loading.id) current = item;
  }
  const int rows = yuklemeList_->topLevelItemCount();
  // Fallback by row. For example, with rows 0 to 4 and row 4 selected, if that loading is gone
  // then 4 rows remain and clamp(4, 0, 3) selects row 3. A keptRow of -1 (nothing current) clamps
  // to row 0.
  if (current == nullptr && rows > 0) {
    current = yuklemeList_->topLevelItem(std::clamp(keptRow, 0, rows - 1));
  }
  if (current != nullptr) yuklemeList_->setCurrentItem(current);
}

void TaracYuklemeListFrm::addLoading() {
  TaracYuklemeBilgiFrm dialog(session_, ops::kNewLoading, this);
  // Only an accepted dialog refreshes the list; fill(dialog.id()) selects the loading by the ID
  // that the dialog's save stored.
  if (dialog.exec() == QDialog::Accepted) runGuarded(session_.dm, [&] { fill(dialog.id()); });
  backToList(*this, *yuklemeList_);
}

void TaracYuklemeListFrm::editSelected() {
  const std::optional<std::int64_t> id = selectedId();
  if (!id) return;
  TaracYuklemeBilgiFrm dialog(session_, *id, this);
  // Editing keeps the same ID, so the edited row stays selected after the re-read.
  if (dialog.exec() == QDialog::Accepted) runGuarded(session_.dm, [&] { fill(*id); });
  backToList(*this, *yuklemeList_);
}

void TaracYuklemeListFrm::deleteSelected() {
  const std::optional<std::int64_t> id = selectedId();
  if (!id) return;
  // A declined question returns at once: the list is not re-read and focus is not reset.
  if (!AskConfirm(QStringLiteral("Danışma"), q(ops::kDeleteLoadingQuestion))) return;
  runGuarded(session_.dm, [&] {
    ops::deleteLoading(session_.dm.db(), *id);
    // With no `select`, the deleted ID is not found, so the row fallback puts the selection on the
    // loading that took its place.
    fill();
  });
  backToList(*this, *yuklemeList_);
}

void TaracYuklemeListFrm::showGoods() {
  const std::optional<std::int64_t> id = selectedId();
  if (!id) return;
  TaracYukBilgiFrm goods(session_, *id, this);
  // The goods dialog's result is ignored, and the loading list is not read again afterwards.
  goods.exec();
  backToList(*this, *yuklemeList_);
}

void TaracYuklemeListFrm::closeSelected() {
  const std::optional<std::int64_t> id = selectedId();
  if (!id) return;
  if (!AskConfirm(QStringLiteral("Danışma"), q(ops::kCloseLoadingQuestion))) return;
  runGuarded(session_.dm, [&] {
    // The loading is stamped with the current local time. The re-read then keeps it selected if it
    // is still listed, and falls back to the same row otherwise.
    ops::closeLoading(session_.dm.db(), *id, wire::nowLocal());
    fill();
  });
  backToList(*this, *yuklemeList_);
}

bool TaracYuklemeListFrm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on yuklemeList_ are taken here. Each handled key is consumed by returning
  // true; everything else goes to the base filter.
  if (watched == yuklemeList_) {
    switch (listKey(event)) {
      case Qt::Key_Insert:
        addLoading();
        return true;
      case Qt::Key_Return:
        showGoods();
        return true;
      case Qt::Key_Delete:
        deleteSelected();
        return true;
      default:
        break;
    }
  }
  return TztMiniForm::eventFilter(watched, event);
}

// --- Araç Yükleme Bilgileri -------------------------------------------------------------------

TaracYuklemeBilgiFrm::TaracYuklemeBilgiFrm(TerminalSession& session, std::int64_t id,
                                           QWidget* parent)
    : TztMiniForm(parent), session_(session), id_(id) {
  setObjectName(QStringLiteral("aracYuklemeBilgiFrm"));
  setWindowTitle(QStringLiteral("Araç Yükleme Bilgileri"));
  addCaption(this, QStringLiteral("Araç Yükleme Bilgileri"));
  soforEdit_ = addCaptionedEdit(this, QStringLiteral("Şoför"), "soforEdit", 6, 32, 228);
  plakaEdit_ = addCaptionedEdit(this, QStringLiteral("Plaka"), "plakaEdit", 6, 80, 228);
  cepTelEdit_ = addCaptionedEdit(this, QStringLiteral("Cep Tel."), "cepTelEdit", 6, 128, 228);
  kaydetBtn_ = addButton(this, QStringLiteral("Kaydet"), "kaydetBtn", 6, 262, 110, 40);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 124, 262, 110, 40);

  // Enter walks from Şoför to Plaka to Cep Tel., and Enter in the last field saves.
  connect(soforEdit_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { plakaEdit_->EditControl()->setFocus(Qt::TabFocusReason); });
  connect(plakaEdit_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { cepTelEdit_->EditControl()->setFocus(Qt::TabFocusReason); });
  connect(cepTelEdit_->EditControl(), &QLineEdit::returnPressed, this, [this] { save(); });
  connect(kaydetBtn_, &QPushButton::clicked, this, [this] { save(); });
  connect(iptalBtn_, &QPushButton::clicked, this, &QDialog::reject);

  // A new loading starts with empty fields. An existing one whose header is not found also stays
  // empty.
  if (id_ != ops::kNewLoading) {
    runGuarded(session_.dm, [this] {
      if (const auto header = ops::readLoadingHeader(session_.dm.db(), id_)) {
        soforEdit_->setText(q(header->sofor));
        plakaEdit_->setText(q(header->plaka));
        cepTelEdit_->setText(q(header->cepTel));
      }
    });
  }
}

void TaracYuklemeBilgiFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  soforEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
  // The driver's text is selected, so typing replaces an existing name.
  soforEdit_->EditControl()->selectAll();
}

bool TaracYuklemeBilgiFrm::save() {
  // Each field is trimmed before it is stored; for a new loading, id_ is still kNewLoading here.
  const ops::LoadingHeader header{id_, ops::trimmedValue(utf8(soforEdit_->text())),
                                  ops::trimmedValue(utf8(plakaEdit_->text())),
                                  ops::trimmedValue(utf8(cepTelEdit_->text()))};
  const bool saved =
      runGuarded(session_.dm, [&] { id_ = ops::saveLoadingHeader(session_.dm.db(), header); });
  if (saved) accept();
  return saved;
}

// --- AraçYük Bilgileri ------------------------------------------------------------------------

TaracYukBilgiFrm::TaracYukBilgiFrm(TerminalSession& session, std::int64_t id, QWidget* parent)
    : TztMiniForm(parent), session_(session), id_(id) {
  setObjectName(QStringLiteral("aracYukBilgiFrm"));
  setWindowTitle(QStringLiteral("AraçYük Bilgileri"));
  addCaption(this, QStringLiteral("AraçYük Bilgileri"));
  place(new QLabel(QStringLiteral("Plaka"), this), 4, 26, 50, 20);
  plakaLabel_ = place(new QLabel(this), 56, 26, 180, 20);
  plakaLabel_->setObjectName(QStringLiteral("plakaLabel"));
  plakaLabel_->setFont(terminalFont(10, true));
  urunList_ = addList(this, "urunList",
                      {QStringLiteral("Müşteri"), QStringLiteral("Ürün"), QStringLiteral("Miktar")},
                      {80, 100, 50}, 4, 50, 232, 210);
  ekleBtn_ = addButton(this, QStringLiteral("Ekle"), "ekleBtn", 2, 268, 76, 34);
  silBtn_ = addButton(this, QStringLiteral("Sil"), "silBtn", 82, 268, 76, 34);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 162, 268, 76, 34);
  // Goods leave a loading only with the whole loading: a loaded row is not taken back alone.
  silBtn_->setEnabled(false);
  connect(ekleBtn_, &QPushButton::clicked, this, [this] { addFromDocument(); });
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
  // The first read of the plate and goods runs inside runGuarded.
  runGuarded(session_.dm, [this] { fill(); });
}

void TaracYukBilgiFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  urunList_->setFocus(Qt::OtherFocusReason);
}

void TaracYukBilgiFrm::fill() {
  // Reads the plate and goods for id_ again on every call. The quantity is right-aligned so that
  // the numbers line up.
  plakaLabel_->setText(q(ops::loadingPlate(session_.dm.db(), id_)));
  urunList_->clear();
  for (const ops::LoadedGoods& goods : ops::readLoadedGoods(session_.dm.db(), id_)) {
    auto* item = new QTreeWidgetItem(urunList_);
    item->setText(0, q(goods.musteri));
    item->setText(1, q(goods.urun));
    item->setText(2, q(ops::formatPattern(goods.miktar, "#,#0.#0")));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // After the clear, the first row is made current again when there is any row.
  if (urunList_->topLevelItemCount() > 0) urunList_->setCurrentItem(urunList_->topLevelItem(0));
}

void TaracYukBilgiFrm::addFromDocument() {
  const std::optional<std::string> number = TbelgeNoFrm::ask(this);
  // Both cancel and a blank number end here, with focus back on the list.
  if (!number) {
    backToList(*this, *urunList_);
    return;
  }
  // The server is asked on a thread of its own and with no database lock held: the upload
  // thread goes on meanwhile and the screen keeps painting.
  const ServerAddress server = session_.dm.server();
  const ConnectionLimits limits = interactiveLimits(session_.dm.limits());
  ops::DeliveryAnswer answer;
  // The lambda writes `answer` by reference, and `answer` is read right after this call. That
  // requires runInBackground to return only once the work has finished.
  runInBackground(this, QStringLiteral("Belge Alınıyor..."), [&](const ProgressText&) {
    answer = ops::askDeliveryDocument(server, limits, *number);
  });
  const std::optional<ops::DeliveryDocument> document =
      ops::reportDeliveryAnswer(session_.dm, std::move(answer));
  if (document) {
    bool accepted = false;
    // The loading dialog is built and run inside runGuarded. `accepted` stays false unless the
    // dialog ended with OK.
    runGuarded(session_.dm, [&] {
      TaracUrunYukleFrm loading(session_, *document, id_, this);
      accepted = loading.exec() == QDialog::Accepted;
    });
    // Only an accepted loading reads the goods list again.
    if (accepted) runGuarded(session_.dm, [this] { fill(); });
  }
  backToList(*this, *urunList_);
}

bool TaracYukBilgiFrm::eventFilter(QObject* watched, QEvent* event) {
  // Only Insert is taken on urunList_; every other key goes on to the base filter.
  if (watched == urunList_ && listKey(event) == Qt::Key_Insert) {
    addFromDocument();
    return true;
  }
  return TztMiniForm::eventFilter(watched, event);
}

// --- Belge Nosu -------------------------------------------------------------------------------

TbelgeNoFrm::TbelgeNoFrm(QWidget* parent) : TztMiniForm(parent) {
  setObjectName(QStringLiteral("belgeNoFrm"));
  setWindowTitle(QStringLiteral("Belge Nosu"));
  addCaption(this, QStringLiteral("Belge Nosu"));
  belgeNoEdit_ = addCaptionedEdit(this, QStringLiteral("Belge No"), "belgeNoEdit", 6, 40, 228);
  tamamBtn_ = addButton(this, QStringLiteral("Tamam"), "tamamBtn", 6, 262, 110, 40);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 124, 262, 110, 40);
  // Enter in the field accepts just as Tamam does; ask reads the text after exec returns.
  connect(belgeNoEdit_->EditControl(), &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(tamamBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(iptalBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TbelgeNoFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  belgeNoEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
}

std::optional<std::string> TbelgeNoFrm::ask(QWidget* parent) {
  TbelgeNoFrm dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Trimmed, so a number made only of spaces counts as empty and gives nullopt, just like a
  // cancel.
  std::string number = ops::trimmedValue(utf8(dialog.belgeNoEdit_->text()));
  if (number.empty()) return std::nullopt;
  return number;
}

void openVehicleLoadings(TerminalSession& session, QWidget* parent) {
  TaracYuklemeListFrm form(session, parent);
  // Modal: returns once the list dialog is closed.
  form.exec();
}

}  // namespace zt::mobile::app
