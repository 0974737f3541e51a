// The main menu: actions and menus as listed, the program-type switches, pausing the upload
// around screens, the clock labels and leaving the program.
#include "mobile/app/main_form.h"

#include <QRegularExpression>
#include <fstream>
#include <set>

#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

using NameSet = std::set<std::string>;

// Item texts of a menu, "-" for a separator and "Title>" followed by a sub-menu's items in [].
QStringList menuTexts(const QMenu* menu) {
  // Plain actions are written by objectName rather than caption, so the expected lists compare
  // action names; only a sub-menu contributes its visible title, followed by its own items.
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      texts << QStringLiteral("-");
    } else if (action->menu() != nullptr) {
      // The recursion flattens a sub-menu into one entry, e.g.
      // "Depo>[cmdDepoDurumu,-,cmdSayimlar]", with its items joined by commas and its separators
      // kept as "-".
      texts << action->text() + QStringLiteral(">[") + menuTexts(action->menu()).join(',') +
                   QStringLiteral("]");
    } else {
      texts << action->objectName();
    }
  }
  return texts;
}

class MainFormTest : public ScreenTest {
 protected:
  // Every test starts with login kind 0, a display name that the clock test compares against, and
  // the upload off, so only the upload test, which sets startUpload itself, gets a thread.
  MainFormTest() {
    session().login.LoginKind = 0;
    session().login.UserDisplayName = "Ayşe Yılmaz";
    options.startUpload = false;
  }

  // An opener for every action and the collections button, recording what was opened.
  ScreenOpeners everyScreen() {
    // The keys are every name in menuActions plus kTahsilatButton, all mapped to the same
    // recorder, so any entry the form enables has an opener.
    ScreenOpeners screens;
    for (const MenuActionDef& def : menuActions()) screens.emplace(std::string(def.name), record());
    screens.emplace(std::string(kTahsilatButton), record());
    return screens;
  }
  ScreenOpener record() {
    return [this](const ScreenRequest& request) {
      // A request without an action comes from the button and is recorded as "tahsilat".
      opened.push_back(request.action ? std::string(request.action->name) : "tahsilat");
      // The paused state is sampled while the screen runs; a request with no upload counts as not
      // paused.
      pausedWhileOpen.push_back(request.upload != nullptr && request.upload->paused());
    };
  }

  // The button is reported under the name "tahsilatBtn". exitItem is not in menuActions, so the
  // tests check it on its own.
  NameSet disabledNames(const TztMainForm& form) {
    NameSet names;
    for (const MenuActionDef& def : menuActions()) {
      if (!form.action(def.name)->isEnabled()) names.insert(std::string(def.name));
    }
    if (!form.tahsilatBtn()->isEnabled()) names.insert("tahsilatBtn");
    return names;
  }

  MainFormOptions options;
  // opened and pausedWhileOpen grow in step, one entry per screen opened through record().
  std::vector<std::string> opened;
  std::vector<bool> pausedWhileOpen;
};

// Types 0, 1, 2, 7 and -1 disable nothing; 3 disables the trade set plus the two transfer actions,
// 4 the trade set, 5 only the button and 6 only cmdAracYukleme.
TEST_F(MainFormTest, ProgramTypesSwitchOffTheirEntries) {
  const NameSet trade{"tahsilatBtn",       "cmdSatis",     "cmdAlis",     "cmdSatisIrsaliyesi",
                      "cmdAlisIrsaliyesi", "cmdSatisIade", "cmdAlisIade", "cmdHesapEkstresi"};
  NameSet tradeAndWarehouse = trade;
  tradeAndWarehouse.insert({"cmdDepoGonder", "cmdDepoKabul"});
  const std::pair<int, NameSet> cases[] = {{0, {}},
                                           {1, {}},
                                           {2, {}},
                                           {3, tradeAndWarehouse},
                                           {4, trade},
                                           {5, {"tahsilatBtn"}},
                                           {6, {"cmdAracYukleme"}},
                                           {7, {}},
                                           {-1, {}}};
  for (const auto& [programType, expected] : cases) {
    session().login.ProgramType = programType;
    // A new form is built after ProgramType is set, so each expectation reflects only that type.
    TztMainForm form(session(), everyScreen(), options);
    form.show();
    EXPECT_EQ(disabledNames(form), expected) << "program type " << programType;
    // Exit stays enabled under every program type listed.
    EXPECT_TRUE(form.exitItem()->isEnabled());
  }
}

TEST_F(MainFormTest, EveryActionOpensABuiltScreen) {
  session().login.ProgramType = 1;
  // These are the real openers, so every action in menuActions must have one, and under type 1
  // none of them is disabled.
  const ScreenOpeners screens = builtScreens(session());
  for (const MenuActionDef& def : menuActions()) {
    EXPECT_TRUE(screens.contains(std::string(def.name))) << def.name;
  }
  TztMainForm form(session(), screens, options);
  form.show();
  EXPECT_EQ(disabledNames(form), NameSet{});
  EXPECT_TRUE(form.exitItem()->isEnabled());
}

