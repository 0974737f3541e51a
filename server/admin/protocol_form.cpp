/*
 * Builds the protocol editing dialog, with a protocol grid on the left and three detail grids in
 * tabs on the right: customer conditions, stock conditions and campaigns. Each grid is an
 * AppendingGrid that gets its callbacks in connectGrids. When a grid row is to be stored, its post
 * callback reads the cells, checks them with a rule function and adds or updates the row through
 * store_. It hands back any problem text so the grid can keep the row. Entering a protocol row
 * refills the detail grids for that protocol's id, and detail rows can only be stored once the
 * current protocol has a stored id.
 */
#include "server/admin/protocol_form.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/protocol_codes.h"
#include "server/admin/delete_confirmation.h"

namespace zt::admin {
namespace {

// Copies by explicit length, so the view need not end in a null character.
QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption is the visible text and the code is kept beside it under kChoiceCodeRole, so one
// model row pairs what is shown with what is stored.
void addChoice(QStandardItemModel& list, int code, const QString& caption) {
  auto* item = new QStandardItem(caption);
  item->setData(code, kChoiceCodeRole);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list.appendRow(item);
}

// Works for any element type with `code` and `caption` members, such as the tables from
// customerFieldCodes, stockFieldCodes and comparisonCodes.
template <class Code>
void addCodes(QStandardItemModel& list, std::span<const Code> codes) {
  for (const Code& code : codes) addChoice(list, code.code, qText(code.caption));
}

// The column keeps the address of `list`, so the model has to stay alive as long as the grid.
// `shown` is passed as 1 only for the stock-card lists, whose rows have two columns: the card
// code, then the name.
GridColumn choice(const char* caption, const QStandardItemModel& list, int shown = 0) {
  return {QString::fromUtf8(caption), CellKind::Choice, 0, &list, shown};
}
// A number column holds text; numberOf turns it back into a double when the row is posted.
GridColumn number(const char* caption) {
  return {QString::fromUtf8(caption), CellKind::Number};
}

// "12,5" and "12.5" alike; nullopt for an empty or unreadable text.
std::optional<double> numberOf(const QVariant& cell) {
  QString text = cell.toString().trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// An invalid QVariant, such as an empty choice cell, gives nullopt. Any valid one is converted
// with toInt, so a value that is not numeric reads as 0.
std::optional<int> codeOf(const QVariant& cell) {
  return cell.isValid() ? std::optional<int>(cell.toInt()) : std::nullopt;
}

// Up to 15 significant digits in the shorter of fixed and scientific form, so 12.5 shows as "12.5"
// and 0.1 as "0.1" rather than its long binary expansion.
QString shownNumber(double value) {
  return QString::number(value, 'g', 15);
}

// An absent code becomes an invalid QVariant, which codeOf turns back into nullopt, so an empty
// stored choice comes back empty.
QVariant shownCode(const std::optional<int>& code) {
  return code ? QVariant(*code) : QVariant();
}

// An absent value becomes an empty cell, which numberOf reads back as nullopt.
QVariant shownNumber(const std::optional<double>& value) {
  return value ? QVariant(shownNumber(*value)) : QVariant();
}

// "dd.mm.yyyy" of a stored "yyyy-mm-dd" date; other text as it is.
QString shownDate(const std::string& iso) {
  // Only the length and the two dash positions are checked, so "abcd-ef-gh" becomes "gh.ef.abcd",
  // while text of any other length is shown unchanged.
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return QString::fromStdString(iso);
  return QString::fromStdString(iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4));
}

// Reads the four consecutive cells starting at column `first`; with kStokIsk1 these are the four
// stock discount columns. An empty or unreadable discount counts as 0, unlike price and quantity,
// which stay nullopt.
std::array<double, 4> discountsOf(const AppendingGrid& grid, int row, int first) {
  std::array<double, 4> discounts{};
  for (int i = 0; i < 4; ++i) {
    discounts[static_cast<std::size_t>(i)] = numberOf(grid.value(row, first + i)).value_or(0);
  }
  return discounts;
}

}  // namespace

// Each grid gets its column list here, in the order of the matching column enum in the header, so
// kKmpOpsiyon is the eleventh campaign column. The choice columns point at member models that are
// filled later in the body.
TprotokolForm::TprotokolForm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
                             std::string webAddress, QWidget* parent)
    : QDialog(parent),
      store_(exeDir),
      webAddress_(std::move(webAddress)),
      agreements_({{QStringLiteral("Protokol Kodu"), CellKind::Text,
                    static_cast<int>(kProtocolCodeCharacters)},
                   {QStringLiteral("Başlama Tarihi"), CellKind::Date},
                   {QStringLiteral("Bitiş Tarihi"), CellKind::Date},
                   {QStringLiteral("KDV Dahil"), CellKind::Check}}),
      customers_(
          {choice("Alan Adı", customerFields_),
           choice("İşlem", comparisons_),
           {QStringLiteral("Değer"), CellKind::Text, static_cast<int>(kConditionValueCharacters)}}),
      stocks_(
          {choice("Alan Adı", stockFields_),
           choice("İşlem", comparisons_),
           {QStringLiteral("Değer"), CellKind::Text, static_cast<int>(kConditionValueCharacters)},
           choice("Fiyat Adı", stockPriceKinds_),
           number("Fiyat"),
           number("1. İsk."),
           number("2. İsk."),
           number("3. İsk."),
           number("4. İsk.")}),
      campaigns_({choice("İşlem Stok", stockCards_, 1),
                  number("İşlem Miktar"),
                  choice("Hedef Stok", stockCards_, 1),
                  number("Hedef Miktar"),
                  choice("Fiyat Adı", campaignPriceKinds_),
                  number("Fiyat Değeri"),
                  number("1. İskonto"),
                  number("2. İskonto"),
                  number("3. İskonto"),
                  number("4. İskonto"),
                  {QStringLiteral("Opsiyon Gün"), CellKind::WholeNumber}}) {
  setWindowTitle(QStringLiteral("Protokoller"));
  resize(1061, 403);
  fillChoiceLists(readStockCards(adapter));  // an ERP failure leaves: the screen does not open
  buildLayout();
  connectGrids();
  // Runs after connectGrids, so the grid callbacks are in place when rows are loaded and a
  // protocol is selected.
  refreshAgreements();  // so does a store error
}

