// `ztmobile --upload-once`: one upload cycle without screens, reported on the console.
#include <filesystem>

#include "mobile/core/console_feedback.h"
#include "mobile/core/headless.h"
#include "mobile/core/headless_upload.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

// The standard waits come from a default-constructed UploadTiming; tests and the load simulator
// pass their own to the overload below.
int runHeadlessUploadOnce(const std::filesystem::path& home, std::ostream& out) {
  return runHeadlessUploadOnce(home, out, UploadTiming{});
}

int runHeadlessUploadOnce(const std::filesystem::path& home, std::ostream& out,
                          const UploadTiming& timing) {
  ConsoleFeedback feedback(out);
  TztDM dm(home, feedback);
  // Opening a missing file would leave an empty database behind.
  if (!std::filesystem::exists(dm.databasePath())) {
    out << "upload: no database at " << dm.databasePath().string() << "\n";
    return 1;
  }
  try {
    dm.openStandardDatabase();
  } catch (const std::exception& e) {
    out << "upload: " << e.what() << "\n";
    return 1;
  }

  TSendThread upload(dm, timing);
  const UploadReport report = upload.UploadCycle();
  for (const UploadKindReport& kind : report.kinds) {
    // Kinds with nothing sent and nothing left unsent are not printed, so if the kinds are 3/0 and
    // 0/0, only one kind line appears before the totals line.
    if (kind.sent == 0 && kind.notSent == 0) continue;
    out << kind.command << ": sent " << kind.sent << ", not sent " << kind.notSent << "\n";
  }
  for (const std::string& error : report.errors) out << "error: " << error << "\n";
  out << "upload: sent " << report.sent << ", not sent " << report.notSent << ", connections "
      << report.connections << "\n";
  // close() commits any transaction the cycle left open before it releases the connection; the
  // exit code depends only on report.ok().
  dm.db().close();
  return report.ok() ? 0 : 1;
}

}  // namespace zt::mobile
