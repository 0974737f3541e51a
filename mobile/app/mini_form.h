#pragma once
// TztMiniForm: the base of the operation screens, a borderless white modal form of 240 x 308
// with the keyboard button in its top left corner.
#include <QDialog>
#include <QPushButton>

namespace zt::mobile::app {

class TztMiniForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 308;

  explicit TztMiniForm(QWidget* parent = nullptr);

  QPushButton* keyboardBtn() const { return keyboardBtn_; }

 protected:
  // Scales the layout to the screen, enters full screen, takes the focus and gives the form's
  // plain edit boxes (not the inner boxes of TZTEdit) the one-line look of the hand-held.
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* keyboardBtn_;
};

}  // namespace zt::mobile::app
