#pragma once
// A server's log: one line per event on standard error, with local time. Safe from any
// thread. Never pass secrets (passwords) to it.
#include <string_view>

namespace zt::log {

void info(std::string_view message);
void error(std::string_view message);

}  // namespace zt::log
