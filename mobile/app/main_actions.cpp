/*
 * Holds the main menu's fixed table of actions and two lookups over it. menuActions builds the
 * table once as a function-local static and returns it by reference, so menuAction and every
 * caller see the same entries in table order. disabledByProgramType maps a program type number to
 * the action names, plus the collections button name, that this type switches off.
 */
#include "mobile/app/main_actions.h"

#include <stdexcept>

namespace zt::mobile::app {

const std::vector<MenuActionDef>& menuActions() {
  // Built on first call; each string_view points at a literal, which lives for the whole program.
  // Tags repeat across and within categories, so a tag identifies a screen only together with its
  // name.
  static const std::vector<MenuActionDef> actions{
      {"cmdDepoGonder", "Depo Gönderim Fişi", "Depo", 0, true},
      {"cmdDepoKabul", "Depo Kabul Fişi", "Depo", 1, true},
      {"cmdStokHareket", "Stok Hareket Fişi", "Depo", 2, true},
      {"cmdSayim", "Depo Sayım", "Depo", 0, true},
      {"cmdFiyatGor", "Fiyat Gör", "Depo", 0, false},
      {"cmdAracYukleme", "Araç Yüklemeleri", "Depo", 0, true},
      {"cmdDepoDurumu", "Depo Durumu", "Depo", 0, false},
      {"cmdSatis", "Satış Faturası", "Faturalar", 0, true},
      {"cmdAlis", "Alış Faturası", "Faturalar", 1, true},
      {"cmdSatisIrsaliyesi", "Satış İrsaliyesi", "Faturalar", 2, true},
      {"cmdAlisIrsaliyesi", "Alış İrsaliyesi", "Faturalar", 3, true},
      {"cmdSatisIade", "Satış İade Faturası", "Faturalar", 4, true},
      {"cmdAlisIade", "Alış İade Faturası", "Faturalar", 5, true},
      {"cmdAlinanSiparis", "Alınan Sipariş", "Siparis", 6, true},
      {"cmdVerilenSiparis", "Verilen Sİpariş", "Siparis", 7, true},
      {"cmdSayimlar", "Sayımlar", "Rapor", 0, true},
      {"cmdDepoGonderimler", "Depo Gönderim Fişleri", "Rapor", 1, true},
      {"cmdDepoKabuller", "Depo Kabul Fişleri", "Rapor", 2, true},
      {"cmdSatislar", "Satış Faturaları", "Rapor", 3, true},
      {"cmdAlislar", "Alış Faturaları", "Rapor", 4, true},
      {"cmdSatisIadeler", "Satış İade Faturaları", "Rapor", 5, true},
      {"cmdAlisIadeler", "Alış İade Faturaları", "Rapor", 6, true},
      {"cmdSatisIrsaliyeleri", "Satış İrsaliyeleri", "Rapor", 7, true},
      {"cmdAlisIrsaliyeleri", "Alış İrsaliyeleri", "Rapor", 8, true},
      {"cmdTahsilatlar", "Tahsilatlar", "Rapor", 9, true},
      {"cmdAlinanSiparisler", "Alınan Siparişler", "Rapor", 10, true},
      {"cmdVerilenSiparisler", "Verilen Siparişler", "Rapor", 11, true},
      {"cmdHesapEkstresi", "Hesap Ekstresi", "Rapor", 0, false},
      {"cmdEntegreEdilmeyenler", "Entegre Bilgisi", "Rapor", 0, true},
      {"cmdMusteriListesi", "Müşteri Listesi", "Rapor", 0, true},
      {"cmdEtiketYazdir", "Etiket Yazdır", "Rapor", 0, false},
      {"cmdNewStok", "Yeni Stok Kartı", "Rapor", 0, false},
      {"cmdGuncelle", "Veri Güncelle", "", 0, true},
  };
  return actions;
}

// Linear search over the 33 entries; the first entry with an equal name is returned.
const MenuActionDef& menuAction(std::string_view name) {
  for (const MenuActionDef& action : menuActions()) {
    if (action.name == name) return action;
  }
  throw std::out_of_range("no menu action " + std::string(name));
}

// std::less<> makes the set transparent, so callers can test membership with a string_view without
// building a string.
std::set<std::string, std::less<>> disabledByProgramType(int programType) {
  switch (programType) {
    case 3:
    case 4: {
      std::set<std::string, std::less<>> off{
          std::string(kTahsilatButton), "cmdSatis",     "cmdAlis",     "cmdSatisIrsaliyesi",
          "cmdAlisIrsaliyesi",          "cmdSatisIade", "cmdAlisIade", "cmdHesapEkstresi"};
      // Type 3 is type 4 plus the two warehouse voucher actions: 8 names for type 4, 10 for type
      // 3.
      if (programType == 3) off.insert({"cmdDepoGonder", "cmdDepoKabul"});
      return off;
    }
    case 5:
      return {std::string(kTahsilatButton)};
    case 6:
      return {"cmdAracYukleme"};
    // Any other number, negative ones included, switches nothing off.
    default:
      return {};
  }
}

}  // namespace zt::mobile::app
