/*
 * Chooses the adapter by comparing settings.erpProduct with core::sameName: ZENTARO gets a
 * TztZentaroDataMod that takes over the connection and options, four listed products throw, and
 * any other name yields null.
 */
#include "server/startup/adapter_factory.h"

#include <stdexcept>

#include "server/adapters/zentaro_data_mod.h"
#include "server/core/ascii_names.h"

namespace zt::startup {

std::unique_ptr<adapters::TztUniversalDataMod> makeAdapter(
    const core::ServerSettings& settings, std::unique_ptr<erp::ErpConnection> connection,
    adapters::AdapterOptions options) {
  const std::string& product = settings.erpProduct;
  if (core::sameName(product, "ZENTARO")) {
    return std::make_unique<adapters::TztZentaroDataMod>(std::move(connection),
                                                         std::move(options));
  }
  // A listed product ends start-up with a message naming it, instead of the silent null that an
  // unknown name gives.
  for (const char* later : {"VEGA", "Codes", "LOGO", "Mikro"}) {
    if (core::sameName(product, later)) {
      throw std::runtime_error("the " + std::string(later) +
                               " ERP adapter is not available in this build");
    }
  }
  return nullptr;
}

}  // namespace zt::startup
