/*
 * Implements the Ayarlar dialog over EditableSettings. The constructor loads the settings and
 * fills the combo boxes with their code lists. It then builds four tabs and copies the loaded
 * values into the fields. On save, editedValues collects the fields, and EditableSettings::save
 * checks and writes them. A refusal shows a warning, any other failure an error box, and success
 * closes the dialog with accept. The design buttons each open a TdizaynFrm modally with this
 * folder and web address.
 */
#include "server/admin/settings_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "server/admin/design_form.h"
#include "server/admin/rules/design_field_codes.h"

namespace zt::admin {
namespace {

// Passes the explicit length, so the view needs no terminating NUL; the text is taken as UTF-8.
QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each item's data is its code, so codes are selected and read back by value, not by list
// position.
void fillFields(QComboBox& box, std::span<const FieldCode> codes) {
  for (const FieldCode& field : codes) box.addItem(qText(field.caption), field.code);
}

void fillComparisons(QComboBox& box) {
  // The no-filter entry comes first and carries kNoFilterCode.
  box.addItem(qText(kNoFilterCaption), kNoFilterCode);
  for (const ComparisonCode& comparison : comparisonCodes()) {
    box.addItem(qText(comparison.caption), comparison.code);
  }
}

// A code the list lacks (a hand-edited file) selects nothing; saving then asks for a choice.
void selectCode(QComboBox& box, int code) {
  // findData gives -1 for a code not in the list, and index -1 leaves the box with no selection.
  box.setCurrentIndex(box.findData(code));
}

}  // namespace

// settings_ is built in the initializer list, so a file that cannot be read throws before any
// widget is set up.
TayarlarFrm::TayarlarFrm(const std::filesystem::path& exeDir, std::string webAddress,
                         QWidget* parent)
    : QDialog(parent), exeDir_(exeDir), webAddress_(std::move(webAddress)), settings_(exeDir) {
  setWindowTitle(QStringLiteral("Ayarlar"));
  setFixedSize(457, 319);
  // The lists must be filled before showValues, which selects codes that have to be in the boxes
  // already.
  fillLists();
  buildPages();
  showValues();
  pages_.setCurrentIndex(0);

  connect(&save_, &QPushButton::clicked, this, &TayarlarFrm::save);
  connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Each lambda keeps its own design number; designButton uses at(), so a number outside 0-5
  // throws.
  for (const DesignKind& design : kDesignKinds) {
    connect(designButton(design.number), &QPushButton::clicked, this,
            [this, number = design.number] { openDesign(number); });
  }
}

void TayarlarFrm::fillLists() {
  fillFields(stockField_, stockFieldCodes());
  fillFields(customerField_, customerFieldCodes());
  fillComparisons(stockComparison_);
  fillComparisons(customerComparison_);
}

void TayarlarFrm::buildPages() {
  auto* serverPage = new QWidget;
  auto* serverForm = new QFormLayout(serverPage);
  serverForm->addRow(QStringLiteral("Server Port"), &port_);

  auto* databasePage = new QWidget;
  auto* databaseForm = new QFormLayout(databasePage);
  databaseForm->addRow(QStringLiteral("Server"), &server_);
  databaseForm->addRow(QStringLiteral("Kullanıcı Adı"), &user_);
  databaseForm->addRow(QStringLiteral("Şifre"), &password_);
  databaseForm->addRow(QStringLiteral("Database"), &database_);
  databaseForm->addRow(QStringLiteral("Firma"), &company_);
  databaseForm->addRow(QStringLiteral("Dönem"), &period_);
  // The password field shows masking characters instead of the text.
  password_.setEchoMode(QLineEdit::Password);

  auto* filterPage = new QWidget;
  auto* filters = new QGridLayout(filterPage);
  filters->addWidget(new QLabel(QStringLiteral("Stok Filtresi")), 0, 0);
  filters->addWidget(&stockField_, 0, 1);
  filters->addWidget(&stockComparison_, 0, 2);
  filters->addWidget(&stockValue_, 0, 3);
  filters->addWidget(new QLabel(QStringLiteral("Cari Filtresi")), 1, 0);
  filters->addWidget(&customerField_, 1, 1);
  filters->addWidget(&customerComparison_, 1, 2);
  filters->addWidget(&customerValue_, 1, 3);
  // The empty third row takes the spare height, keeping both filter rows at the top.
  filters->setRowStretch(2, 1);

  auto* printerPage = new QWidget;
  auto* buttons = new QGridLayout(printerPage);
  for (const DesignKind& design : kDesignKinds) {
    QPushButton& button = designButtons_[static_cast<std::size_t>(design.number)];
    button.setText(qText(design.caption));
    button.setFixedSize(175, 46);
    // Two buttons per row: numbers 0 and 1 fill row 0, 2 and 3 row 1, and 4 and 5 row 2.
    buttons->addWidget(&button, design.number / 2, design.number % 2);
  }

  // Tabs are added in this order, so index 0, which the constructor selects, is the Server tab.
  pages_.addTab(serverPage, QStringLiteral("Server"));
  pages_.addTab(databasePage, QStringLiteral("Database"));
  pages_.addTab(filterPage, QStringLiteral("Filtreler"));
  pages_.addTab(printerPage, QStringLiteral("Blueetooth Yazıcı"));

  save_.setDefault(true);  // Enter saves, Escape cancels
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(&save_);
  row->addWidget(&cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&pages_);
  layout->addLayout(row);
}

void TayarlarFrm::showValues() {
  const SettingsValues& values = settings_.values();
  port_.setText(QString::fromStdString(values.port));
  server_.setText(QString::fromStdString(values.server));
  user_.setText(QString::fromStdString(values.user));
  password_.setText(QString::fromStdString(values.password));
  // The placeholder shows only while the field is empty, which it is when the password did not
  // open.
  if (!settings_.passwordProblem().empty()) {
    // The stored password stays as it is unless a new one is typed here.
    password_.setPlaceholderText(QStringLiteral("Kayıtlı şifre bu makinede açılamadı"));
    password_.setToolTip(QString::fromStdString(settings_.passwordProblem()));
  }
  database_.setText(QString::fromStdString(values.database));
  company_.setText(QString::fromStdString(values.companyName));
  period_.setText(QString::fromStdString(values.periodName));
  selectCode(stockField_, values.stockFilter.field);
  selectCode(stockComparison_, values.stockFilter.op);
  stockValue_.setText(QString::fromStdString(values.stockFilter.value));
  selectCode(customerField_, values.customerFilter.field);
  selectCode(customerComparison_, values.customerFilter.op);
  customerValue_.setText(QString::fromStdString(values.customerFilter.value));
}

DownloadFilterValues TayarlarFrm::filterOf(const QComboBox& field, const QComboBox& comparison,
                                           const QLineEdit& value,
                                           const DownloadFilterValues& loaded) const {
  DownloadFilterValues filter;
  // A box with nothing selected keeps the loaded code. FIELD=99 from a hand-edited file thus goes
  // back as 99, and checkFilter refuses it, asking the operator to choose from the list.
  filter.field = field.currentIndex() >= 0 ? field.currentData().toInt() : loaded.field;
  filter.op = comparison.currentIndex() >= 0 ? comparison.currentData().toInt() : loaded.op;
  filter.value = value.text().toStdString();
  return filter;
}

SettingsValues TayarlarFrm::editedValues() const {
  const SettingsValues& loaded = settings_.values();
  SettingsValues values;
  // Texts are taken as shown, blanks and all; trimming and checking happen in checkSettingsValues
  // and save.
  values.port = port_.text().toStdString();
  values.server = server_.text().toStdString();
  values.user = user_.text().toStdString();
  values.password = password_.text().toStdString();
  values.database = database_.text().toStdString();
  values.companyName = company_.text().toStdString();
  values.periodName = period_.text().toStdString();
  values.stockFilter = filterOf(stockField_, stockComparison_, stockValue_, loaded.stockFilter);
  values.customerFilter =
      filterOf(customerField_, customerComparison_, customerValue_, loaded.customerFilter);
  return values;
}

bool TayarlarFrm::save() {
  try {
    settings_.save(editedValues());
  } catch (const SettingsRuleError& refused) {
    // Refused values get a warning titled like the window; the dialog stays open with the fields
    // as typed.
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(refused.what()));
    return false;
  } catch (const std::exception& error) {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    return false;
  }
  // accept runs only after a successful write, so the dialog closes with OK only when the file was
  // saved.
  accept();
  return true;
}

void TayarlarFrm::openDesign(int designNumber) {
  std::unique_ptr<TdizaynFrm> screen;
  try {
    // A design screen whose construction throws is reported and never shown; otherwise exec blocks
    // until it closes, and the unique_ptr then deletes it.
    screen = std::make_unique<TdizaynFrm>(exeDir_, designNumber, webAddress_, this);
  } catch (const std::exception& error) {
    QMessageBox::critical(this, QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    return;
  }
  screen->exec();
}

}  // namespace zt::admin
