#pragma once
// The terminal without screens, for scripts, the demo and load tests. Status texts go to `out`
// one per line; the return value is the process exit code (0 success, 1 failure).
#include <filesystem>
#include <ostream>

namespace zt::mobile {

// `ztmobile --home DIR --update [--discard-unsent]`: the administrator rebuild (a new database
// with every download step and the indexes, replacing the old one only when it is complete)
// against SERVER/IP of the settings file. Unsent work in the old database refuses it unless
// `discardUnsent` says it may be lost.
int runHeadlessUpdate(const std::filesystem::path& home, std::ostream& out,
                      bool discardUnsent = false);

// `ztmobile --home DIR --upload-once`: one upload cycle; 1 when anything was left unsent.
int runHeadlessUploadOnce(const std::filesystem::path& home, std::ostream& out);

}  // namespace zt::mobile
