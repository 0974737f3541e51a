/*
 * Builds the confirmation window at run time and reads the answer back. Execute creates a stack
 * QDialog and lets build size and fill it. build measures all texts in Tahoma 9 and fills a
 * TTaskPanelEx with the texts and glyphs. Below the body it places the radio buttons and check
 * boxes, then the optional verification box and the right-aligned buttons. A button click runs
 * readResults, which reads the widgets back by object name into Tag, RadioValue, CheckValue and
 * VerifyChecked, and then accepts. TaskDialogForm points at the window only while exec runs.
 */
#include "server/admin/task_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "server/admin/panel_ex.h"

namespace zt::admin {
namespace {

// Pixel sizes of the layout: the choices' left edge, the choice height, the step between choices
// and the button height.
constexpr int kMinimumWidth = 350;
constexpr int kContentLeft = 90;
constexpr int kChoiceHeight = 20;
constexpr int kChoiceStep = 25;
constexpr int kButtonHeight = 25;

// Gives names such as "ZTRB_3" that readResults parses back into the index.
QString nameWithIndex(const char* prefix, qsizetype index) {
  return QString::fromLatin1(prefix) + QString::number(index);
}

}  // namespace

int TZTTaskDialog::Execute() {
  // The window lives on this stack frame, so TaskDialogForm is reset before Execute returns.
  QDialog form(owner_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build(form);
  TaskDialogForm = &form;
  Tag = kNoButton;  // stays so unless a button closes the window
  form.exec();
  TaskDialogForm = nullptr;
  return Tag;
}

void TZTTaskDialog::build(QDialog& form) {
  const QFontMetrics measure(QFont(QStringLiteral("Tahoma"), 9));
  int width = 300;
  int position = 90;  // running vertical position of the body
  // Each body line adds its text height plus 2 pixels below a top of 90, and the width becomes the
  // widest line plus 150, at least 300. Three 14-pixel lines end at 138.
  for (const QString& line : textLines(Content)) {
    width = std::max(width, measure.horizontalAdvance(line) + 150);
    position += measure.height() + 2;
  }
  const QStringList buttonCaptions = textLines(Buttons);
  int buttonsWidth = 10;
  for (const QString& caption : buttonCaptions) {
    // Each button counts its text plus 20, at least ButtonWidth, after a margin of 10: two narrow
    // captions with ButtonWidth 75 give 160.
    buttonsWidth += std::max(measure.horizontalAdvance(caption) + 20, ButtonWidth);
  }
  width = std::max({width, buttonsWidth, measure.horizontalAdvance(Inst),
                    measure.horizontalAdvance(Remark), measure.horizontalAdvance(Verify)});
  width = std::max(width, kMinimumWidth);

  form.setWindowTitle(QApplication::applicationDisplayName());
  auto* panel = new TTaskPanelEx(&form);
  panel->setObjectName(QStringLiteral("TASKPANELEX"));
  // The button strip is 60 pixels with a footer text or glyph, 40 without, and 25 more with a
  // verification box.
  panel->ButtonPanelHeight = (!Footer.isEmpty() || FooterGlyph.width() > 0) ? 60 : 40;
  if (!Verify.isEmpty()) panel->ButtonPanelHeight += 25;
  panel->Header = Inst;
  panel->Remark = Remark;
  panel->Content = Content;
  panel->Footer = Footer;
  panel->Verify = Verify;
  panel->Glyph = Glyph;
  panel->FooterGlyph = FooterGlyph;

  const QStringList radios = textLines(Radios);
  for (qsizetype i = 0; i < radios.size(); ++i) {
    auto* radio = new QRadioButton(radios[i], panel);
    radio->setObjectName(nameWithIndex("ZTRB_", i));
    radio->setGeometry(kContentLeft, position, ButtonWidth, kChoiceHeight);
    // A RadioValue that matches no index checks none.
    radio->setChecked(i == RadioValue);
    position += kChoiceStep;
  }
  const QStringList boxes = textLines(CheckBoxes);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    auto* box = new QCheckBox(boxes[i], panel);
    box->setObjectName(nameWithIndex("ZTCB_", i));
    box->setGeometry(kContentLeft, position, ButtonWidth, kChoiceHeight);
    // -1 is "none" on the way out; it means none on the way in as well.
    box->setChecked(CheckValue != -1 && i < 31 && (CheckValue & (1 << i)) != 0);
    position += kChoiceStep;
  }

  // Height is the content end plus the button strip plus 30, at least 200 plus AddExtraHeight: 138
  // + 40 + 30 gives 208.
  int height = std::max(position + panel->ButtonPanelHeight + 30, 200 + AddExtraHeight);
  if (!Verify.isEmpty()) height += 20;

  if (!Verify.isEmpty()) {
    auto* verify = new QCheckBox(Verify, panel);
    verify->setObjectName(QStringLiteral("VERIFYCHECK"));
    verify->setGeometry(10, height - 65, ButtonWidth, kChoiceHeight);
  }

  // Right-aligned, from the last line to the first; the last one has the focus, so Enter
  // answers with it (no, for "Evet\nHayır").
  int buttonTop = height - panel->ButtonPanelHeight + 7;
  if (!Verify.isEmpty()) {
    // With a verification box the buttons move down 10 and the strip's recorded height shrinks by
    // 10.
    buttonTop += 10;
    panel->ButtonPanelHeight -= 10;
  }
  int right = width - 20;
  QPushButton* last = nullptr;
  // Placed right to left from width minus 20: in a 350-wide window the last 75-wide button spans
  // 255-330, and the next one ends at 245.
  for (qsizetype i = buttonCaptions.size() - 1; i >= 0; --i) {
    auto* button = new QPushButton(buttonCaptions[i], panel);
    const int buttonWidth =
        std::max(button->fontMetrics().horizontalAdvance(buttonCaptions[i]), ButtonWidth);
    button->setGeometry(right - buttonWidth, buttonTop, buttonWidth, kButtonHeight);
    const int index = static_cast<int>(i);
    // `index` is the caption's line, so Tag counts from the first line whatever the drawing order;
    // `form` outlives exec, so the reference stays valid.
    QObject::connect(button, &QPushButton::clicked, &form, [this, &form, index] {
      readResults(form, index);
      form.accept();
    });
    // The first button created belongs to the last caption, and it receives the focus.
    if (!last) last = button;
    right -= buttonWidth + 10;
  }

  // Widens the window so the rightmost child of the panel keeps 20 pixels to the edge.
  int widest = 0;
  for (const QWidget* child : panel->findChildren<QWidget*>()) {
    widest = std::max(widest, child->geometry().right() + 1);
  }
  width = std::max(width, widest + 20);

  form.setFixedSize(width, height);
  panel->setGeometry(0, 0, width, height);
  // Without a primary screen the window keeps the position Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    form.move(screen->availableGeometry().center() - QPoint(width / 2, height / 2));
  }
  if (last) last->setFocus();
}

