#pragma once
// TadminFrm: the administrator screen. The server address and the options of the settings
// file, and the two database actions: an empty database, or a rebuild with everything
// downloaded from the server.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"

namespace zt::mobile::app {

class TadminFrm : public QWidget {
  Q_OBJECT

 public:
  explicit TadminFrm(TerminalSession& session, QWidget* parent = nullptr);
  ~TadminFrm() override;

  QTabWidget* pages() const { return pages_; }
  TZTEdit* ipEdit() const { return ipEdit_; }
  TZTEdit* icipEdit() const { return icipEdit_; }
  TZTEdit* portEdit() const { return portEdit_; }
  TZTEdit* printIPEdit() const { return printIPEdit_; }
  QCheckBox* btCB() const { return btCB_; }
  QCheckBox* snCB() const { return snCB_; }
  QCheckBox* osnCB() const { return osnCB_; }
  QPushButton* saveButton() const { return saveBtn_; }
  QPushButton* closeButton() const { return closeBtn_; }
  QPushButton* createButton() const { return createBtn_; }
  QPushButton* updateButton() const { return updateBtn_; }
  QLabel* statusLabel() const { return statusLabel_; }

  // The fields from the settings file (texts empty when missing).
  void loadServerData();
  // SaveServerData: writes the fields, then takes the host and the port into the data module.
  // A port that is not a number from 1 to 65535 throws (shown by the general error handler)
  // after the file was written, as the fields were typed.
  void SaveServerData();
  // "Oluştur": a new empty database on the standard path; the main connection stays closed.
  void createDatabase();
  // "Veri Güncelle": the full rebuild with download.
  void rebuildDatabase();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildServerPage();
  QWidget* buildOptionsPage();
  QWidget* buildDatabasePage();
  // Runs a database action with "Kaydet" hidden and the status label shown, both restored after.
  void runDatabaseAction(const std::function<void()>& action);

  TerminalSession& session_;
  QTabWidget* pages_;
  TZTEdit* ipEdit_ = nullptr;
  TZTEdit* icipEdit_ = nullptr;
  TZTEdit* portEdit_ = nullptr;
  TZTEdit* printIPEdit_ = nullptr;
  QCheckBox* btCB_ = nullptr;
  QCheckBox* snCB_ = nullptr;
  QCheckBox* osnCB_ = nullptr;
  QPushButton* createBtn_ = nullptr;
  QPushButton* updateBtn_ = nullptr;
  QPushButton* closeBtn_;
  QPushButton* saveBtn_;
  QLabel* statusLabel_;
};

}  // namespace zt::mobile::app
