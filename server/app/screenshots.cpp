#include "server/app/screenshots.h"

#include <QApplication>
#include <cstdio>

#include "net/log.h"
#include "server/admin/permissions_form.h"
#include "server/admin/design_form.h"
#include "server/admin/protocol_form.h"
#include "server/admin/regions_form.h"
#include "server/admin/rules/protocol_store.h"
#include "server/admin/rules/design_store.h"
#include "server/admin/settings_form.h"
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

// A price agreement for the customers of group "TOPTAN" on the items whose code starts with
// "120", unless there is one.
void addSampleAgreement(const std::filesystem::path& home) {
  admin::ProtocolStore agreements(home);
  if (!agreements.agreements().empty()) return;
  const std::int64_t id = agreements.addAgreement({"TOPTAN-2027", "01.01.2027", "31.12.2027", true});
  agreements.addCustomerCondition(id, {3, 4, "TOPTAN"});
  agreements.addCustomerCondition(id, {12, 4, "İstanbul"});
  agreements.addStockCondition(id, {0, 0, "120", 0, 2, {5, 0, 0, 0}});
  agreements.addStockCondition(id, {1, 2, "Çay", 1, 42.5, {10, 2.5, 0, 0}});
}

// A few rows of the invoice design, unless it has some.
void addSampleDesign(const std::filesystem::path& home) {
  admin::DesignStore design(home, 0);
  if (!design.rows().empty()) return;
  const std::pair<int, const char*> rows[] = {
      {0, "Fatura Satır Sayısı(0,0,40,0)"}, {1, "Sayfa Genişliği(0,0,48,0)"},
      {4, "Firma Adı(1,5,30,0)"},            {9, "Tarih(36,5,10,0)"},
      {14, "Cinsi(1,12,24,0)"},               {16, "Miktar(26,12,8,2)"},
      {26, "Tutarı(36,12,11,2)"},             {34, "Genel Toplam(30,36,17,2)"},
  };
  for (const auto& [code, data] : rows) design.addRow(code, data);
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
    {
      admin::TayarlarFrm settings(home, web);
      settings.pages()->setCurrentIndex(1);  // "Database"
      saved &= save(settings, outDir / "settings.png");
    }
    addSampleAgreement(home);
    {
      admin::TprotokolForm protocols(home, adapter, web);
      protocols.resize(1061, 403);
      saved &= save(protocols, outDir / "protocols.png");
    }
    addSampleDesign(home);
    {
      admin::TdizaynFrm design(home, 0, web);
      saved &= save(design, outDir / "design.png");
    }
  } catch (const std::exception& e) {
    log::error(std::string("screenshots: ") + e.what());
    saved = false;
  }
  runtime.stop();
  return saved ? 0 : 1;
}

}  // namespace zt::app
