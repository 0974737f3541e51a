#pragma once
// The terminal program with screens: login, then the administrator screen or the main menu.
#include <filesystem>

namespace zt::mobile::app {

struct TerminalSession;

// Runs until the last screen closes; the exit code (0 also when the login was cancelled).
int runTerminalProgram(int& argc, char** argv, const std::filesystem::path& home);

// The screens in the running application: the login, then the administrator screen or the main
// menu until it closes.
int runScreens(TerminalSession& session);

// Renders the login screen, the main menu of a logged-in demo user and the administrator screen
// off-screen into `outDir` as login.png, main-menu.png and admin.png. Returns the exit code.
int renderScreenshots(int& argc, char** argv, const std::filesystem::path& outDir);

}  // namespace zt::mobile::app
