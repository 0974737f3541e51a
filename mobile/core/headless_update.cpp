// `ztmobile --update`: the administrator rebuild without screens.
#include <exception>

#include "mobile/core/console_feedback.h"
#include "mobile/core/data_update.h"
#include "mobile/core/headless.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

int runHeadlessUpdate(const std::filesystem::path& home, std::ostream& out, bool discardUnsent) {
  ConsoleFeedback feedback(out);
  try {
    TztDM dm(home, feedback);  // the host comes from SERVER/IP
    bool refused = false;
    RebuildOptions options;
    // Without screens nobody can be asked: only the flag lets unsent work go.
    options.confirmLoss = [&](const UnsentDocuments& unsent) {
      if (discardUnsent) {
        feedback.showStatus(unsent.unreadable.empty()
                                ? "Gönderilmemiş " + std::to_string(unsent.count) + " ADET " +
                                      unsent.module + " siliniyor (--discard-unsent)"
                                : "Okunamayan Database siliniyor (--discard-unsent)");
        return true;
      }
      feedback.showMessage("Hata", unsentDocumentsMessage(unsent));
      feedback.showStatus("Gönderilmemiş belgeleri silerek güncellemek için: --discard-unsent");
      refused = true;
      return false;
    };
    if (runFullRebuild(dm, options)) return 0;
    if (!refused) feedback.showMessage("Hata", "Server'a bağlanılamadı, veriler okunmadı");
  } catch (const std::exception& e) {
    feedback.showMessage("Hata", e.what());
  }
  return 1;
}

}  // namespace zt::mobile
