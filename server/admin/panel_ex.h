#pragma once
// The panels that draw the task dialog: TPanelEx draws a heading with a glyph and a remark line
// over a button strip; TTaskPanelEx adds the body text and a footer line.
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace zt::admin {

class TPanelEx : public QWidget {
 public:
  explicit TPanelEx(QWidget* parent = nullptr);

  // The maker's name and web address, the remark of a new panel; the program sets it from its
  // settings at start.
  static void setMakerRemark(const QString& remark);
  static QString makerRemark();

  QString Header = QStringLiteral("Panel Ex");
  QString Remark;
  QFont HeaderFont;
  QFont RemarkFont;
  QPixmap Glyph;
  int ButtonPanelHeight = 60;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The panel's own drawing after the heading, for subclasses.
  virtual void paintBody(class QPainter& painter);
};

class TTaskPanelEx : public TPanelEx {
 public:
  using TPanelEx::TPanelEx;

  QString Content;
  QString Verify;
  QString Footer;
  QPixmap FooterGlyph;

 protected:
  void paintBody(QPainter& painter) override;
};

// The lines of `text` as the dialog splits them: CR LF, LF and CR each end a line, and a
// final break adds no empty line.
QStringList textLines(const QString& text);

}  // namespace zt::admin
