// The designer off-screen over copies of the shipped designs in a temp folder: the tree, editing
// through the property table (accepted and refused values), the live preview, saving, closing
// with unsaved changes, new designs, the label variables, the print gate and the test label.
#include "printserver/app/designer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "common/record_layout.h"
#include "printserver/core/job_data.h"
#include "printserver/core/sample_data.h"
#include "printserver/design/layout.h"
#include "support/offscreen_qt.h"
#include "support/test_paths.h"

namespace zt::printapp {
namespace {

namespace fs = std::filesystem;
using print::PrintKind;

// Reads the whole file byte for byte, so the close test can tell whether the file on disk changed
// at all without parsing it.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every text of the laid-out report, one after the other.
std::string allTexts(const print::LaidOutReport& report) {
  // Only text items are collected. The "|" after each text lets a search pin where a value ends:
  // "CİNSİ|" matches a text that ends there, not a longer one that only begins with it.
  std::string texts;
  for (const print::LaidOutPage& page : report.pages) {
    for (const print::PageItem& item : page.items) {
      if (const auto* text = std::get_if<print::TextItem>(&item)) texts += text->text + "|";
    }
  }
  return texts;
}

// Walks pages, bands and objects in order and returns the first object with that name, or nullptr.
// The pointer points into the given design.
const print::DesignObject* findObject(const print::Design& design, const std::string& name) {
  for (const print::DesignPage& page : design.pages())
    for (const print::Band& band : page.bands)
      for (const print::DesignObject& object : band.objects)
        if (object.name == name) return &object;
  return nullptr;
}

// Counts what it was asked to print; jobs print from the dispatcher's thread.
class RecordingPrinter : public print::DocumentPrinter {
 public:
  // Only the count is kept. Every argument is ignored, and the call returns an empty optional.
  std::optional<std::string> print(const fs::path&, const std::string&, const print::ReportData&,
                                   const std::string&) override {
    std::lock_guard lock(mutex_);
    ++calls_;
    return std::nullopt;
  }
  // Read under the same mutex as print, because the gate test reads it from the GUI thread while
  // the job's thread may be printing.
  std::size_t calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::size_t calls_ = 0;
};

class DesignerTest : public testing::Test {
 protected:
  // Copies a shipped design into this test's temp folder, so edits and saves never touch the
  // source tree. std::filesystem::copy_file with default options throws if the target exists,
  // which is why the close test removes its previous copy first.
  fs::path copyDesign(const char* name) {
    const fs::path target = dir_.path() / name;
    fs::copy_file(test::sourceDir() / "printserver" / "designs" / name, target);
    return target;
  }

  // Dialogs that answer from the test's fields and record what was asked.
  DesignerDialogs dialogs() {
    // Each lambda captures this, so answers are read when the window asks, not when it is built. A
    // test can change openAnswer_, saveAnswer_ or saveQuestionAnswer_ after the window exists, and
    // the window sees the new value.
    DesignerDialogs d;
    d.chooseOpenFile = [this](QWidget*, const QString&) { return openAnswer_; };
    d.chooseSaveFile = [this](QWidget*, const QString& current) {
      saveAskedFrom_ << current;
      return saveAnswer_;
    };
    d.askToSave = [this](QWidget*) {
      ++askedToSave_;
      return saveQuestionAnswer_;
    };
    d.warn = [this](QWidget*, const QString& text) { warnings_ << text; };
    // Two printers, so a preview can be told apart: one that starts on the first entry, and one
    // whose printer was picked by the settings.
    d.printers = [] { return QStringList{QStringLiteral("Zebra"), QStringLiteral("Ofis")}; };
    // Printing reports success and produces no output.
    d.print = [](const print::LaidOutReport&, const std::string&, const std::string&) {
      return print::OutputResult{true, {}, {}};
    };
    return d;
  }

  // Builds the window for the kind and file without showing it. Tests that send keys call
  // showActive as well.
  std::unique_ptr<DesignerWindow> open(PrintKind kind, const fs::path& file) {
    return std::make_unique<DesignerWindow>(kind, file, dialogs());
  }

