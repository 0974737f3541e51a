/*
 * Paints the task panels by hand. TPanelEx::paintEvent draws the glyph, two etched separators, the
 * header and the remark, then calls the virtual paintBody, which TTaskPanelEx overrides to draw
 * the content lines and an optional footer. Each new panel copies its remark from a function-local
 * static that setMakerRemark overwrites, so a change reaches only panels constructed afterwards.
 */
#include "server/admin/panel_ex.h"

#include <QPainter>

#include "server/core/server_settings.h"

namespace zt::admin {
namespace {

// Built on first use from a fixed prefix and the web address of a fresh ServerSettings; later
// calls return the same string unless setMakerRemark has replaced it.
QString& makerRemarkText() {
  static QString remark =
      QStringLiteral("ZENTARO ") + QString::fromStdString(core::ServerSettings().webAddress);
  return remark;
}

// A Mid-coloured line with a Light one a pixel below it gives an etched rule.
void drawSeparator(QPainter& painter, int x1, int x2, int y, const QPalette& palette) {
  painter.setPen(palette.color(QPalette::Mid));
  painter.drawLine(x1, y, x2, y);
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(x1, y + 1, x2, y + 1);
}

// Text with its top-left corner at (x, y).
void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
  // drawText takes the baseline, so the ascent is added to turn y into the text's top.
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

}  // namespace

TPanelEx::TPanelEx(QWidget* parent)
    : QWidget(parent),
      Remark(makerRemark()),
      HeaderFont(QStringLiteral("Tahoma"), 12, QFont::Bold),
      RemarkFont(QStringLiteral("Arial"), 8) {
  setAutoFillBackground(true);
}

void TPanelEx::setMakerRemark(const QString& remark) {
  makerRemarkText() = remark;
}

QString TPanelEx::makerRemark() {
  return makerRemarkText();
}

void TPanelEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  if (!Glyph.isNull()) painter.drawPixmap(QRect(16, 16, 32, 32), Glyph);
  drawSeparator(painter, 66, width() - 16, 32, colours);
  // The lower separator sits ButtonPanelHeight above the bottom; for example, it is at y 140 in a
  // panel 200 high with the default height of 60.
  drawSeparator(painter, 0, width(), height() - ButtonPanelHeight, colours);
  painter.setFont(HeaderFont);
  painter.setPen(colours.color(QPalette::Text));
  drawTextAt(painter, 66, 8, Header);
  painter.setFont(RemarkFont);
  painter.setPen(colours.color(QPalette::WindowText));
  drawTextAt(painter, 76, 35, Remark);
  paintBody(painter);
}

void TPanelEx::paintBody(QPainter&) {}

void TTaskPanelEx::paintBody(QPainter& painter) {
  const QPalette& colours = palette();
  painter.setPen(colours.color(QPalette::WindowText));
  QFont contentFont(HeaderFont.family(), 9);
  painter.setFont(contentFont);
  int top = 55;
  for (const QString& line : textLines(Content)) {
    drawTextAt(painter, 90, top, line);
    // Each line moves down by the font height plus 2 pixels of spacing.
    top += painter.fontMetrics().height() + 2;
  }
  if (!Footer.isEmpty()) {
    drawSeparator(painter, 0, width(), height() - 40, colours);
    painter.setFont(RemarkFont);
    painter.setPen(colours.color(QPalette::WindowText));
    // The text moves right to x 30 to leave room for the 16-pixel glyph drawn at x 8.
    drawTextAt(painter, FooterGlyph.width() > 0 ? 30 : 8, height() - 16, Footer);
  }
  if (FooterGlyph.width() > 0) painter.drawPixmap(QRect(8, height() - 18, 16, 16), FooterGlyph);
}

QStringList textLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines << text.mid(start, i - start);
    // A CR followed by an LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line
    // between them.
    if (c == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
    start = i;
  }
  // Text after the last break becomes the last line; "a\n" gives only "a", and an empty string
  // gives no lines.
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

}  // namespace zt::admin
