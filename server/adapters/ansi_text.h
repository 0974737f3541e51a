#pragma once
// Text for files that Windows programs of a Turkish installation read in the system's ANSI code
// page (Windows-1254).
#include <string>
#include <string_view>

namespace zt::adapters {

// UTF-8 to Windows-1254: one byte per character. Characters the code page does not have, and
// broken UTF-8, become '?'.
std::string utf8ToWindows1254(std::string_view utf8);

}  // namespace zt::adapters
