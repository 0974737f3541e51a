// "Ayarlar" off-screen over a real ZENTARO.DAT in a temp folder: what it opens with, what
// "Kaydet" writes (and leaves alone), that cancelling writes nothing, and the keyboard.
#include "printserver/app/settings_dialog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "common/ini_file.h"
#include "support/offscreen_qt.h"
#include "support/test_paths.h"

namespace zt::printapp {
namespace {

using print::PrintKind;

// Some keys set, the rest missing; "Eski Yazıcı" is not installed on this machine.
constexpr const char* kFixture =
    "[DATABASE]\n"
    "PORT=1450\n"
    "\n"
    "[ETIKET]\n"
    "YAZICI=Zebra\n"
    "\n"
    "[DEPOHAREKET]\n"
    "DOSYAADI=/designs/Depo.fr3\n"
    "\n"
    "[FATURA]\n"
    "SATISDIZAYN=SatisOzel.fr3\n"
    "SATISYAZICI=Eski Yazıcı\n"
    "ALISYAZICI=HP LaserJet\n";

// The installed printers handed to each dialog. The fixture's stored sales-invoice printer is not
// in this list, so its drop-down has to show it as not installed.
const QStringList kPrinters = {QStringLiteral("Zebra"), QStringLiteral("HP LaserJet")};

// Reads the whole file byte for byte, so comparing two reads shows any rewrite, even one that only
// changes key order or line endings.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets a fresh temporary program folder holding the fixture settings file, and builds
// its dialogs over that folder with the fixed printer list.
class SettingsDialogTest : public testing::Test {
 protected:
  // Binary mode keeps the file exactly kFixture's bytes, which the designer-button test compares
  // against directly.
  void SetUp() override { std::ofstream(settingsFile(), std::ios::binary) << kFixture; }