TEST_F(MainFormTest, ActionsCarryCaptionCategoryAndTag) {
  // No openers and no show are needed: caption, category and tag are checked on the actions
  // themselves.
  TztMainForm form(session(), {}, options);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZENTARO"));
  // The expected count of the list; adding or removing an action changes it.
  EXPECT_EQ(menuActions().size(), 33u);
  struct Case {
    const char* name;
    const char* caption;
    const char* category;
    int tag;
  };
  const Case cases[] = {{"cmdStokHareket", "Stok Hareket Fişi", "Depo", 2},
                        {"cmdVerilenSiparis", "Verilen Sİpariş", "Siparis", 7},
                        {"cmdSatisIade", "Satış İade Faturası", "Faturalar", 4},
                        {"cmdVerilenSiparisler", "Verilen Siparişler", "Rapor", 11},
                        {"cmdEntegreEdilmeyenler", "Entegre Bilgisi", "Rapor", 0},
                        {"cmdGuncelle", "Veri Güncelle", "", 0}};
  for (const Case& c : cases) {
    const QAction* action = form.action(c.name);
    ASSERT_NE(action, nullptr) << c.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->property("category").toString(), QString::fromUtf8(c.category));
    EXPECT_EQ(action->property("tag").toInt(), c.tag) << c.name;
  }
  // The report kinds 0-11 (the first twelve reports) and the document kinds 0-7 follow the
  // order of the list.
  std::vector<int> reportTags;
  std::vector<int> documentTags;
  for (const MenuActionDef& def : menuActions()) {
    // Only the first twelve Rapor entries are taken; they must carry tags 0 to 11 in list order.
    if (def.category == "Rapor" && reportTags.size() < 12) reportTags.push_back(def.tag);
    // Faturalar and Siparis together form a single numbering, 0 to 7, across both categories.
    if (def.category == "Faturalar" || def.category == "Siparis") documentTags.push_back(def.tag);
  }
  EXPECT_EQ(reportTags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(documentTags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MainFormTest, MenusHoldTheirActionsInOrder) {
  TztMainForm form(session(), {}, options);
  // Separators show as "-", so the checks also cover where they sit.
  EXPECT_EQ(menuTexts(form.satisMenu()),
            (QStringList{"cmdSatis", "cmdAlis", "-", "cmdSatisIrsaliyesi", "cmdAlisIrsaliyesi", "-",
                         "cmdSatisIade", "cmdAlisIade"}));
  EXPECT_EQ(menuTexts(form.siparisMenu()), (QStringList{"cmdAlinanSiparis", "cmdVerilenSiparis"}));
  EXPECT_EQ(menuTexts(form.depoMenu()),
            (QStringList{"cmdDepoGonder", "cmdDepoKabul", "cmdStokHareket", "-", "cmdSayim",
                         "cmdFiyatGor", "-", "cmdAracYukleme"}));
  // Besides its own actions, the rapor menu holds three sub-menus and ends with exitItem.
  EXPECT_EQ(
      menuTexts(form.raporMenu()),
      (QStringList{"cmdNewStok", "cmdEtiketYazdir", "-", "cmdHesapEkstresi",
                   "cmdEntegreEdilmeyenler", "-", "cmdMusteriListesi", "-",
                   "Depo>[cmdDepoDurumu,-,cmdSayimlar,-,cmdDepoGonderimler,cmdDepoKabuller]", "-",
                   "Faturalar>[cmdSatislar,cmdAlislar,-,cmdSatisIadeler,cmdAlisIadeler,-,"
                   "cmdSatisIrsaliyeleri,cmdAlisIrsaliyeleri]",
                   "cmdTahsilatlar", "Siparişler>[cmdAlinanSiparisler,cmdVerilenSiparisler]", "-",
                   "cmdGuncelle", "-", "exitItem"}));
  EXPECT_EQ(form.exitItem()->text(), QStringLiteral("Çıkış"));
}

TEST_F(MainFormTest, AButtonOpensItsMenuBelowItself) {
  TztMainForm form(session(), {}, options);
  form.show();
  // Each of the four buttons is paired with the menu it must pop up.
  const std::pair<QPushButton*, QMenu*> pairs[] = {{form.faturaBtn(), form.satisMenu()},
                                                   {form.siparisBtn(), form.siparisMenu()},
                                                   {form.depoBtn(), form.depoMenu()},
                                                   {form.raporBtn(), form.raporMenu()}};
  for (const auto& [button, menu] : pairs) {
    button->click();
    EXPECT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
    // The menu's top-left corner must match the button's bottom-left corner in global coordinates.
    const QPoint bottomLeft = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_EQ(menu->pos().x(), bottomLeft.x()) << menu->objectName().toStdString();
    EXPECT_EQ(menu->pos().y(), bottomLeft.y()) << menu->objectName().toStdString();
    // The menu is hidden before the next button is clicked, so each visibility check sees only its
    // own menu.
    menu->hide();
  }
}

TEST_F(MainFormTest, TheUploadStartsOnceIsPausedAroundScreensAndStopsOnClose) {
  // The upload thread and the transaction check below both work on an open database.
  createOpenDatabase();
  options.startUpload = true;
  options.uploadTiming = UploadTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(20),
                                      std::chrono::milliseconds(0)};
  TztMainForm form(session(), everyScreen(), options);
  form.show();
  // show() only posts the start, so nothing exists until events are processed.
  EXPECT_EQ(form.uploadThread(), nullptr);  // not before the posted start
  QApplication::processEvents();
  TSendThread* upload = form.uploadThread();
  ASSERT_NE(upload, nullptr);
  // Hiding the form and showing it again must not start a second thread; the pointer stays the
  // same.
  form.hide();
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.uploadThread(), upload);

  form.action("cmdSatis")->trigger();
  form.action("cmdFiyatGor")->trigger();
  form.tahsilatBtn()->click();
  form.action("cmdSayimlar")->trigger();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"cmdSatis", "cmdFiyatGor", "tahsilat", "cmdSayimlar"}));
  // Screens from cmdSatis, the button and cmdSayimlar run with the upload paused and cmdFiyatGor
  // does not pause it. Once each screen returns, the upload runs again.
  EXPECT_EQ(pausedWhileOpen, (std::vector<bool>{true, false, true, true}));
  EXPECT_FALSE(upload->paused());

  // The transaction is left open on purpose: close must stop the thread and end it. Reading 2
  // after reopening shows the insert was kept, not rolled back.
  dm().db().startTransaction();
  dm().db().execute("INSERT INTO TBLAYARLAR (PROGRAMTIP) VALUES (2)");
  form.close();
  EXPECT_TRUE(upload->terminated());
  EXPECT_FALSE(dm().db().inTransaction());
  dm().db().close();
  dm().openStandardDatabase();
  EXPECT_EQ(dm().db().scalarInteger("SELECT PROGRAMTIP FROM TBLAYARLAR"), 2);
}

