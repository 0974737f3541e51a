#pragma once
// The name a terminal gives a stock count becomes a file name in the count folder.
#include <string>

namespace zt::protocol {

// The longest count name kept whole; the file name adds the time to it.
inline constexpr std::size_t kMaxCountNameLength = 100;

// Separators, characters that file names cannot hold (the terminal's non-ASCII letters arrive as
// '?') and runs of dots become '_', so that the count is stored rather than refused after the
// terminal has its echo. A longer name is cut and ends in a short checksum of the whole name,
// so that two long names that start alike still give two files. An empty name becomes "SAYIM".
std::string plainCountName(const std::string& name);

}  // namespace zt::protocol