  // Key clicks go to the focused widget of the active window, so the window must be shown and
  // active first. The helper is static and returns void so ASSERT_TRUE can be used in it; a
  // failing ASSERT returns from this helper only.
  static void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Matches the property name in column 0 and returns -1 when no row has it, so callers can assert
  // on it or map it to a placeholder.
  static int rowOf(DesignerWindow& window, const QString& property) {
    QTableWidget* table = window.propertyTable();
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 0)->text() == property) return row;
    return -1;
  }

  // Types a value into the property's cell the way the operator does: F2, the text, Enter.
  static void typeProperty(DesignerWindow& window, const QString& property, const QString& value) {
    // A failing ASSERT here returns from this helper only. The calling test goes on and fails at
    // its next check.
    const int row = rowOf(window, property);
    ASSERT_GE(row, 0) << property.toStdString();
    QTableWidget* table = window.propertyTable();
    // The focus and the current cell must be set before F2 so the key opens an editor on the value
    // cell in column 1. The editor is found through the application's focus widget because the
    // table creates it on demand.
    table->setFocus();
    table->setCurrentCell(row, 1);
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opened for " << property.toStdString();
    editor->selectAll();
    editor->insert(value);  // as typed; QTest cannot type Turkish letters
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits the edit queued
  }

  static QString cell(DesignerWindow& window, const QString& property) {
    const int row = rowOf(window, property);
    return row < 0 ? QStringLiteral("<none>") : window.propertyTable()->item(row, 1)->text();
  }

  test::TempDir dir_;
  QString openAnswer_;
  QString saveAnswer_;
  QStringList saveAskedFrom_;
  int askedToSave_ = 0;
  // Cancel by default, so a window closed with unsaved changes stays open unless a test picks
  // another answer.
  QMessageBox::StandardButton saveQuestionAnswer_ = QMessageBox::Cancel;
  QStringList warnings_;
};

