#pragma once
// A terminal program folder with its data module, the Qt feedback and the login state, for the
// screens off-screen. Message boxes are answered by the fixture and recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "mobile/app/message_form.h"
#include "mobile/app/terminal_session.h"
#include "support/test_paths.h"

namespace zt::mobile::app::test {

struct ShownBox {
  QString title;
  QString text;
  bool asks = false;
};

class ScreenTest : public testing::Test {
 protected:
  ScreenTest();
  ~ScreenTest() override;

  // Writes the settings file; call before session().
  void writeSettings(const std::string& text);
  // The data module is made on first use, after the settings file was written.
  TerminalSession& session();
  TztDM& dm() { return session().dm; }
  const std::filesystem::path& home() const { return home_.path(); }

  // A database on the standard path with the full schema, left open on the data module.
  void createOpenDatabase();
  // A staff member KARTNO `kartno` with user name and password and a permission row.
  void addStaff(int kartno, const std::string& user, const std::string& password,
                const std::string& firstName, const std::string& lastName);

  std::vector<ShownBox> boxes;
  bool confirmAnswer = true;  // what AskConfirm answers

 private:
  zt::test::TempDir home_;
  QtFeedback feedback_;
  LoginState login_;
  std::unique_ptr<TztDM> dm_;
  std::unique_ptr<TerminalSession> session_;
  ScopedMessageResponder responder_;
};

}  // namespace zt::mobile::app::test
