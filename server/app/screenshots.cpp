#include "server/app/screenshots.h"

#include <QApplication>
#include <cstdio>

#include "net/log.h"
#include "server/admin/permissions_form.h"
#include "server/admin/regions_form.h"
#include "server/admin/rules/erp_lists.h"
#include "server/admin/rules/region_store.h"
#include "server/app/tray_window.h"
#include "server/startup/server_runtime.h"

namespace zt::app {
namespace {

bool save(QWidget& screen, const std::filesystem::path& file) {
  screen.show();
  QApplication::processEvents();
  const bool saved = screen.grab().save(QString::fromStdString(file.string()), "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  screen.hide();
  return saved;
}

// A region for the first staff member with three customers on Monday, unless there is one.
void addSampleRegion(const std::filesystem::path& home, protocol::SharedAdapter& adapter) {
  admin::RegionStore regions(home);
  if (!regions.regions().empty()) return;
  const std::vector<admin::StaffMember> staff = admin::readStaff(adapter);
  if (staff.empty()) return;
  const std::int64_t id = regions.addRegion({staff.front().cardNo, staff.front().name, "Merkez"});
  regions.addCustomers(id, 1, admin::readCustomerCards(adapter, {1, 2, 3}));
}

}  // namespace

int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::error_code error;
  std::filesystem::create_directories(outDir, error);

  startup::ServerRuntime runtime(home, {});
  bool saved = true;
  try {
    runtime.start("127.0.0.1");
    protocol::SharedAdapter& adapter = *runtime.adapter();
    const std::string& web = runtime.settings().webAddress;
    addSampleRegion(home, adapter);
    {
      TrayWindow window(QString::fromStdString(web), false);
      saved &= save(window, outDir / "server-window.png");
    }
    {
      admin::TbolgelerFrm regions(home, adapter, web);
      saved &= save(regions, outDir / "regions.png");
    }
    {
      admin::TyetkilerForm permissions(home, adapter);
      saved &= save(permissions, outDir / "permissions.png");
    }
  } catch (const std::exception& e) {
    log::error(std::string("screenshots: ") + e.what());
    saved = false;
  }
  runtime.stop();
  return saved ? 0 : 1;
}

}  // namespace zt::app
