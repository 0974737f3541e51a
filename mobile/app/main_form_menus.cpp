// The main menu's actions and pop-up menus.
#include <initializer_list>

#include "mobile/app/main_form.h"

namespace zt::mobile::app {
namespace {

// Passes the length explicitly because a string_view need not end in a null character.
QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Makes one QAction per menuActions() entry. Each action is owned by the form, carries category
// and tag as dynamic properties, is kept in actions_ under its name, and opens its screen by that
// name when triggered.
void TztMainForm::buildActions() {
  for (const MenuActionDef& def : menuActions()) {
    auto* action = new QAction(qtext(def.caption), this);
    action->setObjectName(qtext(def.name));
    action->setProperty("category", qtext(def.category));
    action->setProperty("tag", def.tag);
    // Copied into a std::string so the lambda owns the name rather than viewing def.
    const std::string name(def.name);
    connect(action, &QAction::triggered, this, [this, name] { openScreen(name); });
    addAction(action);
    // std::map::emplace keeps the first action for a repeated name. A later duplicate is still
    // created and added to the form but cannot be found through action().
    actions_.emplace(name, action);
  }
  // Kept out of actions_, so applyProgramType never disables it and action() never returns it.
  exitItem_ = new QAction(QStringLiteral("Çıkış"), this);
  exitItem_->setObjectName(QStringLiteral("exitItem"));
  connect(exitItem_, &QAction::triggered, this, &TztMainForm::OnExit);
}

// The Raporlar menu is built by alternating fill and addMenu, so each submenu sits between the
// items added before and after it. The exit item goes last.
void TztMainForm::buildMenus() {
  // "-" is a separator line; anything else names an action.
  const auto fill = [this](QMenu* menu, std::initializer_list<std::string_view> items) {
    for (std::string_view item : items) {
      if (item == "-") {
        menu->addSeparator();
      } else {
        menu->addAction(action(item));
      }
    }
  };
  satisMenu_ = new QMenu(this);
  satisMenu_->setObjectName(QStringLiteral("satisMenu"));
  fill(satisMenu_, {"cmdSatis", "cmdAlis", "-", "cmdSatisIrsaliyesi", "cmdAlisIrsaliyesi", "-",
                    "cmdSatisIade", "cmdAlisIade"});

  siparisMenu_ = new QMenu(this);
  siparisMenu_->setObjectName(QStringLiteral("siparisMenu"));
  fill(siparisMenu_, {"cmdAlinanSiparis", "cmdVerilenSiparis"});

  depoMenu_ = new QMenu(this);
  depoMenu_->setObjectName(QStringLiteral("depoMenu"));
  fill(depoMenu_, {"cmdDepoGonder", "cmdDepoKabul", "cmdStokHareket", "-", "cmdSayim",
                   "cmdFiyatGor", "-", "cmdAracYukleme"});

  raporMenu_ = new QMenu(this);
  raporMenu_->setObjectName(QStringLiteral("raporMenu"));
  fill(raporMenu_, {"cmdNewStok", "cmdEtiketYazdir", "-", "cmdHesapEkstresi",
                    "cmdEntegreEdilmeyenler", "-", "cmdMusteriListesi", "-"});
  // The Depo submenu follows the separator that ended the previous fill.
  QMenu* depoReports = raporMenu_->addMenu(QStringLiteral("Depo"));
  fill(depoReports,
       {"cmdDepoDurumu", "-", "cmdSayimlar", "-", "cmdDepoGonderimler", "cmdDepoKabuller"});
  raporMenu_->addSeparator();
  QMenu* invoiceReports = raporMenu_->addMenu(QStringLiteral("Faturalar"));
  fill(invoiceReports, {"cmdSatislar", "cmdAlislar", "-", "cmdSatisIadeler", "cmdAlisIadeler", "-",
                        "cmdSatisIrsaliyeleri", "cmdAlisIrsaliyeleri"});
  // Tahsilatlar lands between the Faturalar and Siparişler submenus.
  fill(raporMenu_, {"cmdTahsilatlar"});
  QMenu* orderReports = raporMenu_->addMenu(QStringLiteral("Siparişler"));
  fill(orderReports, {"cmdAlinanSiparisler", "cmdVerilenSiparisler"});
  fill(raporMenu_, {"-", "cmdGuncelle", "-"});
  // The exit item appears only here, as the last entry of the Raporlar menu.
  raporMenu_->addAction(exitItem_);
}

}  // namespace zt::mobile::app
