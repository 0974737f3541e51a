#pragma once
// "Ayarlar": the server's keys of "ZENTARO.DAT" (terminal port, ERP connection, download
// filters) and the buttons of the hand-held printer designs. It needs no ERP connection: it is
// where the operator repairs the settings that reach the ERP. What is saved takes effect at the
// next start of the server.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <filesystem>
#include <string>

#include "server/admin/rules/settings_values.h"

namespace zt::admin {

class TayarlarFrm : public QDialog {
  Q_OBJECT

 public:
  // Reads the settings of `exeDir`; throws when the file cannot be read (the screen does not
  // open then). `webAddress` goes into the design screens' delete confirmations.
  TayarlarFrm(const std::filesystem::path& exeDir, std::string webAddress,
              QWidget* parent = nullptr);

  // "Kaydet": writes the fields and closes the screen with OK. Values the rules refuse, or a
  // file that cannot be written, are shown in a message box; the screen stays open and the file
  // is as it was. Returns whether it was saved.
  bool save();
  // One of the six design buttons: opens the design screen of `designNumber` modally. A store
  // that cannot be opened is shown in an error box.
  void openDesign(int designNumber);
  // The fields as they are now.
  SettingsValues editedValues() const;

  QTabWidget* pages() { return &pages_; }
  QLineEdit* portEdit() { return &port_; }
  QLineEdit* serverEdit() { return &server_; }
  QLineEdit* userEdit() { return &user_; }
  QLineEdit* passwordEdit() { return &password_; }
  QLineEdit* databaseEdit() { return &database_; }
  QLineEdit* companyEdit() { return &company_; }
  QLineEdit* periodEdit() { return &period_; }
  QComboBox* stockFieldBox() { return &stockField_; }
  QComboBox* stockComparisonBox() { return &stockComparison_; }
  QLineEdit* stockValueEdit() { return &stockValue_; }
  QComboBox* customerFieldBox() { return &customerField_; }
  QComboBox* customerComparisonBox() { return &customerComparison_; }
  QLineEdit* customerValueEdit() { return &customerValue_; }
  QPushButton* designButton(int designNumber) {
    return &designButtons_.at(static_cast<std::size_t>(designNumber));
  }
  QPushButton* saveButton() { return &save_; }
  QPushButton* cancelButton() { return &cancel_; }

 private:
  void buildPages();
  void fillLists();
  void showValues();
  DownloadFilterValues filterOf(const QComboBox& field, const QComboBox& comparison,
                                const QLineEdit& value, const DownloadFilterValues& loaded) const;

  std::filesystem::path exeDir_;
  std::string webAddress_;
  EditableSettings settings_;
  QTabWidget pages_;
  QLineEdit port_, server_, user_, password_, database_, company_, period_;
  QComboBox stockField_, stockComparison_, customerField_, customerComparison_;
  QLineEdit stockValue_, customerValue_;
  std::array<QPushButton, 6> designButtons_;
  QPushButton save_{QStringLiteral("Kaydet")};
  QPushButton cancel_{QStringLiteral("İptal")};
};

}  // namespace zt::admin
