/*
 * Builds a demo setup from nothing: it empties home/erp, fills it with a ZENTARO demo of the
 * requested size, then writes a settings file that points the embedded connection at that folder
 * and at the catalog, firm and period names the demo generator returned.
 */
#include "server/startup/demo_setup.h"

#include "server/adapters/zentaro_demo_data.h"
#include "common/ini_file.h"
#include "server/core/server_settings.h"

namespace zt::startup {

std::string makeDemoHome(const std::filesystem::path& home, const DemoOptions& options) {
  // Made absolute so that the SERVER entry still holds when the server later runs from another
  // working directory.
  const std::filesystem::path erpFolder = std::filesystem::absolute(home / "erp");
  // Clearing the folder first keeps an older demo's files out of the new one.
  std::filesystem::remove_all(erpFolder);
  std::filesystem::create_directories(erpFolder);

  adapters::DemoSize size;
  size.stockCards = options.stockCards;
  size.customers = options.customers;
  const adapters::DemoLocation location = adapters::makeZentaroDemo(erpFolder, size);

  IniFile ini(home / core::kSettingsFileName);
  ini.writeInteger("DATABASE", "PORT", options.port);
  ini.writeString("DATABASE", "ERP", "ZENTARO");
  ini.writeString("DATABASE", "CONNECTION", "EMBEDDED");
  ini.writeString("DATABASE", "SERVER", erpFolder.string());
  ini.writeString("DATABASE", "DATABASE", location.catalogDatabase);
  ini.writeString("DATABASE", "FIRMAADI", location.firmaAdi);
  ini.writeString("DATABASE", "DONEMADI", location.donemAdi);
  ini.writeString("DATABASE", "FIRMA", "001");
  ini.writeString("DATABASE", "DONEM", "01");
  ini.writeInteger("GENEL", "PROGRAMTIPI", 1);
  ini.save();

  return "demo ZENTARO ERP with " + std::to_string(options.stockCards) + " stock cards and " +
         std::to_string(options.customers) + " customers in " + erpFolder.string() +
         "; settings written to " + (home / core::kSettingsFileName).string();
}

}  // namespace zt::startup