TEST_F(DesignerTest, TreeListsPagesBandsAndObjectsAndTheTitleNamesKindAndFile) {
  const fs::path file = copyDesign("DepoHareket.Fr3");
  auto window = open(PrintKind::WarehouseMovement, file);
  EXPECT_FALSE(window->isModified());
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Depo Hareket")));
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("DepoHareket.Fr3")));

  // The tree mirrors the design model: every page, band and object, in order, with its kind.
  QTreeWidget* tree = window->tree();
  const auto& pages = window->design().pages();
  // One top-level item per page. The loop below checks only the first page's bands and objects
  // against the model, position by position.
  ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(pages.size()));
  QTreeWidgetItem* page = tree->topLevelItem(0);
  EXPECT_EQ(page->text(0), QStringLiteral("Page1"));
  ASSERT_EQ(page->childCount(), static_cast<int>(pages[0].bands.size()));
  for (int b = 0; b < page->childCount(); ++b) {
    const print::Band& band = pages[0].bands[static_cast<std::size_t>(b)];
    QTreeWidgetItem* bandItem = page->child(b);
    EXPECT_EQ(bandItem->text(0).toStdString(), band.name);
    ASSERT_EQ(bandItem->childCount(), static_cast<int>(band.objects.size()));
    for (int o = 0; o < bandItem->childCount(); ++o)
      EXPECT_EQ(bandItem->child(o)->text(0).toStdString(),
                band.objects[static_cast<std::size_t>(o)].name);
  }
  // Column 1 holds the display name of the band or object kind; column 0 holds its name.
  EXPECT_EQ(page->child(0)->text(1), QStringLiteral("Rapor Başlığı"));
  EXPECT_EQ(page->child(0)->child(0)->text(0), QStringLiteral("MemoBaslik"));
  EXPECT_EQ(page->child(0)->child(0)->text(1), QStringLiteral("Metin"));

  // The property table lists the file's attributes of the selected object.
  ASSERT_TRUE(window->selectElement(QStringLiteral("SatirMiktar")));
  EXPECT_EQ(cell(*window, QStringLiteral("DisplayFormat.FormatStr")), QStringLiteral("#,##0.##"));
  EXPECT_EQ(cell(*window, QStringLiteral("Width")), QStringLiteral("83.15"));
  // Attributes setObjectProperty cannot change are not editable.
  const int frame = rowOf(*window, QStringLiteral("Frame.Typ"));
  ASSERT_GE(frame, 0);
  EXPECT_FALSE(window->propertyTable()->item(frame, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(window->propertyTable()->item(rowOf(*window, QStringLiteral("Width")), 1)->flags() &
              Qt::ItemIsEditable);
  // The live preview shows the sample movement.
  EXPECT_NE(allTexts(window->laidOut()).find("Merkez Depo"), std::string::npos);
  // The window is never shown in this test, so the layout and the preview image are produced
  // without it being on screen.
  EXPECT_FALSE(window->previewImage().isNull());
}

TEST_F(DesignerTest, EditingTextChangesTheLivePreviewAndKaydetWritesIt) {
  const fs::path file = copyDesign("Etiket.Fr3");
  auto window = open(PrintKind::Label, file);
  // Shown and active because typeProperty and Ctrl+S both depend on keyboard focus.
  showActive(*window);
  ASSERT_TRUE(window->selectElement(QStringLiteral("MemoCinsi")));
  // The label designer's sample record.
  EXPECT_NE(allTexts(window->laidOut()).find("CİNSİ|"), std::string::npos);
  const QImage before = window->previewImage();

  // The cell keeps the bracketed source text. In the layout, [CINSI] is filled from the sample
  // record, so the laid-out text becomes "Ürün: CİNSİ".
  typeProperty(*window, QStringLiteral("Text"), QStringLiteral("Ürün: [CINSI]"));
  EXPECT_EQ(cell(*window, QStringLiteral("Text")), QStringLiteral("Ürün: [CINSI]"));
  EXPECT_NE(allTexts(window->laidOut()).find("Ürün: CİNSİ|"), std::string::npos)
      << allTexts(window->laidOut());
  EXPECT_NE(window->previewImage(), before);
  EXPECT_TRUE(window->isModified());
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("*")));

  // Ctrl+S saves to the open file without asking for a name, and it clears the modified flag.
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window->isModified());
  // Reading the file back through the design reader checks that the saved text survives a round
  // trip, not only the in-memory model.
  const print::DesignReadResult reread = print::readDesignFile(file);
  ASSERT_TRUE(reread.design) << reread.error;
  EXPECT_EQ(findObject(*reread.design, "MemoCinsi")->text, "Ürün: [CINSI]");
  // Everything else of the file is kept.
  EXPECT_EQ(findObject(*reread.design, "BarKod")->kind, print::ObjectKind::Barcode);
}

