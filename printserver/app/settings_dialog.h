#pragma once
// "Ayarlar": the design file and printer of each of the eight print jobs, one page each. It
// opens with what the jobs would use now and writes only the sixteen design and printer keys.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <functional>

#include "printserver/core/print_settings.h"

namespace zt::printapp {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for a design file starting at `current`; empty when the user cancels.
  using FileChooser = std::function<QString(QWidget* parent, const QString& current)>;

  // The installed printers and the system's file dialog.
  explicit SettingsDialog(std::filesystem::path home, QWidget* parent = nullptr);
  // `printers`: the installed printers; `chooseFile`: stands in for the file dialog.
  SettingsDialog(std::filesystem::path home, QStringList printers, FileChooser chooseFile,
                 QWidget* parent = nullptr);

  // The file dialog behind "...": design files first, ".fr3" added to a typed name.
  static QString chooseDesignFile(QWidget* parent, const QString& current);

  QTabWidget* pages() { return pages_; }
  QLineEdit* designEdit(print::PrintKind kind) { return rowOf(kind).design; }
  QToolButton* browseButton(print::PrintKind kind) { return rowOf(kind).browse; }
  QComboBox* printerCombo(print::PrintKind kind) { return rowOf(kind).printer; }
  QPushButton* saveButton() { return saveButton_; }
  QPushButton* cancelButton() { return cancelButton_; }

 signals:
  void labelDesignRequested();
  void movementDesignRequested();
  void invoiceDesignRequested();

 private:
  struct KindRow {
    QLineEdit* design = nullptr;
    QToolButton* browse = nullptr;
    QComboBox* printer = nullptr;
  };
  KindRow& rowOf(print::PrintKind kind) { return rows_[static_cast<std::size_t>(kind)]; }
  QWidget* buildPage(const print::PrintKindKeys& keys, const print::KindSetting& setting,
                     const QStringList& printers);
  void save();

  std::filesystem::path home_;
  FileChooser chooseFile_;
  std::array<KindRow, print::kPrintKindCount> rows_;
  QTabWidget* pages_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace zt::printapp
