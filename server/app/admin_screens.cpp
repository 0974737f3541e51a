/*
 * Maps each administration screen to its `--open` name and to whether it needs the ERP adapter,
 * and opens the screens modally. The kScreens table drives name lookup, the usage list and the ERP
 * check. makeScreen builds the dialog, and openAdminScreen checks, builds, logs and runs it.
 * connectAdminScreens wires the tray menu items to openAdminScreen. Each failure ends in an error
 * box and a false return rather than an escaping exception.
 */
#include "server/app/admin_screens.h"

#include <QDialog>
#include <QMessageBox>
#include <array>
#include <memory>

#include "net/log.h"
#include "server/admin/permissions_form.h"
#include "server/admin/protocol_form.h"
#include "server/admin/regions_form.h"
#include "server/admin/settings_form.h"
#include "server/app/tray_window.h"

namespace zt::app {
namespace {

// One row per screen; needsErp decides whether openAdminScreen demands a configured adapter before
// building the screen.
struct ScreenEntry {
  AdminScreen screen;
  std::string_view name;
  bool needsErp;
};

// Table order is the order adminScreenNames lists, giving
// "settings|regions|protocols|permissions"; a new AdminScreen value needs a row here and a case in
// makeScreen.
constexpr std::array<ScreenEntry, 4> kScreens{{
    {AdminScreen::Settings, "settings", false},
    {AdminScreen::Regions, "regions", true},
    {AdminScreen::Protocols, "protocols", true},
    {AdminScreen::Permissions, "permissions", true},
}};

// Linear search; a value with no row falls back to the first entry, so it is treated as Settings,
// which needs no ERP.
const ScreenEntry& entryOf(AdminScreen screen) {
  for (const ScreenEntry& entry : kScreens) {
    if (entry.screen == screen) return entry;
  }
  return kScreens.front();
}

std::unique_ptr<QDialog> makeScreen(AdminScreen screen, const AdminContext& context,
                                    QWidget* parent) {
  // Only the screens that need the ERP reach the adapter; openAdminScreen checked it is there.
  switch (screen) {
    case AdminScreen::Settings:
      return std::make_unique<admin::TayarlarFrm>(context.exeDir, context.webAddress, parent);
    case AdminScreen::Regions:
      return std::make_unique<admin::TbolgelerFrm>(context.exeDir, *context.adapter,
                                                   context.webAddress, parent);
    case AdminScreen::Protocols:
      return std::make_unique<admin::TprotokolForm>(context.exeDir, *context.adapter,
                                                    context.webAddress, parent);
    case AdminScreen::Permissions:
      return std::make_unique<admin::TyetkilerForm>(context.exeDir, *context.adapter, parent);
  }
  // Reached only for a value outside the listed cases; openAdminScreen then returns false without
  // showing a message.
  return nullptr;
}

void showFailure(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QStringLiteral("Hata"), text);
}

}  // namespace

std::optional<AdminScreen> adminScreenNamed(std::string_view name) {
  for (const ScreenEntry& entry : kScreens) {
    if (entry.name == name) return entry.screen;
  }
  return std::nullopt;
}

std::string_view adminScreenName(AdminScreen screen) {
  return entryOf(screen).name;
}

std::string adminScreenNames() {
  std::string names;
  for (const ScreenEntry& entry : kScreens) {
    if (!names.empty()) names += '|';
    names += entry.name;
  }
  return names;
}

bool openAdminScreen(AdminScreen screen, const AdminContext& context, QWidget* parent) {
  const ScreenEntry& entry = entryOf(screen);
  // Settings skips this check, so it still opens when the adapter is null or not configured.
  if (entry.needsErp && (context.adapter == nullptr || !context.adapter->configured())) {
    QString text = QStringLiteral("ERP veritabanına ulaşılamıyor; bu ekran ERP listelerini "
                                  "kullandığı için açılamadı.");
    // The start-up reason is appended after a blank line, and only when there is one.
    if (!context.startFailure.empty()) {
      text += QStringLiteral("\n\n") + QString::fromStdString(context.startFailure);
    }
    showFailure(parent, text);
    return false;
  }
  std::unique_ptr<QDialog> dialog;
  // A form constructor that throws is caught here, logged with the screen name and shown, so the
  // program keeps running.
  try {
    dialog = makeScreen(screen, context, parent);
  } catch (const std::exception& e) {
    log::error(std::string("screen ") + std::string(entry.name) + " did not open: " + e.what());
    showFailure(parent, QStringLiteral("Ekran açılamadı:\n") + QString::fromUtf8(e.what()));
    return false;
  }
  if (!dialog) return false;
  log::info(std::string("screen opened: ") + std::string(entry.name));
  // exec blocks in a nested event loop until the dialog closes; the unique_ptr then frees the
  // dialog.
  dialog->exec();
  return true;
}

void connectAdminScreens(TrayWindow& window, const AdminContext& context) {
  const std::pair<QAction*, AdminScreen> items[] = {
      {window.settingsAction(), AdminScreen::Settings},
      {window.regionsAction(), AdminScreen::Regions},
      {window.protocolsAction(), AdminScreen::Protocols},
      {window.permissionsAction(), AdminScreen::Permissions},
  };
  // Each item is enabled here; the lambda copies screen but holds window and context by reference,
  // which is why context must outlive the window.
  for (const auto& [action, screen] : items) {
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, &context, screen] { openAdminScreen(screen, context, &window); });
  }
}

}  // namespace zt::app