TEST_F(DesignerTest, AcceptedValuesReachTheDesignAndRefusedOnesRevert) {
  const fs::path file = copyDesign("Etiket.Fr3");
  auto window = open(PrintKind::Label, file);
  showActive(*window);
  ASSERT_TRUE(window->selectElement(QStringLiteral("MemoFiyat")));
  // Copied by value, because the pointer from findObject points into the window's design, which
  // the edits below change.
  const print::DesignObject original = *findObject(window->design(), "MemoFiyat");

  struct Case {
    const char* property;
    const char* value;
    bool accepted;
    const char* shownAfter;  // the cell's text afterwards
  };
  // All refused cases come before the accepted ones. A refusal also checks that the design is
  // still unmodified, and that stops being true after the first accepted value. A refused value
  // leaves the cell on its previous value: 98.27 for the width, fkNumeric for the format kind and
  // 0 for Left.
  const Case cases[] = {
      {"Width", "abc", false, "98.27"}, {"DisplayFormat.Kind", "fkMoney", false, "fkNumeric"},
      {"Left", "", false, "0"},         {"DisplayFormat.FormatStr", "%2.3n", true, "%2.3n"},
      {"Left", "37.8", true, "37.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.value);
    // Cleared so each case is judged only by the message its own edit produced. A refusal names
    // the property in the status line; an accepted edit does not.
    window->statusLabel()->clear();
    typeProperty(*window, QString::fromUtf8(c.property), QString::fromUtf8(c.value));
    EXPECT_EQ(cell(*window, QString::fromUtf8(c.property)), QString::fromUtf8(c.shownAfter));
    const QString status = window->statusLabel()->text();
    if (c.accepted) {
      EXPECT_FALSE(status.contains(QString::fromUtf8(c.property))) << status.toStdString();
    } else {
      EXPECT_TRUE(status.contains(QString::fromUtf8(c.property))) << status.toStdString();
      EXPECT_FALSE(window->isModified());
    }
  }
  const print::DesignObject& changed = *findObject(window->design(), "MemoFiyat");
  // The refused width left the geometry as it was read.
  EXPECT_EQ(changed.rect.width, original.rect.width);
  // The typed 37.8 comes back as about 10.0, matching 37.8 × 25.4 / 96 ≈ 10.001; the 0.01
  // tolerance absorbs the rounding.
  EXPECT_NEAR(changed.rect.left, 10.0, 0.01);  // 37.8 px
  EXPECT_TRUE(window->isModified());
  // The preview follows: three decimals on the price.
  EXPECT_NE(allTexts(window->laidOut()).find("125.000,000 TL"), std::string::npos)
      << allTexts(window->laidOut());
}

TEST_F(DesignerTest, FontSizeKeepsTheFontHeightCellInStep) {
  auto window = open(PrintKind::Label, copyDesign("Etiket.Fr3"));
  showActive(*window);
  ASSERT_TRUE(window->selectElement(QStringLiteral("MemoCinsi")));
  typeProperty(*window, QStringLiteral("Font.Size"), QStringLiteral("12"));
  // The height cell follows the size without being edited itself. 12 pt at 96 per inch is 12 × 96
  // / 72 = 16, shown negative.
  EXPECT_EQ(cell(*window, QStringLiteral("Font.Height")), QStringLiteral("-16"));
  EXPECT_EQ(findObject(window->design(), "MemoCinsi")->font.pointSize, 12);
}

TEST_F(DesignerTest, ClosingWithUnsavedChangesAsksFirst) {
  // One case per answer to the save question. Cancel keeps the window open, No closes without
  // writing, and Yes writes and then closes.
  const struct {
    QMessageBox::StandardButton answer;
    bool staysOpen;
    bool saved;
  } cases[] = {
      {QMessageBox::Cancel, true, false},
      {QMessageBox::No, false, false},
      {QMessageBox::Yes, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Removed first because copy_file throws when the target already exists.
    fs::remove(dir_.path() / "Etiket.Fr3");
    const fs::path file = copyDesign("Etiket.Fr3");
    const std::string original = readText(file);
    auto window = open(PrintKind::Label, file);
    showActive(*window);
    ASSERT_TRUE(window->selectElement(QStringLiteral("MemoStokKodu")));
    typeProperty(*window, QStringLiteral("Text"), QStringLiteral("Kod: [STOKKODU]"));
    // Reset after the edit, so only the questions raised by closing are counted.
    askedToSave_ = 0;
    saveQuestionAnswer_ = c.answer;

    // Escape goes through the window's close path, which asks once because there is an unsaved
    // edit.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(askedToSave_, 1);
    EXPECT_EQ(window->isVisible(), c.staysOpen);
    // The edit changes the file's text, so a file that differs on disk shows that it was saved.
    EXPECT_EQ(readText(file) != original, c.saved);
    if (c.staysOpen) {
      // "Kapat" asks the same way.
      window->closeButton()->click();
      EXPECT_EQ(askedToSave_, 2);
      // Still visible because Cancel is the only answer that keeps the window open, and it is
      // still the answer.
      EXPECT_TRUE(window->isVisible());
    }
  }
}

TEST_F(DesignerTest, AMissingFileStartsANewDesignOfTheKindThatKaydetWrites) {
  const struct {
    PrintKind kind;
    double width, height;
  } cases[] = {{PrintKind::Label, 60, 40}, {PrintKind::SalesInvoice, 210, 297}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A per-kind file name in the temp folder that does not exist yet, so the window starts a new
    // design instead of reading one.
    const fs::path file =
        dir_.path() / ("Yeni" + std::to_string(static_cast<int>(c.kind)) + ".fr3");
    auto window = open(c.kind, file);
    const auto& pages = window->design().pages();
    // A new design is one page of the kind's paper size in millimetres: 60 × 40 for the label and
    // 210 × 297 for the invoice. The page holds one report title band with one memo.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].widthMm, c.width, 0.01);
    EXPECT_NEAR(pages[0].heightMm, c.height, 0.01);
    ASSERT_EQ(pages[0].bands.size(), 1u);
    EXPECT_EQ(pages[0].bands[0].kind, print::BandKind::ReportTitle);
    ASSERT_EQ(pages[0].bands[0].objects.size(), 1u);
    EXPECT_EQ(pages[0].bands[0].objects[0].kind, print::ObjectKind::Memo);
    EXPECT_EQ(window->laidOut().pages.size(), 1u);
    EXPECT_FALSE(window->isModified());

    ASSERT_TRUE(window->save());
    EXPECT_TRUE(saveAskedFrom_.isEmpty());  // it already has its file
    const print::DesignReadResult reread = print::readDesignFile(file);
    ASSERT_TRUE(reread.design) << reread.error;
    EXPECT_TRUE(reread.design->readDiagnostics().empty());
    // Only the label kind gets the label variables in a new design.
    EXPECT_EQ(reread.design->hasVariable("STOKKODU"), c.kind == PrintKind::Label);
  }
}

TEST_F(DesignerTest, ALabelDesignWithoutTheLabelVariablesGetsThem) {
  const fs::path file = dir_.path() / "Raf.fr3";
  // A label design that declares one variable of its own, MAGAZA, and none of the label variables.
  std::ofstream(file) << R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="1">
  <Variables><item Name="MAGAZA" Value="'Kadıköy'"/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="50" PaperHeight="30" LeftMargin="1" RightMargin="1" TopMargin="1" BottomMargin="1">
    <TfrxReportTitle Name="ReportTitle1" Left="0" Top="0" Width="180" Height="100">
      <TfrxMemoView Name="Memo1" Left="0" Top="0" Width="180" Height="20" Text="[MAGAZA] [CINSI]"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";
  auto window = open(PrintKind::Label, file);
  // Each of the eight label variables is added to the opened design.
  for (const char* name :
       {"STOKKODU", "CINSI", "BIRIMADI", "BARKOD", "FIYATI", "CARPAN", "KDV", "KDVLIFIYAT"})
    EXPECT_TRUE(window->design().hasVariable(name)) << name;
  EXPECT_TRUE(window->design().hasVariable("MAGAZA"));
  // Adding the variables counts as an edit, so the window opens already modified. The file stays
  // unchanged until it is saved.
  EXPECT_TRUE(window->isModified());
  // The preview evaluates the design's own variable and the sample record's CINSI field in the
  // same memo.
  EXPECT_NE(allTexts(window->laidOut()).find("Kadıköy CİNSİ"), std::string::npos);
  ASSERT_TRUE(window->save());
  const print::DesignReadResult reread = print::readDesignFile(file);
  ASSERT_TRUE(reread.design);
  EXPECT_TRUE(reread.design->hasVariable("KDVLIFIYAT"));
  // The page keeps the 50 mm width read from the file across the save.
  EXPECT_NEAR(reread.design->pages()[0].widthMm, 50, 0.01);

  // A design that has them is left as it is.
  print::Design design = std::move(*print::readDesignFile(file).design);
  // Returns false when there was nothing to add.
  EXPECT_FALSE(addLabelVariables(design));
}

TEST_F(DesignerTest, AcAndFarkliKaydetGoThroughTheFileDialogs) {
  const fs::path movement = copyDesign("DepoHareket.Fr3");
  const fs::path broken = dir_.path() / "Bozuk.fr3";
  std::ofstream(broken) << "not a design";
  auto window = open(PrintKind::WarehouseMovement, movement);

  openAnswer_ = QString::fromStdString(broken.string());
  // A file that is not a design makes openOther fail and name that file in the status line, while
  // the open design stays in place.
  EXPECT_FALSE(window->openOther());
  EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("Bozuk.fr3")));
  EXPECT_EQ(window->designFile(), movement);  // the open design stays

  openAnswer_ = QString::fromStdString(copyDesign("Satis.Fr3").string());
  ASSERT_TRUE(window->openOther());
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Satis.Fr3")));
  // An object of the previous design is no longer found, so the window now holds only the newly
  // opened design.
  EXPECT_FALSE(window->selectElement(QStringLiteral("MemoGirisDepo")));

  saveAnswer_.clear();  // cancelled: nothing written
  EXPECT_FALSE(window->saveAs());
  // Given without an extension; the checks below show the window adds ".fr3". The save dialog was
  // opened at the current file's path.
  saveAnswer_ = QString::fromStdString((dir_.path() / "Kopya").string());
  ASSERT_TRUE(window->saveAs());
  EXPECT_EQ(saveAskedFrom_.back(), QString::fromStdString((dir_.path() / "Satis.Fr3").string()));
  EXPECT_EQ(window->designFile(), dir_.path() / "Kopya.fr3");
  EXPECT_TRUE(fs::exists(dir_.path() / "Kopya.fr3"));
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Kopya.fr3")));
}

