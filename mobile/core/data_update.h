#pragma once
// The data update: download of the master data from ztUniServer into the local tables, from the
// main menu's "Veri Güncelle" screen (a transaction per step, refused while unsent documents
// exist) and from the administrator screen (the file rebuilt, one transaction, indexes after the
// data). Status texts and messages go through the data module's feedback.
#include <functional>
#include <optional>
#include <string>

namespace zt::mobile {

class LocalDatabase;
class TztDM;
class TSendThread;

struct MenuUpdateOptions {
  bool deleteIntegrated = false;  // "Entegre Edilenleri Sil"
  bool insideBuilding = true;     // "Bina İçi": the ICIP address instead of IP
};

// The first kind of document that still has unsent rows, as the data update screen's bilgiQ
// lists them ("SATIŞ FATURASI" with its count); nullopt when everything is sent.
struct UnsentDocuments {
  std::string module;
  long long count = 0;
  // Set instead when the file could not be read to look (SQLite's message): it may hold work.
  std::string unreadable;
};
std::optional<UnsentDocuments> firstUnsentDocuments(TztDM& dm);
// The first kind of any unsent work a rebuilt file would lose: the kinds above, then orders,
// stock movements, vehicle loadings and serial-number lists. Tables the file does not have
// hold nothing.
std::optional<UnsentDocuments> firstUnsentWork(LocalDatabase& db);
// "Entegre Edilmemiş … Var. Güncelleme Yapılamaz" (or "Database Okunamadı …"): why an update
// does not start.
std::string unsentDocumentsMessage(const UnsentDocuments& unsent);

// Deletes the documents marked ENTEGRE = 1 (lines first) in the main transaction and commits.
void deleteIntegratedDocuments(TztDM& dm);

// The main menu's data update. `upload` (may be null) is paused for the run and then left as it
// was. Returns true when every step ran ("İşlem Tamamlandı" shown); false when it was refused
// (unsent documents), the server was not reached or a step failed: the message was shown, and
// a failed step was rolled back so its tables keep their old rows. With `deleteIntegrated`, the
// file is recreated only when that loses no unsent orders, stock movements, vehicle loadings or
// serial-number lists. Database errors before the download (no tables in the file, the
// recreation failing) propagate to the caller's general error handler.
bool runMenuDataUpdate(TztDM& dm, const MenuUpdateOptions& options, TSendThread* upload);

struct RebuildOptions {
  // Asked when the file holds unsent work that the new file would lose; true goes on and loses
  // it. Without it such a rebuild is refused.
  std::function<bool(const UnsentDocuments&)> confirmLoss;
};

// The administrator screen's full rebuild with the data module's current host. The new file is
// built beside the old one ("ZENTARO.DB.new") and takes its place only when every step ran:
// until then the old file stays as it was. Returns true when it did ("Bilgi" / "İşlem
// Tamamlandı" shown); false when it was refused (unsent work, not confirmed: the unsent
// message shown) or the server was not reached. The main connection is closed at the end
// either way. Errors propagate (the caller's general error handler shows them) after the new
// file was dropped.
bool runFullRebuild(TztDM& dm, const RebuildOptions& options = {});

}  // namespace zt::mobile
