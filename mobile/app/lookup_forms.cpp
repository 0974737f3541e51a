/*
 * Builds three modal screens over the session's local database (a warehouse stock list, a one-item
 * price view that can print one label, and a label list) plus a date-and-time filter dialog that
 * the label list opens. Each screen places its widgets at fixed pixel positions through place,
 * addEdit and addList, then connects buttons and Enter in the barcode fields to member actions.
 * Database work in the three session screens runs inside runGuarded with the session's dm. The
 * label list keeps its rows in an ops::LabelList and rebuilds the visible tree from it after every
 * change through showRows. The three open functions create their form on the stack and run it with
 * exec, so it exists only while shown.
 */
#include "mobile/app/lookup_forms.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "mobile/app/error_handler.h"
#include "mobile/app/message_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/app/stock_choice_form.h"
#include "mobile/app/terminal_look.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/unit_lookup.h"
#include "mobile/printing/warehouse_print.h"

namespace zt::mobile::app {
namespace {

// Creates a TZTEdit owned by parent, two pixels shorter than TZTEdit::kDefaultHeight, and gives it
// the object name passed in.
TZTEdit* addEdit(QWidget* parent, const char* name, int x, int y, int width) {
  auto* edit = place(new TZTEdit(parent), x, y, width, TZTEdit::kDefaultHeight - 2);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Widths are applied to columns in order from column 0; with root decoration off the flat rows
// carry no expand indent.
QTreeWidget* addList(QWidget* parent, const char* name, const QStringList& columns,
                     std::initializer_list<int> widths, int x, int y, int width, int height) {
  auto* list = place(new QTreeWidget(parent), x, y, width, height);
  list->setObjectName(QString::fromLatin1(name));
  list->setRootIsDecorated(false);
  list->setHeaderLabels(columns);
  int column = 0;
  for (const int w : widths) list->setColumnWidth(column++, w);
  return list;
}

// Reads the settings file on every call, so each form starts with the saved printer address; edits
// made in a form's field are not written back here.
QString printerIp(TztDM& dm) {
  return q(readTerminalSettings(dm.settingsFile()).printerIp);
}

}  // namespace

// --- Depo Durumu ------------------------------------------------------------------------------

TdepoDurumuFrm::TdepoDurumuFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("depoDurumuFrm"));
  setWindowTitle(QStringLiteral("Depo Durumu"));
  baslik_ = place(new QLabel(QStringLiteral("Zentaro Depo durumu"), this), 36, 3, 198, 22);
  baslik_->setObjectName(QStringLiteral("baslik"));
  baslik_->setFont(terminalFont(11, true));
  depoList_ = addList(this, "depoList",
                      {QStringLiteral("Depo"), QStringLiteral("Birim"), QStringLiteral("Cinsi"),
                       QStringLiteral("Kodu")},
                      {56, 40, 90, 60}, 2, 28, 236, 240);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 82, 272, 76, 32);
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
  // The list is filled once, during construction; the form has no refresh, so a new count needs
  // the screen reopened.
  runGuarded(session_.dm, [this] { fill(); });
}

// Rebuilds the tree from warehouseStatus for the user's DEPOID; the quantity goes to column 0,
// formatted with "#,#0.#0" and right-aligned, the unit, name and code to columns 1 to 3.
void TdepoDurumuFrm::fill() {
  depoList_->clear();
  for (const ops::WarehouseStockRow& row :
       ops::warehouseStatus(session_.dm.db(), session_.login.UserRights.DEPOID)) {
    auto* item = new QTreeWidgetItem(depoList_);
    item->setText(0, q(ops::formatPattern(row.depo, "#,#0.#0")));
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(1, q(row.birimAdi));
    item->setText(2, q(row.cinsi));
    item->setText(3, q(row.stokKodu));
  }
  // topLevelItem(0) is null on an empty list, so the first row is selected only when rows exist.
  if (depoList_->topLevelItemCount() > 0) {
    depoList_->setCurrentItem(depoList_->topLevelItem(0));
  }
}

