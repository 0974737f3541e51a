#pragma once
// Text for files that Windows programs of a Turkish installation read in the system's ANSI code
// page (Windows-1254).
#include <string>
#include <string_view>

namespace zt {

// UTF-8 to Windows-1254: one byte per character. Characters the code page does not have, and
// broken UTF-8, become '?'.
std::string utf8ToWindows1254(std::string_view utf8);

// Windows-1254 to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string windows1254ToUtf8(std::string_view bytes);

// Text from a peer that may send UTF-8 or Windows-1254: UTF-8 when the bytes are well-formed
// UTF-8 (plain ASCII is both), Windows-1254 otherwise.
std::string utf8OrWindows1254(std::string_view bytes);

}  // namespace zt
