/*
 * Gives the forms their shared look and layout helpers: the terminal font, the white background,
 * fixed-position buttons and edits, and the keyboard toggle button. `scaleLayout` and
 * `scaleChildren` stretch a form built in 96-dpi coordinates to the screen's dpi, once per form. A
 * dynamic property records that a form has been scaled, so repeated calls do not compound.
 */
#include "mobile/app/terminal_look.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "mobile/app/platform_shell.h"

namespace zt::mobile::app {
namespace {

// Dynamic property set on a form once it has been through `scaleLayout`.
constexpr const char* kScaledProperty = "ztScaledForScreen";

// A small keyboard drawn in code, so the button needs no image files.
QIcon keyboardIcon() {
  // Two rows of six 3×3 keys at a 5-pixel pitch inside a rounded outline, with a bar below for the
  // space key.
  QPixmap pixmap(40, 28);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawRoundedRect(QRectF(2, 3, 36, 22), 3, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int row = 0; row < 2; ++row) {
    for (int key = 0; key < 6; ++key) painter.drawRect(6 + key * 5, 7 + row * 5, 3, 3);
  }
  painter.drawRect(11, 18, 18, 3);
  return QIcon(pixmap);
}

// Scales each child widget's position and size, then recurses into it; top-level windows parented
// here are skipped. Example with fx = 1.5: x 6 → 9, width 228 → 342.
void scaleChildren(QWidget& parent, double fx, double fy) {
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    const QRect g = widget->geometry();
    widget->setGeometry(qRound(g.x() * fx), qRound(g.y() * fy), qRound(g.width() * fx),
                        qRound(g.height() * fy));
    scaleChildren(*widget, fx, fy);
  }
}

}  // namespace

// The families are tried in order, so the first one installed is used.
QFont terminalFont(int pointSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")});
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

void makeWhite(QWidget& form) {
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, Qt::white);
  form.setPalette(palette);
  form.setAutoFillBackground(true);
  form.setFont(terminalFont());
}

// `NoFocus` keeps a tap on the button from taking focus away from the edit being typed into.
QPushButton* addKeyboardButton(QWidget& form) {
  auto* button = place(new QPushButton(&form), 3, 3, 30, 24);
  button->setObjectName(QStringLiteral("keyboardBtn"));
  button->setIcon(keyboardIcon());
  button->setIconSize(QSize(24, 17));
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QPushButton::clicked, [] { ToggleKeyboard(); });
  return button;
}

// Factors are relative to 96 dpi; for example, 144 dpi gives 1.5 on that axis.
void scaleForScreen(QWidget& form) {
  scaleLayout(form, form.logicalDpiX() / 96.0, form.logicalDpiY() / 96.0);
}

void scaleLayout(QWidget& form, double fx, double fy) {
  // The flag is set before the 1.0 check, so a form that needed no scaling also counts as done.
  if (form.property(kScaledProperty).toBool()) return;
  form.setProperty(kScaledProperty, true);
  if (qFuzzyCompare(fx, 1.0) && qFuzzyCompare(fy, 1.0)) return;
  const QSize size = form.size();
  const QSize scaled(qRound(size.width() * fx), qRound(size.height() * fy));
  // A form fixed at its size stays fixed at the scaled size, for example 240×320 at 1.5 becomes
  // 360×480; other forms are only resized.
  if (form.minimumSize() == size && form.maximumSize() == size) {
    form.setFixedSize(scaled);
  } else {
    form.resize(scaled);
  }
  scaleChildren(form, fx, fy);
}

// "\r\n" is replaced first so a Windows line end becomes one newline, not two; lone "\r" is
// converted afterwards.
QString displayLines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar('\r'), QChar('\n'));
  return lines;
}

QPushButton* addButton(QWidget* parent, const QString& caption, const char* name, int x, int y,
                       int width, int height) {
  auto* button = place(new QPushButton(caption, parent), x, y, width, height);
  button->setObjectName(QString::fromLatin1(name));
  // Auto-default off so focusing this button does not make it catch Enter.
  button->setAutoDefault(false);
  return button;
}

// The caption sits at (x, y) and the edit directly below it, at y + `captionHeight`, with the same
// width.
TZTEdit* addCaptionedEdit(QWidget* page, const QString& caption, const char* name, int x, int y,
                          int width, int captionHeight, int editHeight) {
  place(new QLabel(caption, page), x, y, width, captionHeight);
  auto* edit = place(new TZTEdit(page), x, y + captionHeight, width, editHeight);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

bool isEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Captions are added in span order, so a combo index equals the index into `fields`; `start` then
// selects one of them.
void fillFieldCombo(QComboBox& combo, std::span<const ops::SearchField> fields, int start) {
  for (const ops::SearchField& field : fields) {
    combo.addItem(
        QString::fromUtf8(field.caption.data(), static_cast<qsizetype>(field.caption.size())));
  }
  combo.setCurrentIndex(start);
}

}  // namespace zt::mobile::app
