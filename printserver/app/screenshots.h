#pragma once
// Pictures of the print server's screens for the README, rendered off-screen.
#include <filesystem>

namespace zt::printapp {

// Writes print-window.png, print-settings.png and print-designer.png into `outDir`, using the
// settings and designs of `home` (the designer shows the sales invoice's design). Returns the
// exit code.
int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir);

}  // namespace zt::printapp
