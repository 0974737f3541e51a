#pragma once
// The print server as a desktop tray program.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zt::print {

// Starts listening, shows the tray icon (or the window where there is no tray) and runs until
// "Çıkış". Returns the exit code.
int runTrayProgram(int argc, char** argv, const std::filesystem::path& home, std::uint16_t port,
                   const std::optional<std::filesystem::path>& pdfFolder);

}  // namespace zt::print
