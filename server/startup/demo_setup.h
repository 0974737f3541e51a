#pragma once
// `ztuniserver --make-demo`: a demo ZENTARO ERP on the embedded engine and a ZENTARO.DAT that
// points the server at it.
#include <filesystem>
#include <string>

namespace zt::startup {

struct DemoOptions {
  int port = 1453;
  int stockCards = 2000;
  int customers = 1000;
};

// Writes the demo databases into `home`/erp (replacing an older demo there) and the settings
// file of `home`. Returns a short description of what was made.
std::string makeDemoHome(const std::filesystem::path& home, const DemoOptions& options);

}  // namespace zt::startup
