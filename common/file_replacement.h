#pragma once
// Rewriting a file that other programs and people rely on (settings files that may hold a
// password): a reader sees the old content or the new, never a part, and the file stays as
// readable as it was.
#include <filesystem>
#include <string_view>

namespace zt {

// Writes `content` to a temporary file of its own beside `path` (created exclusively, so two
// writers never share one), gives it the mode and, where allowed, the owner and group of the
// file it replaces, syncs it to disk and renames it over `path`. A new file gets the mode any new
// file gets (0666 less the umask). Throws std::system_error and leaves `path` untouched when a
// step fails.
void replaceFileContent(const std::filesystem::path& path, std::string_view content);

}  // namespace zt
