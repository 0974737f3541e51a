// The screens of the main menu that this build has.
#include "mobile/app/collection_form.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/customer_list_form.h"
#include "mobile/app/data_update_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/lookup_forms.h"
#include "mobile/app/main_form.h"
#include "mobile/app/new_stock_form.h"
#include "mobile/app/report_forms.h"
#include "mobile/app/statement_form.h"
#include "mobile/app/vehicle_loading_forms.h"
#include "mobile/app/warehouse_voucher_form.h"

namespace zt::mobile::app {

// Maps each menu button name to an opener. Every lambda captures the session by reference, so the
// session must outlive the returned map.
ScreenOpeners builtScreens(TerminalSession& session) {
  ScreenOpeners screens;
  // The data update screen runs modally and receives the request's upload flag.
  screens.emplace("cmdGuncelle", [&session](const ScreenRequest& request) {
    TveriGuncelleFrm screen(session, request.upload, request.parent);
    screen.exec();
  });
  screens.emplace("cmdNewStok", [&session](const ScreenRequest& request) {
    openNewStockCard(session, request.parent);
  });
  screens.emplace("cmdFiyatGor", [&session](const ScreenRequest& request) {
    openPriceView(session, request.parent);
  });
  screens.emplace("cmdDepoDurumu", [&session](const ScreenRequest& request) {
    openWarehouseStatus(session, request.parent);
  });
  screens.emplace("cmdEtiketYazdir", [&session](const ScreenRequest& request) {
    openLabelList(session, request.parent);
  });
  screens.emplace(std::string(kTahsilatButton), [&session](const ScreenRequest& request) {
    openCollectionWithCustomerChoice(session, request.parent);
  });
  // "Stok Hareket Fişi" carries the Tag 2 but is the stock movement voucher, kind 3.
  for (const auto& [name, kind] : {std::pair<const char*, int>{"cmdDepoGonder", 0},
                                   {"cmdDepoKabul", 1},
                                   {"cmdStokHareket", 3}}) {
    // The init-capture copies the structured binding's value, giving each voucher lambda its own
    // kind.
    screens.emplace(name, [&session, kind = kind](const ScreenRequest& request) {
      openWarehouseVoucher(session, kind, request.parent);
    });
  }
  screens.emplace("cmdSayim",
                  [&session](const ScreenRequest& request) { openCount(session, request.parent); });
  // The invoice and order actions come from menuActions, filtered to the "Faturalar" and "Siparis"
  // categories; each action's tag becomes the document kind.
  for (const MenuActionDef& action : menuActions()) {
    if (action.category != "Faturalar" && action.category != "Siparis") continue;
    screens.emplace(action.name, [&session, kind = action.tag](const ScreenRequest& request) {
      // The chooser binds the session so that openTradeDocument can ask for a customer of kind k.
      const CustomerChooser choose = [&session](int k, ops::TMusteri& customer, QWidget* parent) {
        return chooseCustomer(session, k, customer, parent);
      };
      openTradeDocument(session, kind, choose, documentFormLinks(session), request.parent);
    });
  }
  // The twelve report actions carry their report kind as their Tag.
  for (const char* name :
       {"cmdSayimlar", "cmdDepoGonderimler", "cmdDepoKabuller", "cmdSatislar", "cmdAlislar",
        "cmdSatisIadeler", "cmdAlisIadeler", "cmdSatisIrsaliyeleri", "cmdAlisIrsaliyeleri",
        "cmdTahsilatlar", "cmdAlinanSiparisler", "cmdVerilenSiparisler"}) {
    // The tag is looked up once, when the map is built, not each time the screen opens.
    const int kind = menuAction(name).tag;
    screens.emplace(name, [&session, kind](const ScreenRequest& request) {
      openReports(session, kind, request.parent);
    });
  }
  screens.emplace("cmdEntegreEdilmeyenler", [&session](const ScreenRequest& request) {
    openIntegrationStatus(session, request.parent);
  });
  screens.emplace("cmdAracYukleme", [&session](const ScreenRequest& request) {
    openVehicleLoadings(session, request.parent);
  });
  screens.emplace("cmdHesapEkstresi", [&session](const ScreenRequest& request) {
    openAccountStatement(session, request.parent);
  });
  screens.emplace("cmdMusteriListesi", [&session](const ScreenRequest& request) {
    openCustomerList(session, request.parent);
  });
  return screens;
}

}  // namespace zt::mobile::app
