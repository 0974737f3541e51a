#pragma once
// The administration screens that the tray menu and `--open` open: each one modal, owned by
// the main window and freed when it closes. A screen that cannot open says why in an error box;
// the server goes on serving terminals either way.
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/protocol/shared_adapter.h"

namespace zt::app {

class TrayWindow;

enum class AdminScreen { Settings, Regions, Protocols, Permissions };

// "settings", "regions", "protocols", "permissions" (the names `--open` takes); nullopt for any
// other name.
std::optional<AdminScreen> adminScreenNamed(std::string_view name);
std::string_view adminScreenName(AdminScreen screen);
// The names `--open` takes, separated by "|", for the usage text.
std::string adminScreenNames();

struct AdminContext {
  std::filesystem::path exeDir;
  protocol::SharedAdapter* adapter = nullptr;  // null when start-up did not reach the ERP
  std::string webAddress;
  std::string startFailure;  // why the server is not serving; empty when it is
};

// Shows `screen` modally over `parent` and returns when it closes. False when it could not
// open; the reason was shown in an error box. "Ayarlar" never needs the ERP: it is where the
// operator repairs the settings that reach it.
bool openAdminScreen(AdminScreen screen, const AdminContext& context, QWidget* parent);

// Enables the menu items of the screens in `window` and makes each open its screen over the
// window. `context` must outlive the window.
void connectAdminScreens(TrayWindow& window, const AdminContext& context);

}  // namespace zt::app
