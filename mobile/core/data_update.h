#pragma once
// The data update: download of the master data from ztUniServer into the local tables, from the
// main menu's "Veri Güncelle" screen (a transaction per step, refused while unsent documents
// exist) and from the administrator screen (the file rebuilt, one transaction, indexes after the
// data). Status texts and messages go through the data module's feedback.
#include <optional>
#include <string>

namespace zt::mobile {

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
};
std::optional<UnsentDocuments> firstUnsentDocuments(TztDM& dm);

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

// The administrator screen's full rebuild with the data module's current host. Returns true
// when the server was reached and every step ran ("Bilgi" / "İşlem Tamamlandı" shown); false
// when the server was not reached (the file is then new and empty). The file is closed at the
// end either way. Errors propagate (the caller's general error handler shows them) after the
// transaction was rolled back and the file closed: no table is left filled part way.
bool runFullRebuild(TztDM& dm);

}  // namespace zt::mobile
