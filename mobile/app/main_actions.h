#pragma once
// The main menu's actions (actList): names, captions, categories, tags, whether the upload
// waits while their screen is open, and the entries that a program type switches off.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zt::mobile::app {

struct MenuActionDef {
  std::string_view name;      // cmdSatis
  std::string_view caption;   // "Satış Faturası"
  std::string_view category;  // "Faturalar"; empty for none
  int tag = 0;                // document, warehouse or report kind of the screen
  bool pauses = false;        // the upload thread is paused while the screen is open
};

// Every action of actList, in the order of the list.
const std::vector<MenuActionDef>& menuActions();
// The action of that name; throws std::out_of_range for an unknown name.
const MenuActionDef& menuAction(std::string_view name);

// The name of the collections button, which program types switch off like an action.
inline constexpr std::string_view kTahsilatButton = "tahsilatBtn";

// The action names (and kTahsilatButton) that the program type switches off.
std::set<std::string, std::less<>> disabledByProgramType(int programType);

}  // namespace zt::mobile::app
