#pragma once
// TZTTaskDialog: the server screens' confirmation window. Fill in the texts, call Execute and
// read the pressed button. The window is built at run time: heading and remark, body text,
// optional radio buttons and check boxes, an optional verification box, a footer line and a
// row of buttons at the bottom right.
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

namespace zt::admin {

class TZTTaskDialog {
 public:
  // Tag after a close without a button (Escape, the window manager): none of the buttons.
  static constexpr int kNoButton = -1;

  // `owner` becomes the parent of the window while Execute runs; may be null.
  explicit TZTTaskDialog(QWidget* owner = nullptr) : owner_(owner) {}

  // Shows the window modally and returns Tag: the index of the pressed button (0 for the first
  // line of Buttons), or kNoButton when the window was closed without one. RadioValue,
  // CheckValue and VerifyChecked are set when a button is pressed.
  int Execute();

  QString Inst;        // heading
  QString Remark;      // line under the heading
  QString Content;     // body text, one line per line break
  QString Buttons;     // one button per line, first line = button 0
  QString Radios;      // one radio button per line
  QString CheckBoxes;  // one check box per line
  QString Verify;      // caption of the verification box; empty = no such box
  QString Footer;
  QString FooterLink;  // kept, not drawn
  QPixmap Glyph;
  QPixmap FooterGlyph;
  int ButtonWidth = 75;  // smallest width of a button; width of radio buttons and check boxes
  int AddExtraHeight = 0;

  int Tag = 0;
  // In: the radio button checked at start. Out: the checked one; -1 = none.
  int RadioValue = -1;
  // In: bit i ticks check box i at start (-1 ticks none). Out: bit i for each ticked box;
  // -1 = none.
  int CheckValue = -1;
  bool VerifyChecked = false;
  // The window while Execute runs, null otherwise.
  QPointer<QDialog> TaskDialogForm;

 private:
  void build(QDialog& form);
  void readResults(QDialog& form, int button);

  QWidget* owner_;
};

}  // namespace zt::admin
