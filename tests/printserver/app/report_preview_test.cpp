// The print preview off-screen: paging and zooming from the keyboard and the buttons, and
// "Yazdır" on the printer chosen in the drop-down.
#include "printserver/app/report_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/offscreen_qt.h"

namespace zt::printapp {
namespace {

// Three A5 pages, each with its number written large at a different height, so every page
// paints differently.
print::LaidOutReport threePages() {
  // Each page is 148 × 210 mm. Its text top is 10 + 40 × page, so 50, 90 and 130 mm on the three
  // pages.
  print::LaidOutReport report;
  for (int page = 1; page <= 3; ++page) {
    print::LaidOutPage laid;
    laid.widthMm = 148;
    laid.heightMm = 210;
    print::TextItem text;
    text.rect = {10, 10.0 + 40 * page, 120, 30};
    text.text = "Sayfa " + std::to_string(page);
    text.font.pointSize = 28;
    laid.items.emplace_back(text);
    report.pages.push_back(laid);
  }
  return report;
}

// One entry is recorded for each print request the preview makes.
struct PrintCall {
  std::string printer;
  std::size_t pages = 0;
};

class PreviewTest : public testing::Test {
 protected:
  std::unique_ptr<ReportPreview> open(print::LaidOutReport report) {
    // The print callback records the printer and the page count. A non-empty failWith_ makes it
    // report failure with that message.
    auto preview = std::make_unique<ReportPreview>(
        std::move(report), QStringLiteral("Deneme"),
        QStringList{QStringLiteral("Varsayılan"), QStringLiteral("Zebra")},
        [this](const print::LaidOutReport& r, const std::string& printer, const std::string&) {
          calls_.push_back({printer, r.pages.size()});
          return failWith_.empty() ? print::OutputResult{true, {}, {}}
                                   : print::OutputResult{false, failWith_, {}};
        });
    // Shown and active so that key clicks reach the preview.
    preview->show();
    QApplication::setActiveWindow(preview.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview.get()));
    return preview;
  }