  std::filesystem::path settingsFile() const { return dir_.path() / "ZENTARO.DAT"; }
  // A new IniFile per call reads what is on disk now, not what the dialog holds. "<missing>" tells
  // an absent key apart from a key stored as empty text.
  std::string stored(const char* section, const char* key) const {
    return IniFile(settingsFile()).readString(section, key, "<missing>");
  }
  // A dialog whose "..." answers `answer`, recording where it was asked to start.
  std::unique_ptr<SettingsDialog> open(QString answer = {}) {
    // The picker callback captures `this`, so the dialog must not outlive the fixture. It records
    // each start path it receives and returns `answer`. The default empty answer is how these
    // tests act out a cancelled picker.
    auto dialog = std::make_unique<SettingsDialog>(
        dir_.path(), kPrinters, [this, answer](QWidget*, const QString& current) {
          askedFrom_ << current;
          return answer;
        });
    return dialog;
  }
  // Key clicks only reach the focus widget once the dialog is shown and active. An ASSERT in a
  // void helper returns only from the helper, so the caller keeps running after a failed
  // activation.
  static void showActive(SettingsDialog& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // The temporary program folder; the dialog resolves design names without a folder against this
  // path.
  test::TempDir dir_;
  // The start paths given to the picker callback, one per call, in call order.
  QStringList askedFrom_;
};

TEST_F(SettingsDialogTest, OpensOnTheFirstPageWithTheStoredKeysOrEachKindsOwnDesign) {
  auto dialog = open();
  QStringList captions;
  for (const print::PrintKindKeys& keys : print::printKindKeys()) {
    captions << QString::fromUtf8(keys.caption);
  }
  QStringList tabs;
  // There must be one page per print kind, titled and ordered as in printKindKeys.
  for (int i = 0; i < dialog->pages()->count(); ++i) tabs << dialog->pages()->tabText(i);
  EXPECT_EQ(tabs, captions);
  EXPECT_EQ(dialog->pages()->currentIndex(), 0);

  // A missing key shows the kind's own design in the program folder.
  const auto inHome = [&](const char* name) {
    return QString::fromStdString((dir_.path() / name).string());
  };
  // The fixture's label section has a printer key but no design key, so the label design falls
  // back to Etiket.Fr3 in the program folder.
  const QString label = inHome("Etiket.Fr3");
  struct Expected {
    PrintKind kind;
    QString design;
    QString printer;  // stored value
    QString caption;  // what the drop-down shows
  };
  // Stored designs show exactly as stored: the relative "SatisOzel.fr3" is not joined to the
  // folder. A missing printer key stores empty and shows the default entry. The uninstalled sales
  // printer keeps its name as data, and its caption gets a "(yüklü değil)" suffix.
  const Expected cases[] = {
      {PrintKind::Label, label, "Zebra", "Zebra"},
      {PrintKind::WarehouseMovement, "/designs/Depo.fr3", "", "(Varsayılan yazıcı)"},
      {PrintKind::SalesInvoice, "SatisOzel.fr3", "Eski Yazıcı", "Eski Yazıcı (yüklü değil)"},
      {PrintKind::PurchaseInvoice, inHome("Alis.Fr3"), "HP LaserJet", "HP LaserJet"},
      {PrintKind::SalesWaybill, inHome("SatIrs.Fr3"), "", "(Varsayılan yazıcı)"},
      {PrintKind::PurchaseWaybill, inHome("AlIrs.Fr3"), "", "(Varsayılan yazıcı)"},
      {PrintKind::SalesReturn, inHome("SatIade.Fr3"), "", "(Varsayılan yazıcı)"},
      {PrintKind::PurchaseReturn, inHome("AlIAde.Fr3"), "", "(Varsayılan yazıcı)"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(print::keysOf(c.kind).caption);
    EXPECT_EQ(dialog->designEdit(c.kind)->text(), c.design);
    // currentData is the value that gets stored and currentText is the caption. They differ for
    // the default entry, whose data is empty, and for a printer that is not installed.
    EXPECT_EQ(dialog->printerCombo(c.kind)->currentData().toString(), c.printer);
    EXPECT_EQ(dialog->printerCombo(c.kind)->currentText(), c.caption);
  }
  // The default first, then every installed printer; a missing one only where it is stored.
  QComboBox* movement = dialog->printerCombo(PrintKind::WarehouseMovement);
  // Warehouse movement stores no printer, so its list is the default entry plus the two installed
  // printers. The uninstalled printer appears only in the combo whose key names it.
  ASSERT_EQ(movement->count(), 3);
  EXPECT_EQ(movement->itemText(1), QStringLiteral("Zebra"));
  EXPECT_EQ(movement->itemText(2), QStringLiteral("HP LaserJet"));
}

TEST_F(SettingsDialogTest, SavingUnchangedStoresWhatTheScreenShowed) {
  // "before" uses the Screen defaults, which resolve missing designs the way the dialog shows
  // them. "after" uses the plain read. The two match per kind only if saving wrote every kind's
  // design explicitly.
  const print::PrintSettings before =
      print::readPrintSettings(dir_.path(), print::DesignDefaults::Screen);
  auto dialog = open();
  dialog->saveButton()->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);

  // Every kind keeps its stored design or gets its own, none falls to the generic one.
  const print::PrintSettings after = print::readPrintSettings(dir_.path());
  for (const print::PrintKindKeys& keys : print::printKindKeys()) {
    SCOPED_TRACE(keys.caption);
    EXPECT_EQ(after.of(keys.kind).design, before.of(keys.kind).design);
    EXPECT_EQ(after.of(keys.kind).printer, before.of(keys.kind).printer);
  }
  // Worked case: the purchase-return design key was absent before saving. It now holds the full
  // path of AlIAde.Fr3 in the program folder.
  EXPECT_EQ(stored("FATURA", "ALISIADEDIZAYN"), (dir_.path() / "AlIAde.Fr3").string());
  EXPECT_EQ(stored("FATURA", "SATISYAZICI"), "Eski Yazıcı");  // not installed, still kept
  EXPECT_EQ(stored("FATURA", "SATISDIZAYN"), "SatisOzel.fr3");
  // The dialog does not edit the DATABASE section, and saving leaves it intact.
  EXPECT_EQ(stored("DATABASE", "PORT"), "1450");
}

TEST_F(SettingsDialogTest, AnEditSavedByEnterWritesItsKeysAndKeepsKeysWrittenMeanwhile) {
  auto dialog = open();
  // The sync server changes its own key while the screen is open.
  IniFile other(settingsFile());
  other.writeString("DATABASE", "PORT", "1453");
  other.save();

  showActive(*dialog);
  // Page 5 is the purchase waybill, the sixth kind in printKindKeys order.
  dialog->pages()->setCurrentIndex(5);  // "Alış İrsaliyesi"
  dialog->printerCombo(PrintKind::PurchaseWaybill)->setCurrentIndex(1);
  dialog->printerCombo(PrintKind::Label)->setCurrentIndex(0);  // back to the default printer
  QLineEdit* design = dialog->designEdit(PrintKind::PurchaseWaybill);
  design->setFocus();
  // Selecting all first makes the typed text replace the old design instead of adding to it.
  design->selectAll();
  QTest::keyClicks(design, QStringLiteral("/designs/Irsaliye.fr3"));
  // Return in the line edit accepts the dialog just as Kaydet does: it saves and the dialog hides.
  QTest::keyClick(design, Qt::Key_Return);

  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(stored("FATURA", "ALISIRSALIYEDIZAYN"), "/designs/Irsaliye.fr3");
  EXPECT_EQ(stored("FATURA", "ALISIRSALIYEYAZICI"), "Zebra");
  EXPECT_EQ(stored("ETIKET", "YAZICI"), "");
  EXPECT_EQ(stored("DATABASE", "PORT"), "1453");
  EXPECT_EQ(stored("FATURA", "SATISYAZICI"), "Eski Yazıcı");
}

TEST_F(SettingsDialogTest, CancellingWritesNothing) {
  const std::string before = readText(settingsFile());
  // Each round builds a fresh dialog and edits a design and a printer first, so any write would
  // change the file. Both rounds compare against the content read before the first one.
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "İptal");
    auto dialog = open();
    showActive(*dialog);
    dialog->designEdit(PrintKind::Label)->setText(QStringLiteral("Baska.fr3"));
    dialog->printerCombo(PrintKind::SalesInvoice)->setCurrentIndex(0);
    if (byEscape) {
      // Escape is sent to the focused line edit; the dialog still rejects and closes.
      QTest::keyClick(dialog->designEdit(PrintKind::Label), Qt::Key_Escape);
    } else {
      dialog->cancelButton()->click();
    }
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(readText(settingsFile()), before);
  }
}

TEST_F(SettingsDialogTest, TheEllipsisPutsTheChosenFileIntoTheEdit) {
  {
    auto dialog = open(QStringLiteral("/designs/Yeni.fr3"));
    showActive(*dialog);
    // Page 2 is the sales invoice.
    dialog->pages()->setCurrentIndex(2);
    QToolButton* browse = dialog->browseButton(PrintKind::SalesInvoice);
    browse->setFocus();
    // Space on the focused tool button presses it, as a keyboard user would.
    QTest::keyClick(browse, Qt::Key_Space);
    // A name without a folder starts the dialog in the report folder (here the program's).
    ASSERT_EQ(askedFrom_.size(), 1);
    // The stored design has no folder, so the picker is started at that name joined to the program
    // folder.
    EXPECT_EQ(askedFrom_[0], QString::fromStdString((dir_.path() / "SatisOzel.fr3").string()));
    EXPECT_EQ(dialog->designEdit(PrintKind::SalesInvoice)->text(),
              QStringLiteral("/designs/Yeni.fr3"));
  }
  {
    auto dialog = open();  // the user cancels the file dialog
    // The dialog is never shown here; click() still runs the handler. The empty answer leaves the
    // stored text in the edit.
    dialog->browseButton(PrintKind::SalesInvoice)->click();
    EXPECT_EQ(dialog->designEdit(PrintKind::SalesInvoice)->text(), QStringLiteral("SatisOzel.fr3"));
  }
}

TEST_F(SettingsDialogTest, TheDesignerButtonsAskForTheirDesigner) {
  auto dialog = open();
  struct Case {
    const char* text;
    // A pointer to a signal member lets each case create its spy from the table.
    void (SettingsDialog::*signal)();
  };
  const Case cases[] = {
      {"Etiket Dizayn", &SettingsDialog::labelDesignRequested},
      {"Depo Hareket Dizayn", &SettingsDialog::movementDesignRequested},
      {"Fatura Dizayn", &SettingsDialog::invoiceDesignRequested},
  };
  QList<QSignalSpy*> spies;
  // All spies exist before any click, so each one counts every emission from the start.
  for (const Case& c : cases) spies << new QSignalSpy(dialog.get(), c.signal);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    QPushButton* button = nullptr;
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
      // Buttons are found by caption among all child push buttons; the last match wins.
      if (candidate->text() == QString::fromUtf8(cases[i].text)) button = candidate;
    }
    ASSERT_NE(button, nullptr);
    button->click();
    for (std::size_t j = 0; j < std::size(cases); ++j) {
      // After button i is clicked, spies up to i read 1 and later ones 0. This shows each button
      // emits only its own signal, and only once per click.
      EXPECT_EQ(spies[static_cast<qsizetype>(j)]->count(), j <= i ? 1 : 0) << cases[j].text;
    }
  }
  qDeleteAll(spies);
  // Asking for a designer writes nothing to the settings file.
  EXPECT_EQ(readText(settingsFile()), kFixture);
}

