#pragma once
// The terminal without screens, for scripts, the demo and load tests. Status texts go to `out`
// one per line; the return value is the process exit code (0 success, 1 failure).
#include <filesystem>
#include <ostream>

namespace zt::mobile {

// `ztmobile --home DIR --update`: the administrator rebuild (database recreated, every download
// step, indexes) against SERVER/IP of the settings file.
int runHeadlessUpdate(const std::filesystem::path& home, std::ostream& out);

// `ztmobile --home DIR --upload-once`: one upload cycle; 1 when anything was left unsent.
int runHeadlessUploadOnce(const std::filesystem::path& home, std::ostream& out);

}  // namespace zt::mobile