TEST_F(DesignerTest, OnizleShowsTheSampleDataInThePreview) {
  auto window = open(PrintKind::SalesInvoice, copyDesign("Fatura.Fr3"));
  showActive(*window);
  // F5 opens a preview as a child widget of the designer, so it is found below by its type.
  QTest::keyClick(window.get(), Qt::Key_F5);
  ReportPreview* preview = window->findChild<ReportPreview*>();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_NE(allTexts(preview->report()).find("Özgür Gıda"), std::string::npos);
  // The preview starts on the first printer the dialogs list.
  EXPECT_EQ(preview->printerCombo()->currentText(), QStringLiteral("Zebra"));
  preview->closeButton()->click();
}

// Each shipped design, laid out with its kind's sample data, finds every field it asks for.
TEST(SampleDataDesigns, EveryShippedDesignLaysOutCleanlyWithItsKindsSample) {
  // Read directly from the source tree, since nothing here writes.
  const std::pair<const char*, PrintKind> designs[] = {
      {"Etiket.Fr3", PrintKind::Label},          {"DepoHareket.Fr3", PrintKind::WarehouseMovement},
      {"Fatura.Fr3", PrintKind::SalesInvoice},   {"Satis.Fr3", PrintKind::SalesInvoice},
      {"Alis.Fr3", PrintKind::PurchaseInvoice},  {"SatIrs.Fr3", PrintKind::SalesWaybill},
      {"AlIrs.Fr3", PrintKind::PurchaseWaybill}, {"SatIade.Fr3", PrintKind::SalesReturn},
      {"AlIAde.Fr3", PrintKind::PurchaseReturn},
  };
  for (const auto& [name, kind] : designs) {
    SCOPED_TRACE(name);
    const print::DesignReadResult read =
        print::readDesignFile(test::sourceDir() / "printserver" / "designs" / name);
    ASSERT_TRUE(read.design) << read.error;
    print::Diagnostics diagnostics;
    const print::LaidOutReport report =
        print::layoutReport(*read.design, print::sampleData(kind), diagnostics);
    EXPECT_FALSE(report.pages.empty());
    // The streamed message is evaluated only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  }
}

TEST(DesignerGate, NoPrintJobRunsWhileTheDesignerIsOpen) {
  test::TempDir home;
  // A minimal design and a settings file that points the label command at it, so the dispatcher
  // has a design to print with.
  std::ofstream(home.path() / "Etiket.Fr3") << "<TfrxReport/>";
  std::ofstream(home.path() / "ZENTARO.DAT")
      << "[ETIKET]\nDOSYAADI=" << (home.path() / "Etiket.Fr3").string() << "\n";
  RecordingPrinter printer;
  print::PrintDispatcher dispatcher(home.path(), printer);
  // One label job whose block holds a single test label record.
  print::ReceivedJob job;
  job.command = print::findPrintCommand("PRINTETIKET");
  wire::appendRecord(job.block, print::testLabel());
  job.peer = "10.0.0.9:5000";

  std::thread terminal;
  std::atomic<bool> done{false};
  // Start values are the opposite of what a pass needs, so the checks fail if the timers never
  // fire.
  bool doneWhileOpen = true;
  std::size_t callsWhileOpen = 99;
  bool found = false;
  // A zero timer fires only once an event loop runs, here the one inside openDesigner, so the job
  // starts while the designer is open. The job gets its own thread because the dispatcher is
  // expected to hold it.
  QTimer::singleShot(0, [&] {
    terminal = std::thread([&] {
      dispatcher.print(job);
      done = true;
    });
    // After 200 ms, the job must still be unfinished with no print call made. Rejecting the
    // visible designer then lets openDesigner return.
    QTimer::singleShot(200, [&] {
      doneWhileOpen = done;
      callsWhileOpen = printer.calls();
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<DesignerWindow*>(widget); window && window->isVisible()) {
          found = true;
          window->reject();
        }
      }
    });
  });
  DesignerDialogs dialogs;
  // Answering No means closing never waits on the save question. The designer is opened for
  // warehouse movements while the job is a label job.
  dialogs.askToSave = [](QWidget*) { return QMessageBox::No; };
  openDesigner(PrintKind::WarehouseMovement, home.path(), &dispatcher, nullptr, dialogs);
  // Joined only after the designer has closed, so the held job then prints exactly once.
  terminal.join();
  EXPECT_TRUE(found);
  EXPECT_FALSE(doneWhileOpen);
  EXPECT_EQ(callsWhileOpen, 0u);
  EXPECT_EQ(printer.calls(), 1u);
}

