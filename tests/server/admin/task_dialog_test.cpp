// The task dialog, off-screen: its layout rules, its results, and a close without a button.
#include "server/admin/task_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QtTest/QTest>

#include "modal_helpers.h"
#include "server/admin/delete_confirmation.h"
#include "server/admin/panel_ex.h"
#include "support/offscreen_qt.h"

namespace zt::admin {
namespace {

using test::buttonNamed;
using test::onNextModal;

// Executes `dialog` and lets `act` work on its window while it is shown.
int executeWith(TZTTaskDialog& dialog, const std::function<void(QDialog&)>& act) {
  // The callback is registered before Execute, because Execute blocks in its modal loop and the
  // callback runs on the window once it is shown.
  onNextModal([&](QWidget& window) { act(*qobject_cast<QDialog*>(&window)); });
  return dialog.Execute();
}

// A two-button dialog; its content ends in "\n\r", which splits into three lines, the last one
// empty (see ContentLinesSplitAtEveryKindOfLineBreak).
TZTTaskDialog yesNo() {
  TZTTaskDialog dialog;
  dialog.Inst = QStringLiteral("Danışma");
  dialog.Content = QStringLiteral("Bu Kayıt Silinecektir.\nEmin misiniz?\n\r");
  dialog.Buttons = QStringLiteral("Evet\nHayır");
  return dialog;
}

// Width of `text` in Tahoma 9, used to work out the dialog width the test expects.
int textWidth(const QString& text) {
  return QFontMetrics(QFont(QStringLiteral("Tahoma"), 9)).horizontalAdvance(text);
}

// Buttons are laid out left to right in the order of their lines, and the last one, Hayır, ends 20
// px inside the right edge and holds the focus, so Return gives index 1 in both the result and
// Tag.
TEST(TaskDialog, NoStandsRightmostWithTheFocusSoEnterAnswersNo) {
  TZTTaskDialog dialog = yesNo();
  QString focused;
  int yesRight = 0;
  int noLeft = 0;
  const int result = executeWith(dialog, [&](QDialog& form) {
    yesRight = buttonNamed(form, QStringLiteral("Evet"))->geometry().right();
    noLeft = buttonNamed(form, QStringLiteral("Hayır"))->geometry().left();
    // geometry().right() is left + width - 1, so adding 1 gives the button's right edge.
    EXPECT_EQ(buttonNamed(form, QStringLiteral("Hayır"))->geometry().right() + 1,
              form.width() - 20);
    if (auto* button = qobject_cast<QPushButton*>(form.focusWidget())) focused = button->text();
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(focused, QStringLiteral("Hayır"));
  EXPECT_LT(yesRight, noLeft);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dialog.Tag, 1);
  // After Execute returns, the dialog's form pointer is null.
  EXPECT_TRUE(dialog.TaskDialogForm.isNull());
}

// Clicking a button returns the zero-based index of its caption among the Buttons lines: Evet 0,
// Hayır 1.
TEST(TaskDialog, EachButtonReturnsItsLineIndex) {
  for (const auto& [caption, index] :
       {std::pair{QStringLiteral("Evet"), 0}, std::pair{QStringLiteral("Hayır"), 1}}) {
    TZTTaskDialog dialog = yesNo();
    const int result =
        executeWith(dialog, [&](QDialog& form) { buttonNamed(form, caption)->click(); });
    EXPECT_EQ(result, index) << caption.toStdString();
  }
}

// Escape and a plain window close both give kNoButton in the result and in Tag, and leave
// VerifyChecked false.
TEST(TaskDialog, ClosingWithoutAButtonIsNoneOfTheButtons) {
  const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> closes = {
      {"Escape", [](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
      {"window close", [](QDialog& form) { form.close(); }},
  };
  for (const auto& [how, close] : closes) {
    TZTTaskDialog dialog = yesNo();
    dialog.CheckBoxes = QStringLiteral("A\nB");
    dialog.CheckValue = 2;
    EXPECT_EQ(executeWith(dialog, close), TZTTaskDialog::kNoButton) << how;
    EXPECT_EQ(dialog.Tag, TZTTaskDialog::kNoButton) << how;
    EXPECT_FALSE(dialog.VerifyChecked) << how;
  }
}

// Ticked boxes come back as bits by index, so boxes 1 and 2 give 2 + 4 = 6 and box 0 alone gives
// 1; the radio comes back as its index; with nothing ticked both values are -1.
TEST(TaskDialog, ChecksAndRadiosComeBackAsBitsAndIndex) {
  struct Case {
    std::vector<int> tick;
    int radio;
    int checkValue;
    int radioValue;
  };
  for (const Case& c : {Case{{1, 2}, 2, 6, 2}, Case{{}, -1, -1, -1}, Case{{0}, 0, 1, 0}}) {
    TZTTaskDialog dialog = yesNo();
    dialog.CheckBoxes = QStringLiteral("Bir\nİki\nÜç");
    dialog.Radios = QStringLiteral("X\nY\nZ");
    executeWith(dialog, [&](QDialog& form) {
      for (const int box : c.tick) {
        // Boxes and radios are found by object names made from their zero-based index.
        form.findChild<QCheckBox*>(QStringLiteral("ZTCB_%1").arg(box))->setChecked(true);
      }
      if (c.radio >= 0) {
        form.findChild<QRadioButton*>(QStringLiteral("ZTRB_%1").arg(c.radio))->setChecked(true);
      }
      buttonNamed(form, QStringLiteral("Evet"))->click();
    });
    EXPECT_EQ(dialog.CheckValue, c.checkValue);
    EXPECT_EQ(dialog.RadioValue, c.radioValue);
  }
}

// Start value 5 has bits 0 and 2 set, so boxes 0 and 2 start ticked and box 1 does not; RadioValue
// 1 selects the second radio, and leaving with Hayır returns both values unchanged.
TEST(TaskDialog, StartValuesTickTheirBoxesAndRadio) {
  TZTTaskDialog dialog = yesNo();
  dialog.CheckBoxes = QStringLiteral("Bir\nİki\nÜç");
  dialog.Radios = QStringLiteral("X\nY");
  dialog.CheckValue = 5;
  dialog.RadioValue = 1;
  executeWith(dialog, [](QDialog& form) {
    EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("ZTCB_0"))->isChecked());
    EXPECT_FALSE(form.findChild<QCheckBox*>(QStringLiteral("ZTCB_1"))->isChecked());
    EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("ZTCB_2"))->isChecked());
    EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("ZTRB_1"))->isChecked());
    // Radios first, then check boxes, 25 apart.
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("ZTCB_0"))->y(),
              form.findChild<QRadioButton*>(QStringLiteral("ZTRB_1"))->y() + 25);
    buttonNamed(form, QStringLiteral("Hayır"))->click();
  });
  EXPECT_EQ(dialog.CheckValue, 5);
  EXPECT_EQ(dialog.RadioValue, 1);
}

