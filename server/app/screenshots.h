#pragma once
// Pictures of the server's window and administration screens for the README, rendered
// off-screen over a demo home (`ztuniserver --home DIR --screenshots OUTDIR`). The demo's store
// gets a sample region and price agreement first so the screens show something.
#include <filesystem>

namespace zt::app {

// Returns the exit code: 0 when every picture was written.
int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir);

}  // namespace zt::app
