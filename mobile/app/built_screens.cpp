// The screens of the main menu that this build has.
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/data_update_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/main_form.h"
#include "mobile/app/new_stock_form.h"

namespace zt::mobile::app {

ScreenOpeners builtScreens(TerminalSession& session) {
  ScreenOpeners screens;
  screens.emplace("cmdGuncelle", [&session](const ScreenRequest& request) {
    TveriGuncelleFrm screen(session, request.upload, request.parent);
    screen.exec();
  });
  screens.emplace("cmdNewStok", [&session](const ScreenRequest& request) {
    openNewStockCard(session, request.parent);
  });
  for (const MenuActionDef& action : menuActions()) {
    if (action.category != "Faturalar" && action.category != "Siparis") continue;
    screens.emplace(action.name, [&session, kind = action.tag](const ScreenRequest& request) {
      const CustomerChooser choose = [&session](int k, ops::TMusteri& customer, QWidget* parent) {
        return chooseCustomer(session, k, customer, parent);
      };
      openTradeDocument(session, kind, choose, documentFormLinks(session), request.parent);
    });
  }
  return screens;
}

}  // namespace zt::mobile::app
