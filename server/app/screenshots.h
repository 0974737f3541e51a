#pragma once
// Pictures of the server's window and administration screens for the README, rendered
// off-screen over a demo home (`ztuniserver --home DIR --screenshots OUTDIR`). A scratch copy of
// the home's settings and stores gets a sample region, price agreement and design rows so the
// screens show something; the home itself, and the ERP, are only read.
#include <filesystem>

namespace zt::app {

// Returns the exit code: 0 when every picture was written.
int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir);

}  // namespace zt::app