TEST_F(SettingsDialogTest, TabReachesEveryFieldAndButton) {
  auto dialog = open();
  showActive(*dialog);
  // Page 3 is the purchase invoice.
  dialog->pages()->setCurrentIndex(3);
  QLineEdit* design = dialog->designEdit(PrintKind::PurchaseInvoice);
  design->setFocus();
  QStringList visited;
  // Seven Tabs from the design edit should visit the rest of the page and then the dialog's own
  // buttons.
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
      visited << button->text();
    } else {
      // Non-buttons are named by objectName, so the combo appears as "printerCombo".
      visited << focus->objectName();
    }
  }
  EXPECT_EQ(visited, (QStringList{"...", "printerCombo", "Etiket Dizayn", "Depo Hareket Dizayn",
                                  "Fatura Dizayn", "Kaydet", "İptal"}));
  // From the page tabs Tab goes into the page shown.
  dialog->pages()->tabBar()->setFocus();
  QTest::keyClick(dialog->pages()->tabBar(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), design)
      << QApplication::focusWidget()->metaObject()->className() << " "
      << QApplication::focusWidget()->objectName().toStdString();
}

TEST_F(SettingsDialogTest, AFailedSaveKeepsTheScreenOpenWithTheReason) {
  // A folder that does not exist, so the save cannot write the settings file.
  const std::filesystem::path missing = dir_.path() / "gone";
  SettingsDialog dialog(missing, kPrinters, [](QWidget*, const QString&) { return QString(); });
  dialog.saveButton()->click();
  // A failed save neither accepts nor closes the dialog. It puts the reason into errorLabel and
  // does not create the folder.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text().isEmpty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace zt::printapp
