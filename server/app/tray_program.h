#pragma once
// The server as a desktop tray program.
#include <filesystem>
#include <string>
#include <vector>

namespace zt::app {

// Starts the server, shows its tray icon and runs until "Çıkış". A start-up failure is shown
// in an error box and the program stays in the tray without listening. Returns the exit code.
int runTrayProgram(int argc, char** argv, const std::filesystem::path& home,
                   std::vector<std::string> serverArgs);

}  // namespace zt::app
