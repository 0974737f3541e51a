/*
 * Renders off-screen PNG pictures of the tray window and the admin forms over a temporary copy of
 * a home folder. ScratchHome copies the settings, key and store files into a fresh temp folder and
 * removes that folder when destroyed. connectForReading builds and connects the configured ERP
 * adapter. The add-sample helpers put rows into the copy only when its stores are empty.
 * renderScreenshots runs these in a fixed order, builds each form in its own scope and folds every
 * save result into the exit code.
 */
#include "server/app/screenshots.h"

#include <QApplication>
#include <stdlib.h>
#include <string>
#include <system_error>

#include "common/password_protection.h"
#include "desktop/screen_picture.h"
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
#include "server/core/server_settings.h"
#include "server/core/settings_store.h"
#include "server/startup/adapter_factory.h"
#include "server/startup/erp_connection_factory.h"
#include "server/startup/permissions.h"

namespace zt::app {
namespace {

// A region for the first staff member with three customers on Monday, unless there is one.
void addSampleRegion(const std::filesystem::path& home, protocol::SharedAdapter& adapter) {
  admin::RegionStore regions(home);
  // Nothing is added when the copy already has regions, so existing regions are pictured as they
  // are.
  if (!regions.regions().empty()) return;
  const std::vector<admin::StaffMember> staff = admin::readStaff(adapter);
  // With no staff in the ERP there is no region to add.
  if (staff.empty()) return;
  // The region is tied to the first staff member's card number and name.
  const std::int64_t id = regions.addRegion({staff.front().cardNo, staff.front().name, "Merkez"});
  regions.addCustomers(id, 1, admin::readCustomerCards(adapter, {1, 2, 3}));
}

// A price agreement for the customers of group "TOPTAN" on the items whose code starts with
// "120", unless there is one.
void addSampleAgreement(const std::filesystem::path& home) {
  admin::ProtocolStore agreements(home);
  // Skipped when any agreement already exists in the copy.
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
  // Skipped when the design already has rows.
  if (!design.rows().empty()) return;
  const std::pair<int, const char*> rows[] = {
      {0, "Fatura Satır Sayısı(40,0,0,0)"}, {1, "Sayfa Genişliği(48,0,0,0)"},
      {2, "Hareket Satır Sayısı(20,0,0,0)"},
      {4, "Firma Adı(1,5,30,0)"},            {9, "Tarih(36,5,10,0)"},
      {14, "Cinsi(1,12,24,0)"},               {16, "Miktar(26,12,8,2)"},
      {26, "Tutarı(36,12,11,2)"},             {34, "Genel Toplam(30,36,17,2)"},
  };
  // Rows are added in the listed order, each as a code and its text.
  for (const auto& [code, data] : rows) design.addRow(code, data);
}

// A scratch copy of the home's settings and stores: the sample rows go there, and the home the
// pictures are taken from stays as it was (terminals download its stores).
class ScratchHome {
 public:
  explicit ScratchHome(const std::filesystem::path& home) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ztuniserver-screens-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so pattern then holds
    // the real path; on failure nothing has been copied yet.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    // Only these four files are copied, each only if it exists in the home.
    for (const std::string_view name :
         {std::string_view(core::kSettingsFileName), std::string_view(kPasswordKeyFileName),
          core::kMainStoreFileName, core::kDesignStoreFileName}) {
      const std::filesystem::path file = home / name;
      if (std::filesystem::exists(file)) std::filesystem::copy_file(file, path_ / name);
    }
  }
  // Removal errors go into ignored so the destructor never throws, also while unwinding from a
  // failed picture.
  ~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted because each copy would remove the same folder.
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The configured adapter, connected for reading lists: no tables made in the ERP, no socket,
// no upload inbox (a running server may own them).
std::unique_ptr<adapters::TztUniversalDataMod> connectForReading(
    const core::ServerSettings& settings, const std::filesystem::path& exeDir) {
  auto adapter = startup::makeAdapter(settings, startup::makeErpConnection(settings, exeDir),
                                      adapters::AdapterOptions{exeDir, {}, {}});
  // A null adapter means the settings name no known ERP product; the throw makes renderScreenshots
  // log it and return 1.
  if (!adapter) throw std::runtime_error("no known ERP product in DATABASE/ERP of ZENTARO.DAT");
  // Connected here so the forms built afterwards can read ERP lists at once.
  adapter->ConnectToDB();
  return adapter;
}

}  // namespace

int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir) {
  // A QT_QPA_PLATFORM already set is kept; otherwise offscreen lets this run without a display. It
  // must be set before QApplication is created.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::error_code error;
  std::filesystem::create_directories(outDir, error);

  bool saved = true;
  try {
    // Everything below reads and writes the scratch copy, which also serves as the exe folder; the
    // copy is removed when the try block ends, even on an exception.
    const ScratchHome scratch(home);
    const std::filesystem::path& work = scratch.path();
    const core::ServerSettings settings = core::readServerSettings(work);
    const auto erp = connectForReading(settings, work);
    protocol::SharedAdapter adapter(erp.get());
    // Must run before the permissions form is built, so that form finds its rows.
    startup::ensurePermissionRows(*erp, work);  // what a started server shows
    const std::string& web = settings.webAddress;
    addSampleRegion(work, adapter);
    {
      // The window is built as if no system tray were available, whatever the desktop has.
      TrayWindow window(QString::fromStdString(web), false);
      saved &= desktop::saveScreenPicture(window, outDir / "server-window.png");
    }
    {
      admin::TbolgelerFrm regions(work, adapter, web);
      saved &= desktop::saveScreenPicture(regions, outDir / "regions.png");
    }
    {
      admin::TyetkilerForm permissions(work, adapter);
      saved &= desktop::saveScreenPicture(permissions, outDir / "permissions.png");
    }
    {
      admin::TayarlarFrm settingsScreen(work, web);
      settingsScreen.pages()->setCurrentIndex(1);  // "Database"
      saved &= desktop::saveScreenPicture(settingsScreen, outDir / "settings.png");
    }
    // The agreement and design rows are added just before the forms that show them, after the
    // earlier pictures are taken.
    addSampleAgreement(work);
    {
      admin::TprotokolForm protocols(work, adapter, web);
      protocols.resize(1061, 403);
      saved &= desktop::saveScreenPicture(protocols, outDir / "protocols.png");
    }
    addSampleDesign(work);
    {
      // Index 0 matches the design store that addSampleDesign filled.
      admin::TdizaynFrm design(work, 0, web);
      saved &= desktop::saveScreenPicture(design, outDir / "design.png");
    }
  } catch (const std::exception& e) {
    log::error(std::string("screenshots: ") + e.what());
    saved = false;
  }
  return saved ? 0 : 1;
}

}  // namespace zt::app
