#pragma once
// The server as a desktop tray program.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/app/admin_screens.h"

namespace zt::app {

// Starts the server, shows its tray icon and runs until "Çıkış". A start-up failure is shown
// in an error box and the program stays in the tray without listening. `openAtStart` is shown
// once the server is up, as if picked from the menu. Returns the exit code.
int runTrayProgram(int argc, char** argv, const std::filesystem::path& home,
                   std::vector<std::string> serverArgs,
                   std::optional<AdminScreen> openAtStart = std::nullopt);

}  // namespace zt::app