TEST_F(DesignerTest, TestLabelNamesAMissingDesignAndShowsAnExistingOne) {
  const fs::path missing = dir_.path() / "Yok" / "Etiket.fr3";
  // The settings point the label design at a file in a folder that does not exist, and they name a
  // printer.
  std::ofstream(dir_.path() / "ZENTARO.DAT")
      << "[ETIKET]\nDOSYAADI=" << missing.string() << "\nYAZICI=Ofis\n";
  // A missing design gives no preview and one warning that carries the configured path.
  EXPECT_EQ(showTestLabel(dir_.path(), nullptr, dialogs()), nullptr);
  ASSERT_EQ(warnings_.size(), 1);
  EXPECT_TRUE(warnings_[0].contains(QString::fromStdString(missing.string())))
      << warnings_[0].toStdString();

  const fs::path label = copyDesign("Etiket.Fr3");
  std::ofstream(dir_.path() / "ZENTARO.DAT")
      << "[ETIKET]\nDOSYAADI=" << label.string() << "\nYAZICI=Ofis\n";
  ReportPreview* preview = showTestLabel(dir_.path(), nullptr, dialogs());
  ASSERT_NE(preview, nullptr);
  // Still one warning, so the existing design raised none.
  EXPECT_EQ(warnings_.size(), 1);
  const std::string texts = allTexts(preview->report());
  EXPECT_NE(texts.find("Cinsi|"), std::string::npos) << texts;
  EXPECT_NE(texts.find("KĞ|"), std::string::npos) << texts;
  // The printer comes from YAZICI in the settings, not from the first entry in the list.
  EXPECT_EQ(preview->printerCombo()->currentText(), QStringLiteral("Ofis"));
  // The preview was created with no parent, so the test owns it and deletes it.
  delete preview;
}

}  // namespace
}  // namespace zt::printapp