// The verify box is created only when Verify has text; without it VerifyChecked stays false.
TEST(TaskDialog, VerifyBoxExistsOnlyWithItsText) {
  {
    TZTTaskDialog dialog = yesNo();
    bool found = true;
    executeWith(dialog, [&](QDialog& form) {
      found = form.findChild<QCheckBox*>(QStringLiteral("VERIFYCHECK")) != nullptr;
      buttonNamed(form, QStringLiteral("Evet"))->click();
    });
    EXPECT_FALSE(found);
    EXPECT_FALSE(dialog.VerifyChecked);
  }
  TZTTaskDialog dialog = yesNo();
  dialog.Verify = QStringLiteral("Bir daha sorma");
  int height = 0;
  executeWith(dialog, [&](QDialog& form) {
    auto* verify = form.findChild<QCheckBox*>(QStringLiteral("VERIFYCHECK"));
    ASSERT_NE(verify, nullptr);
    EXPECT_FALSE(verify->isChecked());
    // The verify box sits 65 px above the bottom edge.
    EXPECT_EQ(verify->y(), form.height() - 65);
    height = form.height();
    verify->setChecked(true);
    buttonNamed(form, QStringLiteral("Evet"))->click();
  });
  EXPECT_TRUE(dialog.VerifyChecked);
  // Body from 90 (three content lines), the button strip of 40 + 25 for the box, 30, and 20
  // for the box itself.
  const int lineHeight = QFontMetrics(QFont(QStringLiteral("Tahoma"), 9)).height() + 2;
  EXPECT_EQ(height, std::max(90 + 3 * lineHeight + 65 + 30, 200) + 20);
}

// The width is the widest content line plus 150, but never less than 350; "Kısa" alone is narrow
// enough to get the minimum.
TEST(TaskDialog, WidthFollowsTheLongestContentLineButNeverBelow350) {
  const QString longLine(QStringLiteral("Çok uzun bir satır ").repeated(8));
  struct Case {
    QString content;
    int width;
  };
  for (const Case& c : {Case{QStringLiteral("Kısa"), 350},
                        Case{QStringLiteral("Kısa\n") + longLine, textWidth(longLine) + 150}}) {
    TZTTaskDialog dialog = yesNo();
    dialog.Content = c.content;
    int width = 0;
    executeWith(dialog, [&](QDialog& form) {
      width = form.width();
      form.reject();
    });
    EXPECT_EQ(width, c.width) << c.content.toStdString();
  }
}

// "\r\n" counts as one break, while "\n\r" counts as two with an empty line between them; a break
// at the very end adds no line, and an empty string gives no lines.
TEST(TaskDialog, ContentLinesSplitAtEveryKindOfLineBreak) {
  EXPECT_EQ(textLines(QStringLiteral("a\nb\n\r")),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
  EXPECT_EQ(textLines(QStringLiteral("a\r\nb\r\n")),
            (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_TRUE(textLines(QString()).isEmpty());
}

// Only the Evet button confirms a deletion; Return lands on the focused Hayır, and Escape closes
// without a button, so both refuse.
TEST(DeleteConfirmation, OnlyEvetConfirms) {
  const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> answers = {
      {"Evet", [](QWidget& w) { buttonNamed(w, QStringLiteral("Evet"))->click(); }},
      {"Hayır", [](QWidget& w) { buttonNamed(w, QStringLiteral("Hayır"))->click(); }},
      {"Enter", [](QWidget& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Return); }},
      {"Escape", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  for (const auto& [how, answer] : answers) {
    QString footer;
    // The init-capture copies the answer into the callback, which runs later inside
    // confirmDeletion.
    onNextModal([&, answer = answer](QWidget& window) {
      footer = window.findChild<TTaskPanelEx*>(QStringLiteral("TASKPANELEX"))->Footer;
      answer(window);
    });
    EXPECT_EQ(confirmDeletion(nullptr, "www.example.com.tr"), std::string(how) == "Evet") << how;
    // The footer is the fixed prefix followed by the site passed to confirmDeletion.
    EXPECT_EQ(footer, QStringLiteral("Daha Fazla Bilgi için www.example.com.tr")) << how;
  }
}

}  // namespace
}  // namespace zt::admin