  std::vector<PrintCall> calls_;
  std::string failWith_;
};

TEST_F(PreviewTest, PagesTurnWithTheKeysWhereverTheFocusIs) {
  auto preview = open(threePages());
  ASSERT_EQ(preview->pageCount(), 3);
  EXPECT_EQ(preview->currentPage(), 0);
  EXPECT_FALSE(preview->previousButton()->isEnabled());
  const QImage first = preview->pageImage();

  const struct {
    QWidget* target;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int pageAfter;
  } steps[] = {
      {preview.get(), Qt::Key_PageDown, Qt::NoModifier, 1},
      {preview->printerCombo(), Qt::Key_PageDown, Qt::NoModifier, 2},
      {preview.get(), Qt::Key_PageDown, Qt::NoModifier, 2},  // stays on the last page
      {preview.get(), Qt::Key_PageUp, Qt::NoModifier, 1},
      {preview.get(), Qt::Key_End, Qt::ControlModifier, 2},
      {preview.get(), Qt::Key_Home, Qt::ControlModifier, 0},
      {preview.get(), Qt::Key_PageUp, Qt::NoModifier, 0},  // stays on the first page
  };
  // Each step gives focus to its target and then presses the key. The second step sends PageDown
  // to the printer combo and still turns the page. The other steps check the limits at both ends
  // and the Ctrl+End and Ctrl+Home jumps.
  for (const auto& step : steps) {
    step.target->setFocus();
    QTest::keyClick(step.target, step.key, step.modifiers);
    EXPECT_EQ(preview->currentPage(), step.pageAfter) << "after key " << step.key;
    // The label counts pages from 1, while currentPage counts from 0.
    EXPECT_TRUE(preview->pageLabel()->text().startsWith(
        QStringLiteral("Sayfa %1 / 3").arg(step.pageAfter + 1)));
  }

  preview->nextButton()->click();
  EXPECT_EQ(preview->currentPage(), 1);
  // Different pages paint differently, and turning back reproduces the first image exactly.
  EXPECT_NE(preview->pageImage(), first);
  preview->previousButton()->click();
  EXPECT_EQ(preview->pageImage(), first);
}

TEST_F(PreviewTest, ZoomScalesThePageWithinItsSteps) {
  auto preview = open(threePages());
  // At zoom 1.0 the width is 148 / 25.4 × 96 ≈ 559.4 px.
  const QSize normal = preview->pageImage().size();
  // A5 at 96 dpi.
  EXPECT_NEAR(normal.width(), 148 / 25.4 * 96, 2);

  QTest::keyClick(preview.get(), Qt::Key_Plus);
  // Plus moves from 1.0 to 1.25, and two presses of minus reach 0.75.
  EXPECT_DOUBLE_EQ(preview->zoom(), 1.25);
  EXPECT_NEAR(preview->pageImage().width(), normal.width() * 1.25, 2);
  QTest::keyClick(preview.get(), Qt::Key_Minus);
  QTest::keyClick(preview.get(), Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(preview->zoom(), 0.75);
  EXPECT_NEAR(preview->pageImage().width(), normal.width() * 0.75, 2);

  // Twenty clicks must stop at the lower bound of 0.25 and disable the button, while still
  // painting a non-empty page.
  for (int i = 0; i < 20; ++i) preview->zoomOutButton()->click();
  EXPECT_DOUBLE_EQ(preview->zoom(), 0.25);
  EXPECT_FALSE(preview->zoomOutButton()->isEnabled());
  EXPECT_GT(preview->pageImage().width(), 0);
  for (int i = 0; i < 20; ++i) QTest::keyClick(preview.get(), Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(preview->zoom(), 4.0);
  EXPECT_FALSE(preview->zoomInButton()->isEnabled());
  // The tolerance is wider here because scaling by four also scales the rounding.
  EXPECT_NEAR(preview->pageImage().width(), normal.width() * 4, 4);
  // Zoom keeps the page being viewed.
  QTest::keyClick(preview.get(), Qt::Key_PageDown);
  QTest::keyClick(preview.get(), Qt::Key_Minus);
  EXPECT_EQ(preview->currentPage(), 1);
}

TEST_F(PreviewTest, YazdirPrintsTheWholeReportOnTheChosenPrinter) {
  auto preview = open(threePages());
  // The combo starts on the first printer in the list.
  EXPECT_EQ(preview->printerCombo()->currentText(), QStringLiteral("Varsayılan"));
  preview->printButton()->click();
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].printer, "Varsayılan");
  // The whole report is printed, all three pages, although the preview is on the first page.
  EXPECT_EQ(calls_[0].pages, 3u);

  preview->printerCombo()->setCurrentIndex(1);
  failWith_ = "Yazıcı kapalı";
  // A failed print shows the callback's message in the status line and leaves the preview open.
  QTest::keyClick(preview.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[1].printer, "Zebra");
  EXPECT_TRUE(preview->statusLabel()->text().contains(QStringLiteral("Yazıcı kapalı")));
  EXPECT_TRUE(preview->isVisible());

  // Escape closes the preview.
  QTest::keyClick(preview.get(), Qt::Key_Escape);
  EXPECT_FALSE(preview->isVisible());
}

TEST_F(PreviewTest, AReportWithoutPagesShowsNothingAndCannotPrint) {
  auto preview = open({});
  EXPECT_EQ(preview->pageCount(), 0);
  EXPECT_TRUE(preview->pageImage().isNull());
  // With no pages, printing is disabled, and the keys below neither turn a page nor start a print.
  EXPECT_FALSE(preview->printButton()->isEnabled());
  QTest::keyClick(preview.get(), Qt::Key_PageDown);
  QTest::keyClick(preview.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(preview->currentPage(), 0);
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace zt::printapp
