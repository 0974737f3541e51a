#pragma once
// The name a terminal gives a stock count becomes a file name in the count folder.
#include <string>

namespace zt::protocol {

// The longest count name kept whole; the file name adds the time to it.
inline constexpr std::size_t kMaxCountNameLength = 100;

// `name` is the line as sent, in UTF-8 or Windows-1254. Turkish letters become their plain Latin
// letters, so that names that differ only in them stay apart; separators, characters that file
// names cannot hold (other non-ASCII characters too) and runs of dots become '_', so that the
// count is stored rather than refused after the terminal has its echo. A longer name is cut and
// ends in a short checksum of the whole name, so that two long names that start alike still give
// two files. An empty name becomes "SAYIM".
std::string plainCountName(const std::string& name);

}  // namespace zt::protocol
