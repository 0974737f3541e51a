// The two ways the data update runs: from the main menu (steps in transactions of their own,
// refused while unsent documents exist) and as the administrator's rebuild of the whole file.
#include "mobile/core/data_update.h"

#include <filesystem>

#include "common/number_text.h"
#include "mobile/core/data_update_guard.h"
#include "mobile/core/download_steps.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile {

namespace {

constexpr const char* kDatabaseMissing = "Database Dosyası Bulunamadı\r\nOluşturup Tekrar Deneyin";
constexpr const char* kDone = "İşlem Tamamlandı";

// Pauses the upload for the life of the object, then puts it back as it was (the main menu may
// hold it paused for its own reasons).
class UploadPause {
 public:
  explicit UploadPause(TSendThread* upload) : upload_(upload) {
    if (upload_) {
      wasPaused_ = upload_->paused();
      upload_->setPaused(true);
    }
  }
  ~UploadPause() {
    if (upload_) upload_->setPaused(wasPaused_);
  }
  UploadPause(const UploadPause&) = delete;
  UploadPause& operator=(const UploadPause&) = delete;

 private:
  TSendThread* upload_;
  bool wasPaused_ = false;
};

std::string unsentMessage(const UnsentDocuments& unsent) {
  return "Entegre Edilmemiş\r\r" + formatInteger(unsent.count) + " ADET " + unsent.module + "\r\r" +
         "Var. Güncelleme Yapılamaz";
}

void recreateDatabase(TztDM& dm) {
  try {
    deleteIntegratedDocuments(dm);
  } catch (const std::exception& e) {
    dm.feedback().showMessage("Hata", e.what());
  }
  if (recreationWouldLoseWork(dm.db())) {
    dm.feedback().showStatus("Gönderilmemiş belgeler var, Database yeniden oluşturulmadı");
    return;
  }
  dm.db().close();
  CreateDatabase(dm.databasePath());
  dm.openStandardDatabase();
}

}  // namespace

bool runMenuDataUpdate(TztDM& dm, const MenuUpdateOptions& options, TSendThread* upload) {
  UserFeedback& feedback = dm.feedback();
  const TerminalSettings settings = readTerminalSettings(dm.settingsFile());
  dm.setHost(options.insideBuilding ? settings.icip : settings.ip);

  UploadPause pause(upload);
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  if (!db.connected()) dm.openStandardDatabase();
  if (const auto unsent = firstUnsentDocuments(dm)) {
    feedback.showMessage("Hata", unsentMessage(*unsent));
    return false;
  }
  if (options.deleteIntegrated) recreateDatabase(dm);

  feedback.showStatus("Database oluşturuluyor");
  if (!std::filesystem::exists(dm.databasePath())) feedback.showMessage("Hata", kDatabaseMissing);
  feedback.showStatus("Database'e bağlanıyor");
  feedback.showStatus("Server'a bağlanıyor");

  ServerConnection client(dm.limits());
  if (!ConnectServer(client, dm, true)) return false;
  bool completed = false;
  try {
    db.commit();  // a failing step must roll back that step and nothing else
    DownloadContext ctx{client, db, feedback, true};
    runDownloadSteps(ctx, false);
    completed = true;
  } catch (const std::exception& e) {
    db.rollback();
    feedback.showMessage("Hatalı İşlem", e.what());
  }
  client.disconnect();
  if (completed) feedback.showStatus(kDone);
  return completed;
}

bool runFullRebuild(TztDM& dm) {
  UserFeedback& feedback = dm.feedback();
  LocalDatabase& db = dm.db();
  const std::filesystem::path path = dm.databasePath();
  auto guard = db.lock();

  feedback.showStatus("Database oluşturuluyor");
  db.close();
  std::filesystem::remove(path);
  db.open(path);
  CreateTables(db);
  if (!std::filesystem::exists(path)) feedback.showMessage("Hata", kDatabaseMissing);
  feedback.showStatus("Database'e bağlanıyor");
  feedback.showStatus("Server'a bağlanıyor");

  ServerConnection client(dm.limits());
  bool completed = false;
  if (ConnectServer(client, dm, true)) {
    db.startTransaction();
    try {
      DownloadContext ctx{client, db, feedback, false};
      runDownloadSteps(ctx, true);
    } catch (...) {
      // Tables filled part way must not be committed as if they were complete.
      db.rollback();
      db.close();
      throw;
    }
    db.commit();
    client.disconnect();
    completed = true;
  }

  // The indexes are built after the data is in, so the inserts did not have to maintain them.
  db.close();
  db.open(path);
  feedback.showStatus("İndexler oluşturuluyor");
  CreateIndexes(db);
  db.close();
  if (completed) {
    feedback.showStatus(kDone);
    feedback.showMessage("Bilgi", kDone);
  }
  return completed;
}

}  // namespace zt::mobile
