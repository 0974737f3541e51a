#pragma once
// Table, column and index names compare without regard to ASCII case, as SQL Server and SQLite
// compare them.
#include <string>
#include <string_view>

namespace zt::core {

bool sameName(std::string_view a, std::string_view b);
std::string upperAscii(std::string_view text);

}  // namespace zt::core