TEST_F(MainFormTest, AFailingScreenShowsItsErrorAndTheMenuStays) {
  // The opener throws, so the exception text must become an error box titled "Hata" while the form
  // stays visible.
  ScreenOpeners screens{{"cmdSatis", [](const ScreenRequest&) {
                           throw std::runtime_error("Fatura açılamadı: 'x'");
                         }}};
  TztMainForm form(session(), std::move(screens), options);
  form.show();
  form.action("cmdSatis")->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Fatura açılamadı: 'x'"));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(MainFormTest, ExitAsksFirst) {
  TztMainForm form(session(), {}, options);
  form.show();
  // When the question is answered no, only the box appears and the form stays open. The second
  // trigger, answered yes, hides it.
  confirmAnswer = false;
  form.exitItem()->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  // The question text holds a CR LF pair between its two lines.
  EXPECT_EQ(boxes[0].text, QStringLiteral("Programdan Çıkmak İstediğinizden\r\nEmin misiniz?"));
  EXPECT_TRUE(boxes[0].asks);
  EXPECT_TRUE(form.isVisible());
  confirmAnswer = true;
  form.exitItem()->trigger();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, ClockShowsDateTimeUserWithOnlineMarkAndBattery) {
  zt::test::TempDir power;
  // The battery is read from BAT0 under options.powerSupplyRoot, through its type, capacity and
  // status files.
  std::filesystem::create_directories(power.path() / "BAT0");
  std::ofstream(power.path() / "BAT0" / "type") << "Battery\n";
  std::ofstream(power.path() / "BAT0" / "capacity") << "80\n";
  std::ofstream(power.path() / "BAT0" / "status") << "Discharging\n";
  options.powerSupplyRoot = power.path();
  TztMainForm form(session(), {}, options);
  form.show();
  // Right after show the label holds the name alone; the online mark is added only by updateClock.
  EXPECT_EQ(form.personelLabel()->text(), QStringLiteral("Ayşe Yılmaz"));

  dm().setOnline(false);
  form.updateClock();
  EXPECT_EQ(form.personelLabel()->text(), QStringLiteral("Ayşe Yılmaz ( Offline )"));
  // A capacity of 80 while discharging yields "%80 (Yüksek)".
  EXPECT_EQ(form.bataryaLabel()->text(), QStringLiteral("Batarya: %80 (Yüksek)"));
  // The date label takes the form dd.mm.yyyy and the time label the form hh:mm:ss.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"))
                  .match(form.trhLabel()->text())
                  .hasMatch())
      << form.trhLabel()->text().toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                  .match(form.saatLabel()->text())
                  .hasMatch());

  dm().setOnline(true);
  // When the root exists but has no battery directory, the label shows 0 with "Batarya
  // Bulunamadı". When the root itself is gone, it shows "Batarya Okunamadı".
  std::filesystem::remove_all(power.path() / "BAT0");
  form.updateClock();
  EXPECT_EQ(form.personelLabel()->text(), QStringLiteral("Ayşe Yılmaz ( Online )"));
  EXPECT_EQ(form.bataryaLabel()->text(), QStringLiteral("Batarya: %0 (Batarya Bulunamadı)"));

  std::filesystem::remove_all(power.path());
  form.updateClock();
  EXPECT_EQ(form.bataryaLabel()->text(), QStringLiteral("Batarya Okunamadı"));
}

}  // namespace
}  // namespace zt::mobile::app::test
