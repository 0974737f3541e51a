/*
 * Walks the adapter's staff query and passes each row's KARTNO and ADSOYAD to the main store's
 * CheckPersonelYetki, counting the rows. The store lives in the main store file under exeDir.
 */
#include "server/startup/permissions.h"

#include "server/core/settings_store.h"

namespace zt::startup {

int ensurePermissionRows(adapters::TztUniversalDataMod& adapter,
                         const std::filesystem::path& exeDir) {
  core::TsqliteDM store;
  store.ConnectToDB(core::TsqliteDM::storePath(exeDir, core::StoreFile::Main));
  const auto staff = adapter.CreateQ();
  adapter.openQ(adapter.SelectPersonelSQL(), staff.get());
  int seen = 0;
  for (bool row = staff->hasRow(); row; row = staff->next()) {
    store.CheckPersonelYetki(static_cast<int>(staff->rows().integer("KARTNO")),
                             staff->rows().text("ADSOYAD"));
    ++seen;
  }
  adapter.closeQ(staff.get());
  return seen;
}

}  // namespace zt::startup
