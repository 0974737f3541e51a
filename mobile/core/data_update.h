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

// The main menu's data update. `upload` (may be null) is paused for the run. Returns true when
// every step ran; false when it was refused or failed (the message was shown).
bool runMenuDataUpdate(TztDM& dm, const MenuUpdateOptions& options, TSendThread* upload);

// The administrator screen's full rebuild with the data module's current host. Returns true
// when the server was reached and every step ran. Errors propagate (the caller's general error
// handler shows them); the transaction is then left uncommitted and the file closed.
bool runFullRebuild(TztDM& dm);

}  // namespace zt::mobile
