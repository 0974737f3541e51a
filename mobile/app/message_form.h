#pragma once
// TmessageForm: the terminal's message box, and ShowMessageBox / AskConfirm on top of it.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace zt::mobile::app {

class TmessageForm : public QDialog {
  Q_OBJECT

 public:
  // `asks`: both buttons ("  Tamam" accepts, "İptal" rejects); otherwise only "  Tamam".
  TmessageForm(const QString& title, const QString& text, bool asks, QWidget* parent = nullptr);

  QLabel* msg() const { return msg_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* msg_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// ShowMessageBox: the box with only "  Tamam", modal.
void ShowMessageBox(const QString& title, const QString& text);
// AskConfirm: the box with both buttons; true when "  Tamam" was pressed.
bool AskConfirm(const QString& title, const QString& text);

// Answers the boxes in place of the user (tests, screen captures): receives the title, the text
// as given and whether it asks; the result is the answer to AskConfirm. While a responder is set
// no box is shown.
using MessageResponder = std::function<bool(const QString& title, const QString& text, bool asks)>;

class ScopedMessageResponder {
 public:
  explicit ScopedMessageResponder(MessageResponder responder);
  ~ScopedMessageResponder();
  ScopedMessageResponder(const ScopedMessageResponder&) = delete;
  ScopedMessageResponder& operator=(const ScopedMessageResponder&) = delete;

 private:
  MessageResponder previous_;
};

}  // namespace zt::mobile::app
