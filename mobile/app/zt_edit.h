#pragma once
// TZTEdit: the entry field of every terminal screen. An inner line edit without a frame of its
// own sits 3 pixels inside a painted rectangle, which stays visible on the hand-held's white
// screens where a native frame is hard to see. Focus and enabling pass to the inner edit (focus
// proxy, Qt's child enabling).
#include <QColor>
#include <QLineEdit>
#include <QWidget>

namespace zt::mobile::app {

class TZTEdit : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultHeight = 26;

  explicit TZTEdit(QWidget* parent = nullptr);

  QLineEdit* EditControl() const { return edit_; }

  QString text() const { return edit_->text(); }
  void setText(const QString& text) { edit_->setText(text); }
  bool isReadOnly() const { return edit_->isReadOnly(); }
  void setReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }
  QLineEdit::EchoMode echoMode() const { return edit_->echoMode(); }
  // Password mode shows every character as "*".
  void setPasswordMode(bool password);

  QColor BorderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* edit_;
  QColor borderColor_ = Qt::black;
};

}  // namespace zt::mobile::app