// Focus goes to the list after showing so the arrow keys move through it at once.
void TdepoDurumuFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  depoList_->setFocus(Qt::OtherFocusReason);
}

// --- FiyatGör ---------------------------------------------------------------------------------

TfiyatGorFrm::TfiyatGorFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("fiyatGorFrm"));
  setWindowTitle(QStringLiteral("FiyatGör"));
  auto* heading = place(new QLabel(QStringLiteral("FiyatGör"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));
  place(new QLabel(QStringLiteral("Barkod"), this), 4, 28, 70, 22);
  bKodEdit_ = addEdit(this, "bKodEdit", 78, 27, 158);

  // kCaptions, kNames and values_ are parallel: index 0 is sKodu through index 6 depo, matching
  // the accessors in the header, and all three must keep seven entries.
  static constexpr const char* kCaptions[] = {"S. Kodu", "Cinsi",          "Birimi", "Satış F.",
                                              "KDV",     "KDV D. Sat. F.", "Depo"};
  static constexpr const char* kNames[] = {"sKodu", "cinsi",    "birimi", "satisF",
                                           "kdv",   "kdvDSatF", "depo"};
  // Rows start at 56 and step 24; after seven rows y is 56 + 7 * 24 = 224, so the printer line
  // lands at 226.
  int y = 56;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    place(new QLabel(QString::fromUtf8(kCaptions[i]), this), 4, y, 84, 22);
    values_[i] = place(new QLabel(this), 90, y, 146, 22);
    values_[i]->setObjectName(QString::fromLatin1(kNames[i]));
    values_[i]->setFont(terminalFont(9, true));
    y += 24;
  }
  place(new QLabel(QStringLiteral("Printer Server IP"), this), 4, y + 2, 110, 22);
  printIPEdit_ = addEdit(this, "printIPEdit", 112, y + 1, 124);
  printIPEdit_->setText(printerIp(session_.dm));

  etiketBtn_ = addButton(this, QStringLiteral("Etiket Yazdır"), "etiketBtn", 4, 272, 112, 32);
  // Stays disabled until lookUp finds an item and sets shownUnit_.
  etiketBtn_->setEnabled(false);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 124, 272, 112, 32);

  // Enter in the inner line edit of the barcode field starts the lookup.
  connect(bKodEdit_->EditControl(), &QLineEdit::returnPressed, this,
          [this] { runGuarded(session_.dm, [this] { lookUp(); }); });
  connect(etiketBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { printLabel(); }); });
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfiyatGorFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  bKodEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
}

// Selecting all lets the next scan replace the old code instead of being appended to it.
void TfiyatGorFrm::focusCode() {
  bKodEdit_->EditControl()->setFocus(Qt::OtherFocusReason);
  bKodEdit_->EditControl()->selectAll();
}

// Old values, the button and shownUnit_ are cleared before the query, so a lookup that fails or
// throws leaves no earlier unit to print.
void TfiyatGorFrm::lookUp() {
  for (QLabel* value : values_) value->clear();
  etiketBtn_->setEnabled(false);
  shownUnit_.reset();
  focusCode();
  const auto item =
      ops::lookUpPrice(session_.dm.db(), utf8(bKodEdit_->text()), session_.login.UserRights.DEPOID);
  // A missing item is reported in the cinsi label and the label button stays disabled.
  if (!item) {
    cinsi()->setText(QStringLiteral("Ürün Bulunamadı"));
    return;
  }
  const ops::PriceTexts texts = ops::priceTexts(*item);
  sKodu()->setText(q(texts.sKodu));
  cinsi()->setText(q(texts.cinsi));
  birimi()->setText(q(texts.birimi));
  satisF()->setText(q(texts.satisF));
  kdv()->setText(q(texts.kdv));
  kdvDSatF()->setText(q(texts.kdvDSatF));
  depo()->setText(q(texts.depo));
  // shownUnit_ is what printLabel prints, so it is set only after every text has been filled.
  shownUnit_ = item->unitKartNo;
  etiketBtn_->setEnabled(true);
}

