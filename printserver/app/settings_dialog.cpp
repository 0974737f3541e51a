#include "printserver/app/settings_dialog.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "printserver/render/report_output.h"

namespace zt::printapp {
namespace {

QStringList systemPrinters() {
  QStringList names;
  for (const std::string& name : print::installedPrinters()) names << QString::fromStdString(name);
  return names;
}

}  // namespace

SettingsDialog::SettingsDialog(std::filesystem::path home, QWidget* parent)
    : SettingsDialog(std::move(home), systemPrinters(), &SettingsDialog::chooseDesignFile, parent) {
}

SettingsDialog::SettingsDialog(std::filesystem::path home, QStringList printers,
                               FileChooser chooseFile, QWidget* parent)
    : QDialog(parent), home_(std::move(home)), chooseFile_(std::move(chooseFile)) {
  setWindowTitle(QStringLiteral("Ayarlar"));
  setModal(true);

  // A missing key shows the kind's own design in the program folder (the shipped samples carry
  // those names), not an empty field; "Kaydet" then stores it.
  const print::PrintSettings settings =
      print::readPrintSettings(home_, print::DesignDefaults::Screen);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  // Eight pages side by side: the screen is made wide enough for every tab, as scroll arrows
  // would hide pages and take Tab stops.
  pages_->setUsesScrollButtons(false);
  pages_->setElideMode(Qt::ElideNone);
  for (const print::PrintKindKeys& keys : print::printKindKeys()) {
    pages_->addTab(buildPage(keys, settings.of(keys.kind), printers),
                   QString::fromUtf8(keys.caption));
  }
  pages_->setCurrentIndex(0);

  errorLabel_ = new QLabel(this);
  errorLabel_->setObjectName(QStringLiteral("errorLabel"));
  errorLabel_->setWordWrap(true);
  errorLabel_->setStyleSheet(QStringLiteral("color: #b00000"));

  auto* labelDesign = new QPushButton(QStringLiteral("Etiket Dizayn"), this);
  auto* movementDesign = new QPushButton(QStringLiteral("Depo Hareket Dizayn"), this);
  auto* invoiceDesign = new QPushButton(QStringLiteral("Fatura Dizayn"), this);
  // Only "Kaydet" answers Enter; a focused designer button still answers Space.
  for (QPushButton* button : {labelDesign, movementDesign, invoiceDesign}) {
    button->setAutoDefault(false);
  }
  connect(labelDesign, &QPushButton::clicked, this, &SettingsDialog::labelDesignRequested);
  connect(movementDesign, &QPushButton::clicked, this, &SettingsDialog::movementDesignRequested);
  connect(invoiceDesign, &QPushButton::clicked, this, &SettingsDialog::invoiceDesignRequested);

  saveButton_ = new QPushButton(QStringLiteral("Kaydet"), this);
  saveButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("İptal"), this);
  cancelButton_->setAutoDefault(false);
  connect(saveButton_, &QPushButton::clicked, this, &SettingsDialog::save);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(labelDesign);
  buttons->addWidget(movementDesign);
  buttons->addWidget(invoiceDesign);
  buttons->addStretch();
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancelButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(errorLabel_);
  layout->addLayout(buttons);

  // Tab walks the page's fields first, then the buttons; Ctrl+Tab turns the pages.
  QWidget* previous = pages_;
  for (const KindRow& row : rows_) {
    for (QWidget* field : {static_cast<QWidget*>(row.design), static_cast<QWidget*>(row.browse),
                           static_cast<QWidget*>(row.printer)}) {
      setTabOrder(previous, field);
      previous = field;
    }
  }
  for (QWidget* button : {labelDesign, movementDesign, invoiceDesign, saveButton_, cancelButton_}) {
    setTabOrder(previous, button);
    previous = button;
  }
  rows_[0].design->setFocus();
}

QWidget* SettingsDialog::buildPage(const print::PrintKindKeys& keys,
                                   const print::KindSetting& setting, const QStringList& printers) {
  auto* page = new QWidget;
  KindRow& row = rowOf(keys.kind);

  row.design = new QLineEdit(QString::fromStdString(setting.design), page);
  row.design->setObjectName(QStringLiteral("designEdit"));
  row.browse = new QToolButton(page);
  row.browse->setObjectName(QStringLiteral("browseButton"));
  row.browse->setText(QStringLiteral("..."));
  row.browse->setFocusPolicy(Qt::StrongFocus);
  QLineEdit* edit = row.design;
  connect(row.browse, &QToolButton::clicked, this, [this, edit] {
    const std::filesystem::path current = print::resolveDesign(
        edit->text().trimmed().toStdString(), print::readPrintSettings(home_).reportFolder);
    const QString chosen = chooseFile_(this, QString::fromStdString(current.string()));
    if (!chosen.isEmpty()) edit->setText(chosen);
  });

  // The first entry is the system's default printer, stored as an empty value.
  row.printer = new QComboBox(page);
  row.printer->setObjectName(QStringLiteral("printerCombo"));
  row.printer->addItem(QStringLiteral("(Varsayılan yazıcı)"), QString());
  for (const QString& name : printers) row.printer->addItem(name, name);
  const QString stored = QString::fromStdString(setting.printer);
  int index = row.printer->findData(stored);
  if (index < 0) {
    // A printer missing here (another machine's, or switched off) is kept, so saving the
    // screen unchanged does not move the job to the default printer.
    row.printer->addItem(stored + QStringLiteral(" (yüklü değil)"), stored);
    index = row.printer->count() - 1;
  }
  row.printer->setCurrentIndex(index);

  auto* designRow = new QHBoxLayout;
  designRow->addWidget(row.design, 1);
  designRow->addWidget(row.browse);
  auto* form = new QFormLayout(page);
  auto* designLabel = new QLabel(QStringLiteral("Dizayn Dosyası"), page);
  designLabel->setBuddy(row.design);
  auto* printerLabel = new QLabel(QStringLiteral("Yazıcı"), page);
  printerLabel->setBuddy(row.printer);
  form->addRow(designLabel, designRow);
  form->addRow(printerLabel, row.printer);
  return page;
}

QString SettingsDialog::chooseDesignFile(QWidget* parent, const QString& current) {
  QFileDialog dialog(parent, QStringLiteral("Dizayn Dosyası"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("fr3"));
  dialog.setNameFilters(
      {QStringLiteral("Rapor Dosyaları (*.fr3)"), QStringLiteral("Tüm Dosyalar (*)")});
  if (!current.isEmpty()) dialog.selectFile(current);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void SettingsDialog::save() {
  std::array<print::KindSetting, print::kPrintKindCount> kinds;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    kinds[i].design = rows_[i].design->text().trimmed().toStdString();
    kinds[i].printer = rows_[i].printer->currentData().toString().toStdString();
  }
  try {
    print::writeKindSettings(home_, kinds);
  } catch (const std::exception& e) {
    // Left open, so the entries are not lost and can be saved once the folder is writable.
    errorLabel_->setText(QStringLiteral("Ayarlar kaydedilemedi: ") +
                         QString::fromLocal8Bit(e.what()));
    return;
  }
  accept();
}

}  // namespace zt::printapp
