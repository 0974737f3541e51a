// The two ways the data update runs: from the main menu (steps in transactions of their own,
// refused while unsent documents exist) and as the administrator's rebuild of the whole file.
#include "mobile/core/data_update.h"

#include <filesystem>
#include <system_error>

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

// The rebuilt file while it is made: beside the old one, so that the rename replacing it stays
// on one file system.
std::filesystem::path builtBeside(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".new");
}

void dropFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::remove(path.string() + "-journal", ignored);
}

// Whether the rebuild may replace the file: true when it holds no unsent work or the loss was
// confirmed. Without a confirmation to ask, unsent work refuses the rebuild with its message.
bool mayLoseUnsentWork(TztDM& dm, const RebuildOptions& options) {
  if (!std::filesystem::exists(dm.databasePath())) return true;
  LocalDatabase& db = dm.db();
  std::optional<UnsentDocuments> unsent;
  try {
    if (!db.connected()) dm.openStandardDatabase();
    unsent = firstUnsentWork(db);
  } catch (const DatabaseError& e) {
    // A damaged file is what a rebuild mends, but what it holds is lost only when confirmed.
    unsent = UnsentDocuments{"", 0, e.what()};
  }
  if (!unsent) return true;
  if (options.confirmLoss) return options.confirmLoss(*unsent);
  dm.feedback().showMessage("Hata", unsentDocumentsMessage(*unsent));
  return false;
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

std::string unsentDocumentsMessage(const UnsentDocuments& unsent) {
  if (!unsent.unreadable.empty()) {
    return "Database Okunamadı\r\n" + unsent.unreadable + "\r\nGüncelleme Yapılamaz";
  }
  return "Entegre Edilmemiş\r\r" + formatInteger(unsent.count) + " ADET " + unsent.module + "\r\r" +
         "Var. Güncelleme Yapılamaz";
}

bool runMenuDataUpdate(TztDM& dm, const MenuUpdateOptions& options, TSendThread* upload) {
  UserFeedback& feedback = dm.feedback();
  const TerminalSettings settings = readTerminalSettings(dm.settingsFile());
  dm.setHost(options.insideBuilding ? settings.icip : settings.ip);

  UploadPause pause(upload);
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  if (!db.connected()) dm.openStandardDatabase();
  if (const auto unsent = firstUnsentDocuments(dm)) {
    feedback.showMessage("Hata", unsentDocumentsMessage(*unsent));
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

bool runFullRebuild(TztDM& dm, const RebuildOptions& options) {
  UserFeedback& feedback = dm.feedback();
  LocalDatabase& db = dm.db();
  const std::filesystem::path path = dm.databasePath();
  const std::filesystem::path fresh = builtBeside(path);
  auto guard = db.lock();

  const bool mayGoOn = mayLoseUnsentWork(dm, options);
  db.close();
  if (!mayGoOn) return false;

  feedback.showStatus("Database oluşturuluyor");
  dropFile(fresh);  // what an interrupted rebuild left
  LocalDatabase built;
  try {
    built.open(fresh);
    CreateTables(built);
    if (!std::filesystem::exists(fresh)) feedback.showMessage("Hata", kDatabaseMissing);
    feedback.showStatus("Database'e bağlanıyor");
    feedback.showStatus("Server'a bağlanıyor");

    ServerConnection client(dm.limits());
    if (!ConnectServer(client, dm, true)) {
      built.close();
      dropFile(fresh);
      return false;
    }
    built.startTransaction();
    DownloadContext ctx{client, built, feedback, false};
    runDownloadSteps(ctx, true);
    built.commit();
    client.disconnect();

    // The indexes are built after the data is in, so the inserts did not have to maintain them.
    built.close();
    built.open(fresh);
    feedback.showStatus("İndexler oluşturuluyor");
    CreateIndexes(built);
    built.close();
  } catch (...) {
    // Tables filled part way must not take the old file's place.
    try {
      built.rollback();
      built.close();
    } catch (...) {
      // The file is dropped anyway.
    }
    dropFile(fresh);
    throw;
  }

  // A journal the old file left would be played into the new one on its next opening.
  std::error_code ignored;
  std::filesystem::remove(path.string() + "-journal", ignored);
  std::filesystem::rename(fresh, path);
  feedback.showStatus(kDone);
  feedback.showMessage("Bilgi", kDone);
  return true;
}

}  // namespace zt::mobile