// Returns false without printing when no unit is shown.
bool TfiyatGorFrm::printLabel() {
  if (!shownUnit_) return false;
  // Read first: the database is free while the job travels.
  const wire::TPrnEtiketRec label = printing::labelRecord(session_.dm.db(), *shownUnit_);
  // Sends a one-element list to the address exactly as typed in the field.
  const bool printed = printing::printLabels(session_.dm, utf8(printIPEdit_->text()), {label});
  focusCode();
  return printed;
}

// --- Fiyatı Değişenler ------------------------------------------------------------------------

TfiyatDegisenlerFrm::TfiyatDegisenlerFrm(QWidget* parent) : TztMiniForm(parent) {
  setObjectName(QStringLiteral("fiyatDegisenlerFrm"));
  setWindowTitle(QStringLiteral("Fiyatı Değişenler"));
  auto* heading = place(new QLabel(QStringLiteral("Fiyatı Değişenler"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));
  // Date fields start at today, shown as dd.MM.yyyy with a popup calendar.
  const auto addDate = [this](const QString& caption, const char* name, int y) {
    place(new QLabel(caption, this), 4, y, 70, 22);
    auto* date = place(new QDateEdit(QDate::currentDate(), this), 78, y, 158, 24);
    date->setObjectName(QString::fromLatin1(name));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date->setCalendarPopup(true);
    return date;
  };
  // Time fields are free text starting at "00:00"; their content is checked only in confirm.
  const auto addTime = [this](const char* name, int y) {
    place(new QLabel(QStringLiteral("Saat"), this), 4, y, 70, 22);
    auto* time = addEdit(this, name, 78, y, 70);
    time->setText(QStringLiteral("00:00"));
    return time;
  };
  ilkTarih_ = addDate(QStringLiteral("İlk Tarih"), "ilkTarih", 40);
  ilkSaat_ = addTime("ilkSaat", 68);
  sonTarih_ = addDate(QStringLiteral("Son Tarih"), "sonTarih", 108);
  sonSaat_ = addTime("sonSaat", 136);
  tamamBtn_ = addButton(this, QStringLiteral("Tamam"), "tamamBtn", 4, 272, 112, 32);
  iptalBtn_ = addButton(this, QStringLiteral("İptal"), "iptalBtn", 124, 272, 112, 32);
  // Tamam closes the dialog only when confirm accepts the input; Iptal rejects and leaves filter_
  // empty.
  connect(tamamBtn_, &QPushButton::clicked, this, [this] { confirm(); });
  connect(iptalBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfiyatDegisenlerFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  ilkTarih_->setFocus(Qt::OtherFocusReason);
}

// Enter goes from field to field, and from the last one to "Tamam".
void TfiyatDegisenlerFrm::keyPressEvent(QKeyEvent* event) {
  // Enter moves through the two dates and two times in order.
  if (isEnter(*event)) {
    QWidget* const order[] = {ilkTarih_, ilkSaat_->EditControl(), sonTarih_,
                              sonSaat_->EditControl()};
    QWidget* focused = focusWidget();
    for (std::size_t i = 0; i < std::size(order); ++i) {
      // isAncestorOf covers focus that sits on a child widget of a QDateEdit rather than on the
      // date edit itself.
      const bool inside = focused == order[i] || order[i]->isAncestorOf(focused);
      if (!inside) continue;
      if (i + 1 < std::size(order)) {
        order[i + 1]->setFocus(Qt::TabFocusReason);
      } else {
        // Enter in the last time field acts like Tamam.
        confirm();
      }
      return;
    }
  }
  // Other keys, and Enter outside the four fields, go to the base form.
  TztMiniForm::keyPressEvent(event);
}

// priceChangeCondition is called only to validate the filter and its result is discarded; an
// InputError shows its text under "Hata", returns false and leaves filter_ and the dialog as they
// were.
bool TfiyatDegisenlerFrm::confirm() {
  const QDate first = ilkTarih_->date();
  const QDate last = sonTarih_->date();
  const ops::PriceChangeFilter filter{
      first.year(), first.month(), first.day(), utf8(ilkSaat_->text()),
      last.year(),  last.month(),  last.day(),  utf8(sonSaat_->text())};
  try {
    ops::priceChangeCondition(filter);
  } catch (const ops::InputError& e) {
    ShowMessageBox(QStringLiteral("Hata"), q(e.what()));
    return false;
  }
  // filter_ is stored before accept so the caller can read it once exec returns.
  filter_ = filter;
  accept();
  return true;
}

// --- Etiket Yazdır ----------------------------------------------------------------------------

TEtiketYazFrm::TEtiketYazFrm(TerminalSession& session, QWidget* parent)
    : TztMiniForm(parent), session_(session) {
  setObjectName(QStringLiteral("etiketYazFrm"));
  setWindowTitle(QStringLiteral("Etiket Yazdır"));
  auto* heading = place(new QLabel(QStringLiteral("Etiket Yazdır"), this), 36, 3, 198, 22);
  heading->setFont(terminalFont(11, true));
  barkod_ = addEdit(this, "barkod", 2, 28, 150);
  stokSecBtn_ = addButton(this, QStringLiteral("..."), "stokSecBtn", 156, 28, 30, 24);
  fiyatDegisenBtn_ =
      addButton(this, QStringLiteral("Fiyatı Değişenler"), "fiyatDegisenBtn", 2, 56, 236, 24);
  etiketList_ = addList(this, "etiketList",
                        {QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi"),
                         QStringLiteral("Birim"), QStringLiteral("Fiyatı")},
                        {56, 90, 36, 50}, 2, 84, 236, 150);
  place(new QLabel(QStringLiteral("Prn. IP"), this), 4, 240, 50, 22);
  printIPEdit_ = addEdit(this, "printIPEdit", 56, 239, 180);
  printIPEdit_->setText(printerIp(session_.dm));
  silBtn_ = addButton(this, QStringLiteral("Sil"), "silBtn", 2, 272, 56, 32);
  tumunuSilBtn_ = addButton(this, QStringLiteral("Tümünü Sil"), "tumunuSilBtn", 61, 272, 58, 32);
  yazdirBtn_ = addButton(this, QStringLiteral("Yazdır"), "yazdirBtn", 122, 272, 56, 32);
  kapatBtn_ = addButton(this, QStringLiteral("Kapat"), "kapatBtn", 181, 272, 57, 32);

  // Turns a void member action into a slot that runs it under runGuarded.
  const auto guarded = [this](void (TEtiketYazFrm::*action)()) {
    return [this, action] { runGuarded(session_.dm, [this, action] { (this->*action)(); }); };
  };
  connect(barkod_->EditControl(), &QLineEdit::returnPressed, this,
          guarded(&TEtiketYazFrm::addScanned));
  connect(stokSecBtn_, &QPushButton::clicked, this, guarded(&TEtiketYazFrm::addPicked));
  connect(fiyatDegisenBtn_, &QPushButton::clicked, this, guarded(&TEtiketYazFrm::addPriceChanges));
  connect(silBtn_, &QPushButton::clicked, this, guarded(&TEtiketYazFrm::deleteSelected));
  connect(tumunuSilBtn_, &QPushButton::clicked, this, guarded(&TEtiketYazFrm::deleteAll));
  // printAll returns bool, so it does not fit the guarded helper's void member type and is wrapped
  // directly.
  connect(yazdirBtn_, &QPushButton::clicked, this,
          [this] { runGuarded(session_.dm, [this] { printAll(); }); });
  connect(kapatBtn_, &QPushButton::clicked, this, &QDialog::accept);
  // Runs once at the end so the three list buttons start with the enabled state that list_ gives.
  showRows();
}

void TEtiketYazFrm::showEvent(QShowEvent* event) {
  TztMiniForm::showEvent(event);
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
}

// The tree is rebuilt from list_ in its order, so tree row i is list_ row i, which deleteSelected
// relies on.
void TEtiketYazFrm::showRows() {
  etiketList_->clear();
  for (const ops::LabelRow& row : list_.rows()) {
    auto* item = new QTreeWidgetItem(etiketList_);
    item->setText(0, q(row.stokKodu));
    item->setText(1, q(row.cinsi));
    item->setText(2, q(row.birimAdi));
    item->setText(3, q(ops::formatPattern(row.fiyat, "#,#0.#0")));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
  }
  const int count = etiketList_->topLevelItemCount();
  // The last row becomes current.
  if (count > 0) etiketList_->setCurrentItem(etiketList_->topLevelItem(count - 1));
  // With a count of 0 Sil, Tümünü Sil and Yazdır are all disabled.
  silBtn_->setEnabled(count > 0);
  tumunuSilBtn_->setEnabled(count > 0);
  yazdirBtn_->setEnabled(count > 0);
}

// An unknown code adds nothing and says nothing.
void TEtiketYazFrm::addScanned() {
  // The code is read and the field cleared before the query, so the field is empty for the next
  // scan even if the query throws.
  const std::string code = utf8(barkod_->text());
  barkod_->setText(QString());
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
  LocalDatabase& db = session_.dm.db();
  list_.addAll(ops::labelRowsByCode(db, code, ops::readFlagCodes(db)));
  showRows();
}

void TEtiketYazFrm::addPicked() {
  // An empty result adds nothing; focus returns to the barcode field either way.
  const std::optional<ops::StockPick> pick = chooseStock(session_, this);
  if (pick) {
    list_.addAll(ops::labelRowsByPick(session_.dm.db(), pick->unit, pick->stock));
    showRows();
  }
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
}

void TEtiketYazFrm::addPriceChanges() {
  TfiyatDegisenlerFrm filterForm(this);
  // Rows are added only when the dialog was accepted and holds a filter.
  if (filterForm.exec() == QDialog::Accepted && filterForm.filter()) {
    addChangedBetween(*filterForm.filter());
  }
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
}

void TEtiketYazFrm::addChangedBetween(const ops::PriceChangeFilter& filter) {
  list_.addAll(ops::labelRowsChangedBetween(session_.dm.db(), filter));
  showRows();
}

void TEtiketYazFrm::deleteSelected() {
  // With no current item indexOfTopLevelItem gives -1 and nothing is asked or removed.
  const int row = etiketList_->indexOfTopLevelItem(etiketList_->currentItem());
  if (row < 0) return;
  if (!AskConfirm(QStringLiteral("Danışma"), QStringLiteral("Satır Silinecek?\r\nEmin misiniz?"))) {
    return;
  }
  list_.remove(static_cast<std::size_t>(row));
  showRows();
}

void TEtiketYazFrm::deleteAll() {
  // An empty list returns at once without asking.
  if (list_.rows().empty()) return;
  if (!AskConfirm(QStringLiteral("Danışma"),
                  QStringLiteral("Tüm Satırlar Silinecek?\r\nEmin misiniz?"))) {
    return;
  }
  list_.clear();
  showRows();
}

// Every label goes to the print server in one printLabels call; the list is kept after printing.
bool TEtiketYazFrm::printAll() {
  const bool printed =
      printing::printLabels(session_.dm, utf8(printIPEdit_->text()), list_.labels());
  barkod_->EditControl()->setFocus(Qt::OtherFocusReason);
  return printed;
}

// --- openers ----------------------------------------------------------------------------------

void openWarehouseStatus(TerminalSession& session, QWidget* parent) {
  // Each form lives on the stack only for the length of exec.
  TdepoDurumuFrm form(session, parent);
  form.exec();
}

void openPriceView(TerminalSession& session, QWidget* parent) {
  TfiyatGorFrm form(session, parent);
  form.exec();
}

void openLabelList(TerminalSession& session, QWidget* parent) {
  TEtiketYazFrm form(session, parent);
  form.exec();
}

}  // namespace zt::mobile::app