void TZTTaskDialog::readResults(QDialog& form, int button) {
  Tag = button;
  VerifyChecked = false;
  // Reset first, so with nothing ticked the results read as -1 and false.
  RadioValue = -1;
  CheckValue = -1;
  for (const QRadioButton* radio : form.findChildren<QRadioButton*>()) {
    const QString name = radio->objectName();
    if (radio->isChecked() && name.startsWith(QStringLiteral("ZTRB_"))) {
      // mid(5) skips the five-character "ZTRB_" prefix.
      RadioValue = name.mid(5).toInt();
    }
  }
  for (const QCheckBox* box : form.findChildren<QCheckBox*>()) {
    const QString name = box->objectName();
    // The verification box is told apart by its object name, compared case-insensitively.
    if (name.compare(QStringLiteral("VERIFYCHECK"), Qt::CaseInsensitive) == 0) {
      VerifyChecked = box->isChecked();
    } else if (box->isChecked() && name.startsWith(QStringLiteral("ZTCB_"))) {
      const int index = name.mid(5).toInt();
      if (index < 0 || index > 30) continue;  // no bit of the result for it
      const int bit = 1 << index;
      // The first ticked box replaces -1, and the later ones are ORed in: boxes 0 and 2 give 5.
      CheckValue = CheckValue == -1 ? bit : (CheckValue | bit);
    }
  }
}

}  // namespace zt::admin
