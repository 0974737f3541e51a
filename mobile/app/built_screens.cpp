// The screens of the main menu that this build has.
#include "mobile/app/data_update_form.h"
#include "mobile/app/main_form.h"

namespace zt::mobile::app {

ScreenOpeners builtScreens(TerminalSession& session) {
  ScreenOpeners screens;
  screens.emplace("cmdGuncelle", [&session](const ScreenRequest& request) {
    TveriGuncelleFrm screen(session, request.upload, request.parent);
    screen.exec();
  });
  return screens;
}

}  // namespace zt::mobile::app
