// `ztmobile --update`: the administrator rebuild without screens.
#include <exception>

#include "mobile/core/console_feedback.h"
#include "mobile/core/data_update.h"
#include "mobile/core/headless.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

int runHeadlessUpdate(const std::filesystem::path& home, std::ostream& out) {
  ConsoleFeedback feedback(out);
  try {
    TztDM dm(home, feedback);  // the host comes from SERVER/IP
    if (runFullRebuild(dm)) return 0;
    feedback.showMessage("Hata", "Server'a bağlanılamadı, veriler okunmadı");
  } catch (const std::exception& e) {
    feedback.showMessage("Hata", e.what());
  }
  return 1;
}

}  // namespace zt::mobile
