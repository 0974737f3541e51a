#pragma once
// What every terminal screen shares: its font, the white background, the keyboard button and
// the scaling of layouts drawn for a 240-pixel-wide screen at 96 pixels per inch.
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

#include "mobile/app/zt_edit.h"
#include "mobile/operations/search_field.h"

namespace zt::mobile::app {

// "Tahoma" at `pointSize`, or the closest narrow sans-serif font the system has.
QFont terminalFont(int pointSize = 9, bool bold = false);

// A white, borderless-friendly background for a form.
void makeWhite(QWidget& form);

// The small keyboard button in a form's top left corner; it runs ToggleKeyboard.
QPushButton* addKeyboardButton(QWidget& form);

// A child at a position of the 96-dpi layout.
template <typename Widget>
Widget* place(Widget* widget, int x, int y, int width, int height) {
  widget->setGeometry(x, y, width, height);
  return widget;
}

// Multiplies the form's size and every child's position and size by the screen's logical pixels
// per inch over 96, once per form (fonts follow the screen by themselves).
void scaleForScreen(QWidget& form);
// The same with given factors, once per form.
void scaleLayout(QWidget& form, double fx, double fy);

// A button that never presses itself on Enter: Enter belongs to the fields and the scanner.
QPushButton* addButton(QWidget* parent, const QString& caption, const char* name, int x, int y,
                       int width, int height);

// A caption with an entry field under it.
TZTEdit* addCaptionedEdit(QWidget* page, const QString& caption, const char* name, int x, int y,
                          int width, int captionHeight = 15, int editHeight = 24);

// Return or the keypad's Enter.
bool isEnter(const QKeyEvent& event);

// The captions of the search fields in a combo, the one at `start` chosen.
void fillFieldCombo(QComboBox& combo, std::span<const ops::SearchField> fields, int start = 0);

// Message texts break lines with CR LF or a lone CR; a label wants LF.
QString displayLines(const QString& text);

}  // namespace zt::mobile::app