// The field and comparison lists come from the shared code tables. The price-kind lists are filled
// in fixed order: group first for stocks, fixed price first for campaigns. Each ERP card adds one
// stock row with its code as text, its card number under kChoiceCodeRole and its name in a second
// column.
void TprotokolForm::fillChoiceLists(const std::vector<StockCard>& cards) {
  addCodes(customerFields_, customerFieldCodes());
  addCodes(stockFields_, stockFieldCodes());
  addCodes(comparisons_, comparisonCodes());
  addChoice(stockPriceKinds_, kStockPriceGroup, QStringLiteral("Fiyat Grubu"));
  addChoice(stockPriceKinds_, kStockFixedPrice, QStringLiteral("Sabit Fiyat"));
  addChoice(campaignPriceKinds_, kCampaignFixedPrice, QStringLiteral("Sabit Fiyat"));
  addChoice(campaignPriceKinds_, kCampaignPriceGroup, QStringLiteral("Fiyat Grubu"));
  for (const StockCard& card : cards) {
    auto* code = new QStandardItem(QString::fromStdString(card.code));
    code->setData(card.cardNo, kChoiceCodeRole);
    stockCards_.appendRow({code, new QStandardItem(QString::fromStdString(card.name))});
  }
}

// Protocols sit left of a splitter with the detail tabs on the right. The split starts at 473 of
// the 1061-pixel width, leaving 588 for the tabs, and a stretch pushes the delete button to the
// right edge.
void TprotokolForm::buildLayout() {
  pages_.addTab(&customers_, QStringLiteral("Cari Kartlar"));
  pages_.addTab(&stocks_, QStringLiteral("Stoklar"));
  pages_.addTab(&campaigns_, QStringLiteral("Kampanyalar"));
  pages_.setCurrentIndex(0);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(&agreements_);
  splitter->addWidget(&pages_);
  splitter->setSizes({473, 1061 - 473});

  delete_.setFixedSize(110, 35);
  // With autoDefault off, the button does not act as the dialog's auto-default button when Enter
  // is pressed.
  delete_.setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(&delete_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  layout->addLayout(bottom);
  // Tab goes from the protocols to the detail tabs, then to the delete button.
  setTabOrder(&agreements_, &pages_);
  setTabOrder(&pages_, &delete_);
}

void TprotokolForm::connectGrids() {
  const auto warnHere = [this](const QString& text) { warn(text); };
  for (AppendingGrid* grid : {&agreements_, &customers_, &stocks_, &campaigns_}) {
    grid->setWarn(warnHere);
  }
  // Each post callback returns nullopt when the row was stored, or the problem text when it was
  // not.
  agreements_.setPost([this](int row) { return postAgreement(row); });
  customers_.setPost([this](int row) { return postCustomer(row); });
  stocks_.setPost([this](int row) { return postStock(row); });
  campaigns_.setPost([this](int row) { return postCampaign(row); });

  // Protocols are removed only with "Protokol Sil".
  agreements_.setLeaveCheck([this] { return whyNotLeaveAgreement(); });
  // Moving to another protocol row reloads all three detail grids for it. Exceptions are caught
  // and shown here rather than left to leave the grid's callback.
  agreements_.setRowEntered([this] {
    try {
      refreshDetails();
    } catch (const std::exception& error) {
      showError(error);
    }
  });
  // A reload of the protocol grid reads all protocols again and passes no id to select.
  agreements_.setReload([this] {
    try {
      refreshAgreements();
    } catch (const std::exception& error) {
      showError(error);
    }
  });

  // Pairs each detail grid with its fill method and the store's delete for its rows, so the loop
  // below wires all three the same way through member pointers on this and store_.
  struct Detail {
    AppendingGrid* grid;
    void (TprotokolForm::*fill)(std::int64_t);
    void (ProtocolStore::*remove)(std::int64_t);
  };
  for (const Detail& detail :
       {Detail{&customers_, &TprotokolForm::fillCustomers, &ProtocolStore::deleteCustomerCondition},
        Detail{&stocks_, &TprotokolForm::fillStocks, &ProtocolStore::deleteStockCondition},
        Detail{&campaigns_, &TprotokolForm::fillCampaigns, &ProtocolStore::deleteCampaign}}) {
    AppendingGrid* grid = detail.grid;
    // A detail row can be started only while the current protocol has a stored id.
    grid->setAppendCheck([this] { return whyNoDetailRow(); });
    // Ctrl+Tab goes on in the grid of the next page.
    grid->setPageKey([this](bool forward) {
      const int count = pages_.count();
      // Adding count - 1 instead of subtracting 1 keeps the sum non-negative before the modulo.
      // With 3 pages, going back from page 0 gives (0 + 2) % 3 = 2, the last page.
      pages_.setCurrentIndex((pages_.currentIndex() + (forward ? 1 : count - 1)) % count);
      pages_.currentWidget()->setFocus();
    });
    // Empties the grid first, then refills it only when a stored protocol is current; otherwise it
    // stays empty.
    grid->setReload([this, grid, fill = detail.fill] {
      try {
        grid->clearRows();
        if (const auto agreement = currentAgreementId()) (this->*fill)(*agreement);
      } catch (const std::exception& error) {
        showError(error);
      }
    });
    // The row's stored id is taken before the question is shown. The store's delete for it runs
    // only through askAndDelete, whose result goes back to the grid.
    grid->setDeleteRow([this, grid, remove = detail.remove](int row) {
      const std::int64_t id = grid->rowId(row);
      return askAndDelete([this, remove, id] { (store_.*remove)(id); });
    });
  }
  connect(&delete_, &QPushButton::clicked, this, &TprotokolForm::deleteAgreement);
}

std::optional<std::int64_t> TprotokolForm::currentAgreementId() const {
  return agreements_.currentRowId();
}

// The store is read before the grid is cleared, so a store error throws while the old rows are
// still shown.
void TprotokolForm::refreshAgreements(std::optional<std::int64_t> select) {
  const std::vector<Agreement> list = store_.agreements();
  agreements_.clearRows();
  for (const Agreement& agreement : list) {
    agreements_.addStoredRow(
        agreement.id,
        {QString::fromStdString(agreement.fields.code), shownDate(agreement.fields.start),
         shownDate(agreement.fields.end), agreement.fields.vatIncluded});
  }
  // After the requested id is selected, the detail grids are refilled for whichever row became
  // current.
  agreements_.selectStoredRow(select);
  refreshDetails();
}

// Clears all three detail grids first, so a missing or unstored current protocol leaves them
// empty.
void TprotokolForm::refreshDetails() {
  customers_.clearRows();
  stocks_.clearRows();
  campaigns_.clearRows();
  const auto agreement = currentAgreementId();
  if (!agreement) return;
  fillCustomers(*agreement);
  fillStocks(*agreement);
  fillCampaigns(*agreement);
}

// Cells follow CustomerColumn order, the same enum postCustomer uses to read them back.
void TprotokolForm::fillCustomers(std::int64_t agreement) {
  for (const CustomerCondition& row : store_.customerConditions(agreement)) {
    customers_.addStoredRow(row.id, {shownCode(row.fields.field), shownCode(row.fields.comparison),
                                     QString::fromStdString(row.fields.value)});
  }
}

// Cells follow StockColumn order. The price may be an empty cell, but every discount is a plain
// double, so a stored 0 shows as "0".
void TprotokolForm::fillStocks(std::int64_t agreement) {
  for (const StockCondition& row : store_.stockConditions(agreement)) {
    const StockConditionFields& f = row.fields;
    stocks_.addStoredRow(
        row.id,
        {shownCode(f.field), shownCode(f.comparison), QString::fromStdString(f.value),
         shownCode(f.priceKind), shownNumber(f.price), shownNumber(f.discounts[0]),
         shownNumber(f.discounts[1]), shownNumber(f.discounts[2]), shownNumber(f.discounts[3])});
  }
}

// paymentDays is an int shown with QString::number, so it always shows a number, 0 included.
void TprotokolForm::fillCampaigns(std::int64_t agreement) {
  for (const Campaign& row : store_.campaigns(agreement)) {
    const CampaignFields& f = row.fields;
    campaigns_.addStoredRow(
        row.id,
        {shownCode(f.stockCardNo), shownNumber(f.quantity), shownCode(f.targetCardNo),
         shownNumber(f.targetQuantity), shownCode(f.priceKind), shownNumber(f.price),
         shownNumber(f.discounts[0]), shownNumber(f.discounts[1]), shownNumber(f.discounts[2]),
         shownNumber(f.discounts[3]), QString::number(f.paymentDays)});
  }
}

// ProtocolRuleError has to be caught before std::exception, which it derives from, or refusals
// would also be shown as errors by showError.
std::optional<QString> TprotokolForm::storing(const std::function<void()>& store) {
  try {
    store();
    return std::nullopt;
  } catch (const ProtocolRuleError& refused) {
    return QString::fromUtf8(refused.what());
  } catch (const std::exception& error) {
    showError(error);
    return QString::fromUtf8(error.what());
  }
}

// agreementProblem checks the fields before the store is touched. A row id of 0 marks a row not
// stored yet, which is added; any other id is updated.
std::optional<QString> TprotokolForm::postAgreement(int row) {
  AgreementFields f;
  f.code = agreements_.value(row, kKod).toString().toStdString();
  f.start = agreements_.value(row, kBaslama).toString().toStdString();
  f.end = agreements_.value(row, kBitis).toString().toStdString();
  f.vatIncluded = agreements_.value(row, kKdvDahil).toBool();
  if (const auto problem = agreementProblem(f)) return QString::fromStdString(*problem);
  const std::int64_t id = agreements_.rowId(row);
  const bool isNew = id == 0;
  auto problem = storing([&] {
    if (isNew) {
      // Writing the new id back at once makes the next post of this row an update instead of a
      // second add.
      agreements_.setRowId(row, store_.addAgreement(f));
    } else {
      store_.updateAgreement(id, f);
    }
  });
  // A protocol just stored takes conditions now.
  if (!problem && isNew && agreements_.currentIndex().row() == row) refreshDetails();
  return problem;
}

// Without a stored current protocol, this returns the same text as whyNoDetailRow. Otherwise it
// reads the cells by column enum, checks them with customerConditionProblem, and adds or updates
// depending on the row id.
std::optional<QString> TprotokolForm::postCustomer(int row) {
  const auto agreement = currentAgreementId();
  if (!agreement) return whyNoDetailRow();
  CustomerConditionFields f;
  f.field = codeOf(customers_.value(row, kCariAlan));
  f.comparison = codeOf(customers_.value(row, kCariIslem));
  f.value = customers_.value(row, kCariDeger).toString().toStdString();
  if (const auto problem = customerConditionProblem(f)) return QString::fromStdString(*problem);
  return storing([&] {
    // A non-zero id tests true and selects an update; 0 means a new row, which is added under the
    // current protocol.
    if (const std::int64_t id = customers_.rowId(row)) {
      store_.updateCustomerCondition(id, f);
    } else {
      customers_.setRowId(row, store_.addCustomerCondition(*agreement, f));
    }
  });
}

std::optional<QString> TprotokolForm::postStock(int row) {
  const auto agreement = currentAgreementId();
  if (!agreement) return whyNoDetailRow();
  StockConditionFields f;
  f.field = codeOf(stocks_.value(row, kStokAlan));
  f.comparison = codeOf(stocks_.value(row, kStokIslem));
  f.value = stocks_.value(row, kStokDeger).toString().toStdString();
  f.priceKind = codeOf(stocks_.value(row, kStokFiyatAdi));
  f.price = numberOf(stocks_.value(row, kStokFiyat));
  // An empty price stays nullopt for stockConditionProblem to judge, while empty discounts have
  // already become 0.
  f.discounts = discountsOf(stocks_, row, kStokIsk1);
  if (const auto problem = stockConditionProblem(f)) return QString::fromStdString(*problem);
  return storing([&] {
    if (const std::int64_t id = stocks_.rowId(row)) {
      store_.updateStockCondition(id, f);
    } else {
      stocks_.setRowId(row, store_.addStockCondition(*agreement, f));
    }
  });
}

std::optional<QString> TprotokolForm::postCampaign(int row) {
  const auto agreement = currentAgreementId();
  if (!agreement) return whyNoDetailRow();
  CampaignFields f;
  f.stockCardNo = codeOf(campaigns_.value(row, kKmpStok));
  f.quantity = numberOf(campaigns_.value(row, kKmpMiktar));
  f.targetCardNo = codeOf(campaigns_.value(row, kKmpHedefStok));
  f.targetQuantity = numberOf(campaigns_.value(row, kKmpHedefMiktar));
  f.priceKind = codeOf(campaigns_.value(row, kKmpFiyatAdi));
  f.price = numberOf(campaigns_.value(row, kKmpFiyat));
  f.discounts = discountsOf(campaigns_, row, kKmpIsk1);
  // The cast cuts toward zero, so "7,9" reads as 7.9 and is stored as 7, and an empty cell becomes
  // 0.
  f.paymentDays = static_cast<int>(numberOf(campaigns_.value(row, kKmpOpsiyon)).value_or(0));
  if (const auto problem = campaignProblem(f)) return QString::fromStdString(*problem);
  return storing([&] {
    if (const std::int64_t id = campaigns_.rowId(row)) {
      store_.updateCampaign(id, f);
    } else {
      campaigns_.setRowId(row, store_.addCampaign(*agreement, f));
    }
  });
}

// The fixed text is followed, after a space, by the protocol grid's pending problem when it has
// one.
std::optional<QString> TprotokolForm::whyNoDetailRow() const {
  if (currentAgreementId()) return std::nullopt;
  QString text = QStringLiteral("Önce protokol kaydedilmeli.");
  if (const auto problem = agreements_.pendingProblem()) text += QLatin1Char(' ') + *problem;
  return text;
}

// Checks the detail grids in tab order and reports only the first one with a pending problem,
// prefixed by its page name, such as "Stoklar: " followed by that grid's text.
std::optional<QString> TprotokolForm::whyNotLeaveAgreement() const {
  const struct {
    const AppendingGrid* grid;
    const char* page;
  } details[] = {
      {&customers_, "Cari Kartlar"}, {&stocks_, "Stoklar"}, {&campaigns_, "Kampanyalar"}};
  for (const auto& detail : details) {
    if (const auto problem = detail.grid->pendingProblem()) {
      return QString::fromUtf8(detail.page) + QStringLiteral(": ") + *problem;
    }
  }
  return std::nullopt;
}

// confirmAndDelete asks the question and runs `remove`, with showError for failures; its bool goes
// back unchanged.
bool TprotokolForm::askAndDelete(const std::function<void()>& remove) {
  return confirmAndDelete(this, webAddress_, remove,
                          [this](const std::exception& error) { showError(error); });
}

void TprotokolForm::deleteAgreement() {
  // With no current row, nothing happens.
  const QModelIndex current = agreements_.currentIndex();
  if (!current.isValid()) return;
  const std::int64_t id = agreements_.rowId(current.row());
  if (id == 0) {  // never stored: nothing to ask
    agreements_.deleteCurrent();
    return;
  }
  // Only a confirmed delete rereads the protocols; the reload passes no id to select.
  if (!askAndDelete([&] { store_.deleteAgreement(id); })) return;
  try {
    refreshAgreements();
  } catch (const std::exception& error) {
    showError(error);
  }
}

// The protocol grid is checked first, and the detail grids only when it has no pending problem, so
// the message names a single problem. Any answer other than "Evet", including closing the box,
// returns without calling QDialog::done and keeps the dialog open.
void TprotokolForm::done(int result) {
  std::optional<QString> problem = agreements_.pendingProblem();
  if (!problem) problem = whyNotLeaveAgreement();
  if (problem) {
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         QStringLiteral("Kaydedilmemiş bir satır var: ") + *problem +
                             QStringLiteral("\nKaydedilmeden kapatılsın mı?"),
                         QMessageBox::NoButton, this);
    QPushButton* yes = question.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    // "Hayır" is the default button, so pressing Enter keeps the screen open.
    question.setDefaultButton(question.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole));
    question.exec();
    if (question.clickedButton() != yes) return;
  }
  QDialog::done(result);
}

void TprotokolForm::warn(const QString& text) {
  QMessageBox::warning(this, windowTitle(), text);
}

void TprotokolForm::showError(const std::exception& error) {
  // Rule refusals get a plain warning under the window title; any other exception gets a critical
  // box titled "Hata".
  if (dynamic_cast<const ProtocolRuleError*>(&error) != nullptr) {
    warn(QString::fromUtf8(error.what()));
  } else {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
  }
}

}  // namespace zt::admin
