#pragma once
// TztMainForm: the main menu after a staff login. Five buttons with their pop-up menus, the
// clock, the user with the online mark and the battery; the background upload runs under it.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mobile/app/main_actions.h"
#include "mobile/app/terminal_session.h"
#include "mobile/core/send_thread.h"
#include "mobile/platform/battery_status.h"

namespace zt::mobile::app {

// What a screen of the menu gets when it opens.
struct ScreenRequest {
  QWidget* parent = nullptr;
  const MenuActionDef* action = nullptr;  // null for the collections button
  TSendThread* upload = nullptr;          // null before the upload thread started
};
using ScreenOpener = std::function<void(const ScreenRequest&)>;
// Openers by action name (or kTahsilatButton). An action without one is shown disabled: its
// screen is not part of this build.
using ScreenOpeners = std::map<std::string, ScreenOpener, std::less<>>;

// The screens this build has: the data update.
ScreenOpeners builtScreens(TerminalSession& session);

struct MainFormOptions {
  bool startUpload = true;
  UploadTiming uploadTiming{};
  std::filesystem::path powerSupplyRoot = platform::kPowerSupplyRoot;
};

class TztMainForm : public QWidget {
  Q_OBJECT

 public:
  TztMainForm(TerminalSession& session, ScreenOpeners screens, MainFormOptions options = {},
              QWidget* parent = nullptr);
  ~TztMainForm() override;

  // The action of actList with that name (nullptr when unknown).
  QAction* action(std::string_view name) const;
  QAction* exitItem() const { return exitItem_; }
  QPushButton* faturaBtn() const { return faturaBtn_; }
  QPushButton* siparisBtn() const { return siparisBtn_; }
  QPushButton* depoBtn() const { return depoBtn_; }
  QPushButton* tahsilatBtn() const { return tahsilatBtn_; }
  QPushButton* raporBtn() const { return raporBtn_; }
  QMenu* satisMenu() const { return satisMenu_; }
  QMenu* siparisMenu() const { return siparisMenu_; }
  QMenu* depoMenu() const { return depoMenu_; }
  QMenu* raporMenu() const { return raporMenu_; }
  QLabel* trhLabel() const { return trhLabel_; }
  QLabel* saatLabel() const { return saatLabel_; }
  QLabel* personelLabel() const { return personelLabel_; }
  QLabel* bataryaLabel() const { return bataryaLabel_; }
  TSendThread* uploadThread() const { return upload_.get(); }

  // saatTimer: date, time, battery and the user with the online mark.
  void updateClock();
  // "Çıkış": closes the form (and so the program) when the user confirms.
  void OnExit();
  // Opens the screen of an action or of the collections button, pausing the upload for the
  // screens that write to the database.
  void openScreen(std::string_view name);

 protected:
  void showEvent(QShowEvent* event) override;
  void customEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildActions();
  void buildMenus();
  QPushButton* addMenuButton(const QString& caption, const char* name, QMenu* menu, QRect where);
  void applyProgramType();
  void startUpload();
  void shutDown();

  TerminalSession& session_;
  ScreenOpeners screens_;
  MainFormOptions options_;
  std::map<std::string, QAction*, std::less<>> actions_;
  QAction* exitItem_ = nullptr;
  QMenu* satisMenu_ = nullptr;
  QMenu* siparisMenu_ = nullptr;
  QMenu* depoMenu_ = nullptr;
  QMenu* raporMenu_ = nullptr;
  QPushButton* faturaBtn_ = nullptr;
  QPushButton* siparisBtn_ = nullptr;
  QPushButton* depoBtn_ = nullptr;
  QPushButton* tahsilatBtn_ = nullptr;
  QPushButton* raporBtn_ = nullptr;
  QLabel* trhLabel_ = nullptr;
  QLabel* saatLabel_ = nullptr;
  QLabel* personelLabel_ = nullptr;
  QLabel* bataryaLabel_ = nullptr;
  QTimer saatTimer_;
  std::unique_ptr<TSendThread> upload_;
  bool shutDown_ = false;
};

}  // namespace zt::mobile::app
